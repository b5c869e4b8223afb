/*
 * Plays the mixer through at most one output device at a time: opening one first closes the
 * current one, which is paused before it is released.
 */
#include "engine/shell/mixer_audio.hpp"

namespace quillo {

bool MixerAudio::device_enabled(int device) {
  return device >= 1 && static_cast<size_t>(device) <= audio_output_devices().size();
}

bool MixerAudio::opendevice(int device) {
  closedevice();
  device_ = open_audio_device(mixer_, device);
  return device_ && device_->start();
}

void MixerAudio::closedevice() {
  if (!device_) return;
  device_->pause();
  device_.reset();
}

void MixerAudio::setfrequency(std::uint32_t sound, float frequency) {
  mixer_.set_rate(sound, frequency);
}

}  // namespace quillo
