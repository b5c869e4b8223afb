// The mix: each playing channel's source is read (or its stream procedure
// called), turned to stereo, run through its effects at its own rate, played
// at its playback rate, scaled by its volume and added to the output.

#include <algorithm>
#include <cmath>

#include "platform/audio/channel.hpp"
#include "platform/audio/cpu_dispatch.hpp"
#include "platform/audio/mixer.hpp"

namespace quillo {
namespace {

constexpr size_t kPullFrames = 512;
constexpr float kLoudest = 8.0f;

// Samples come from files and stream procedures: one that is not a number
// or far out of range would poison the effects' feedback loops for good.
float sane(float v) { return std::isfinite(v) ? std::clamp(v, -kLoudest, kLoudest) : 0.0f; }

// Mono goes to both sides; of more than two channels the first two are kept.
void to_stereo(const float* in, size_t width, size_t frames, float* stereo) {
  if (width == 1) {  // the common case, in a loop that vectorises
    for (size_t i = 0; i < frames; ++i) stereo[2 * i] = stereo[2 * i + 1] = sane(in[i]);
    return;
  }
  for (size_t i = 0; i < frames; ++i) {
    const float* frame = in + i * width;
    stereo[2 * i] = sane(frame[0]);
    stereo[2 * i + 1] = sane(frame[1]);
  }
}

// Adds `samples` samples of `from`, scaled by `volume`, to `to`.
void add_scaled(const float* from, size_t samples, float volume, float* to) {
  for (size_t i = 0; i < samples; ++i) to[i] += from[i] * volume;
}

// Limits every sample to -1..1.
void limit_output(float* out, size_t samples) {
  for (size_t i = 0; i < samples; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// Resets a flag however the scope is left.
struct Raised {
  explicit Raised(bool& flag) : flag(flag) { flag = true; }
  ~Raised() { flag = false; }
  bool& flag;
};

}  // namespace

void Mixer::pause_output() {
  std::lock_guard lock(mutex_);
  output_paused_ = true;
}

void Mixer::resume_output() {
  std::lock_guard lock(mutex_);
  output_paused_ = false;
}

bool Mixer::output_paused() const {
  std::lock_guard lock(mutex_);
  return output_paused_;
}

void Mixer::mix(float* out, size_t frames) {
  std::lock_guard lock(mutex_);
  std::fill(out, out + 2 * frames, 0.0f);
  if (output_paused_) return;
  {
    Raised mixing(mixing_);
    channels_.for_each([&](AudioHandle handle, Channel& channel) {
      if (channel.playing) mix_channel(handle, channel, out, frames);
    });
  }
  run_fastest<&limit_output>(out, 2 * frames);
}

void Mixer::mix_channel(AudioHandle handle, Channel& channel, float* out, size_t frames) {
  channel_out_.resize(2 * frames);
  const double step = static_cast<double>(channel.rate) / kMixRate;
  Resampler& resampler = channel.resampler;
  size_t done = 0;
  while (done < frames && channel.playing) {
    done += resampler.process(channel_out_.data() + 2 * done, frames - done, step);
    if (done == frames || resampler.ended()) break;
    bool ended = false;
    float* space = resampler.input_space(kPullFrames);
    size_t got = pull(handle, channel, space, kPullFrames, ended);
    resampler.commit(got, ended);
    if (got == 0 && !ended) break;  // a stream with nothing yet: silence for now
  }
  run_fastest<&add_scaled>(channel_out_.data(), 2 * done, channel.volume, out);
  if (resampler.ended()) {
    channel.playing = false;
    channel.ended = true;
  }
}

size_t Mixer::pull(AudioHandle handle, Channel& channel, float* stereo, size_t frames,
                   bool& ended) {
  const size_t width = static_cast<size_t>(channel.info.channels);
  source_.resize(frames * width);
  size_t got = 0;
  channel.positioned = false;
  if (channel.proc) {
    uint32_t result = kStreamEnd;
    try {
      result = channel.proc(handle, source_.data(),
                            static_cast<uint32_t>(frames * channel.frame_bytes()));
    } catch (...) {
      // Nothing may escape into the audio thread; a failing procedure ends its stream.
    }
    ended = (result & kStreamEnd) != 0;
    got = std::min<size_t>((result & ~kStreamEnd) / channel.frame_bytes(), frames);
  } else {
    got = channel.source->read(source_.data(), frames);
    ended = got < frames;
  }
  run_fastest<&to_stereo>(source_.data(), width, got, stereo);
  for (AudioHandle effect : channel.effects) {
    if (EffectSlot* slot = effects_.get(effect)) slot->effect->process(stereo, got);
  }
  return got;
}

}  // namespace quillo
