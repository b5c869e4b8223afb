/*
 * Renders by calling Mixer::mix block by block into a zeroed vector; while paused the mixer is not
 * called.
 */
#include "platform/audio/offline_audio_device.hpp"

#include <algorithm>

namespace quillo {

bool OfflineAudioDevice::start() {
  playing_ = true;
  return true;
}

void OfflineAudioDevice::pause() { playing_ = false; }

std::vector<float> OfflineAudioDevice::render(size_t frames, size_t block) {
  std::vector<float> out(frames * kMixChannels, 0.0f);
  if (!playing_ || block == 0) return out;
  // 2500 frames in blocks of 1024 become 1024, 1024 and 452.
  for (size_t done = 0; done < frames; done += block) {
    mixer_.mix(out.data() + done * kMixChannels, std::min(block, frames - done));
  }
  return out;
}

}  // namespace quillo
