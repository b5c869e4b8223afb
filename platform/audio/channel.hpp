#pragma once
// What the mixer holds for one channel and one effect.

#include <memory>
#include <vector>

#include "platform/audio/audio_types.hpp"
#include "platform/audio/decoder.hpp"
#include "platform/audio/effects.hpp"
#include "platform/audio/resampler.hpp"

namespace quillo {

struct Channel {
  enum class Kind { decoder, file, module, stream };

  Kind kind = Kind::decoder;
  std::unique_ptr<Decoder> source;  // all kinds but stream
  StreamProc proc;                  // stream
  ChannelInfo info;
  float rate = 0.0f;  // playback rate, frames a second
  float volume = 1.0f;
  bool playing = false;
  bool ended = false;       // the source has nothing more (a decoder: or was stopped)
  bool positioned = false;  // set_position moved it since it last played
  Resampler resampler;
  std::vector<AudioHandle> effects;  // in the order they run

  // After its source was moved: held data goes, it can be read or played again.
  void moved() {
    resampler.reset();
    ended = false;
    positioned = true;
  }

  size_t frame_bytes() const { return static_cast<size_t>(info.channels) * kBytesPerSample; }
};

struct EffectSlot {
  std::unique_ptr<Effect> effect;
  AudioHandle channel = 0;
  int priority = 0;
};

}  // namespace quillo
