#pragma once
// Where the mix goes: an output device that pulls from a Mixer. The real one
// plays through SDL; OfflineAudioDevice renders into memory for tests.

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/mixer.hpp"

namespace quillo {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Starts or resumes pulling the mix; false when the device refuses.
  virtual bool start() = 0;
  // Pauses the output: every channel holds where it is until start().
  virtual void pause() = 0;
};

// The names of the output devices; device number n (1-based) is entry n - 1.
std::vector<std::string> audio_output_devices();

// Opens output device number `device` (as in audio_output_devices), or the
// default one when `device` is 0, negative or not in the list, at kMixRate,
// float, stereo. It starts paused. nullptr when no device can be opened.
// The mixer must outlive the device.
std::unique_ptr<AudioDevice> open_audio_device(Mixer& mixer, int device);

}  // namespace quillo
