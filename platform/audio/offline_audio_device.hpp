#pragma once
// An output device that renders the mix into memory on demand, for tests and
// benchmarks: no thread, no clock.

#include <cstddef>
#include <vector>

#include "platform/audio/audio_device.hpp"

namespace quillo {

class OfflineAudioDevice : public AudioDevice {
 public:
  // Starts paused, as a real device does.
  explicit OfflineAudioDevice(Mixer& mixer) : mixer_(mixer) {}

  bool start() override;
  void pause() override;

  // The next `frames` stereo frames of the mix, interleaved; silence, with
  // every channel held, while paused. Mixed in blocks of `block` frames, as
  // a device callback would ask.
  std::vector<float> render(size_t frames, size_t block = 1024);

 private:
  Mixer& mixer_;
  bool playing_ = false;
};

}  // namespace quillo
