#pragma once
// The touch hardware the system reports, for the scripts' touch test.

namespace quillo {

struct TouchDeviceCounts {
  int screens = 0;  // touch on the display itself
  int pads = 0;     // touch surfaces beside the display
};

// Counts the touch devices; none when the video system does not start.
TouchDeviceCounts touchdevices();

}  // namespace quillo
