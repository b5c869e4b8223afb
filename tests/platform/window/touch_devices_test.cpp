#include "platform/window/touch_devices.hpp"

#include <gtest/gtest.h>

namespace quillo {
namespace {

// The headless video driver has no touch hardware.
TEST(TouchDevices, NoneOnTheHeadlessDriver) {
  const TouchDeviceCounts counts = touchdevices();
  EXPECT_EQ(counts.screens, 0);
  EXPECT_EQ(counts.pads, 0);
}

}  // namespace
}  // namespace quillo
