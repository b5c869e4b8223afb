#pragma once
// The shell's audio over the mixer: the output device it plays through and
// the playback rates of its channels.

#include <memory>

#include "engine/shell/audio_host.hpp"
#include "platform/audio/audio_device.hpp"
#include "platform/audio/mixer.hpp"

namespace quillo {

class MixerAudio final : public AudioHost {
 public:
  // The mixer must outlive this.
  explicit MixerAudio(Mixer& mixer) : mixer_(mixer) {}

  bool device_enabled(int device) override;
  bool opendevice(int device) override;
  void closedevice() override;
  // The mixer's channels carry float samples.
  bool floatstreams() override { return true; }
  void setfrequency(std::uint32_t sound, float frequency) override;

 private:
  Mixer& mixer_;
  std::unique_ptr<AudioDevice> device_;
};

}  // namespace quillo
