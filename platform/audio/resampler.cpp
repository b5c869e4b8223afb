#include "platform/audio/resampler.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/dsp.hpp"

namespace quillo {
namespace {

constexpr uint64_t kFractionMask = 0xFFFFFFFFu;
constexpr float kFractionScale = 0x1p-32f;

Stereo lerp(Stereo a, Stereo b, float part) { return a + (b - a) * part; }

}  // namespace

void Resampler::reset() {
  held_ = skip_ = open_ = 0;
  position_ = 0;
  input_ended_ = false;
}

size_t Resampler::process(float* out, size_t frames, double step) {
  const uint64_t advance =
      std::max<uint64_t>(1, static_cast<uint64_t>(std::llround(step * 0x1p32)));
  const float* in = input_.data();
  uint64_t position = position_;
  size_t i = 0;
  // While frame at() and the one after it are held, no frame needs a check.
  const uint64_t end = uint64_t{held_ > 0 ? held_ - 1 : 0} << kFractionBits;
  if (position < end) {
    const size_t checked = static_cast<size_t>(std::min<uint64_t>(frames, (end - 1 - position) / advance + 1));
    for (; i < checked; ++i, position += advance) {
      const float* a = in + 2 * (position >> kFractionBits);
      const float part = static_cast<float>(position & kFractionMask) * kFractionScale;
      store_stereo(out + 2 * i, lerp(load_stereo(a), load_stereo(a + 2), part));
    }
  }
  // After the input's end its last frame fades to silence.
  for (; i < frames && input_ended_ && (position >> kFractionBits) + 1 == held_; ++i, position += advance) {
    const float part = static_cast<float>(position & kFractionMask) * kFractionScale;
    store_stereo(out + 2 * i, lerp(load_stereo(in + 2 * (held_ - 1)), Stereo{}, part));
  }
  position_ = position;
  return i;
}

float* Resampler::input_space(size_t frames) {
  // Keep frame at() and what follows; a step of more than one frame may have
  // moved at() past the held input, and those frames are skipped on arrival.
  const size_t at = this->at();
  if (at >= held_) {
    skip_ += at - held_;
    held_ = 0;
  } else if (at > 0) {
    std::copy(input_.begin() + static_cast<std::ptrdiff_t>(2 * at),
              input_.begin() + static_cast<std::ptrdiff_t>(2 * held_), input_.begin());
    held_ -= at;
  }
  position_ &= kFractionMask;
  open_ = frames;
  held_ += frames;
  if (input_.size() < 2 * held_) input_.resize(2 * held_);
  return input_.data() + 2 * (held_ - frames);
}

void Resampler::commit(size_t frames, bool ended) {
  frames = std::min(frames, open_);
  const size_t start = held_ - open_;
  const size_t dropped = std::min(skip_, frames);
  skip_ -= dropped;
  if (dropped > 0) {
    auto first = input_.begin() + static_cast<std::ptrdiff_t>(2 * start);
    std::copy(first + static_cast<std::ptrdiff_t>(2 * dropped),
              first + static_cast<std::ptrdiff_t>(2 * frames), first);
  }
  held_ = start + frames - dropped;
  open_ = 0;
  input_ended_ = ended;
}

}  // namespace quillo
