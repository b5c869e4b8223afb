#pragma once
// What the shell needs of the audio layer: the output device opened at
// start and closed at the end, and the playback rate of the game's sounds,
// which follows the game speed.

#include <cstdint>

namespace quillo {

class AudioHost {
 public:
  virtual ~AudioHost() = default;
  // Whether output device number n (1-based) exists and is enabled.
  virtual bool device_enabled(int device) = 0;
  // Opens and starts output device n, or the default one for -1. False when
  // there is no sound; play goes on silently.
  virtual bool opendevice(int device) = 0;
  // Stops and frees the output and every sound; nothing when none is open.
  virtual void closedevice() = 0;
  // Whether sounds can be made as float streams.
  virtual bool floatstreams() = 0;
  // The playback frequency of a sound; 0 means the sound's own rate.
  virtual void setfrequency(std::uint32_t sound, float frequency) = 0;
};

}  // namespace quillo
