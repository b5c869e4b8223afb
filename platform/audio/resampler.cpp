#include "platform/audio/resampler.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/cpu_dispatch.hpp"
#include "platform/audio/dsp.hpp"

namespace quillo {
namespace {

constexpr uint64_t kFractionMask = 0xFFFFFFFFu;
constexpr float kFractionScale = 0x1p-32f;

Stereo lerp(Stereo a, Stereo b, float part) { return a + (b - a) * part; }

float fraction(uint64_t position) { return static_cast<float>(position & kFractionMask) * kFractionScale; }

}  // namespace

void Resampler::reset() {
  held_ = skip_ = open_ = 0;
  position_ = 0;
  input_ended_ = false;
}

size_t Resampler::process(float* out, size_t frames, double step) {
  const uint64_t advance =
      std::max<uint64_t>(1, static_cast<uint64_t>(std::llround(step * 0x1p32)));
  size_t i = 0;
  // While frame at() and the one after it are held, no frame needs a check.
  const uint64_t end = uint64_t{held_ > 0 ? held_ - 1 : 0} << kFractionBits;
  if (position_ < end) {
    i = static_cast<size_t>(std::min<uint64_t>(frames, (end - 1 - position_) / advance + 1));
    run_fastest<&Resampler::interpolate>(*this, out, i, advance);
  }
  // After the input's end its last frame fades to silence.
  for (; i < frames && input_ended_ && at() + 1 == held_; ++i, position_ += advance)
    store_stereo(out + 2 * i, lerp(load_stereo(input_.data() + 2 * at()), Stereo{}, fraction(position_)));
  return i;
}

// Two frames at a time: the pairs of held frames either side of each
// output frame are read as one vector each.
void Resampler::interpolate(Resampler& r, float* out, size_t frames, uint64_t advance) {
  const float* in = r.input_.data();
  uint64_t position = r.position_;
  auto next = [&](float& part) {
    const float* pair = in + 2 * (position >> kFractionBits);
    part = fraction(position);
    position += advance;
    return pair;
  };
  size_t i = 0;
  for (; i + 2 <= frames; i += 2) {
    float first_part, second_part;
    const Float4 first = load_float4(next(first_part));
    const Float4 second = load_float4(next(second_part));
    const Float4 from = __builtin_shufflevector(first, second, 0, 1, 4, 5);
    const Float4 to = __builtin_shufflevector(first, second, 2, 3, 6, 7);
    store_float4(out + 2 * i, from + (to - from) * Float4{first_part, first_part, second_part, second_part});
  }
  if (i < frames) {
    float part;
    const float* pair = next(part);
    store_stereo(out + 2 * i, lerp(load_stereo(pair), load_stereo(pair + 2), part));
  }
  r.position_ = position;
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
