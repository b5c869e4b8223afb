#include "platform/audio/resampler.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/cpu_dispatch.hpp"
#include "platform/audio/dsp.hpp"

namespace quillo {
namespace {

constexpr uint64_t kFractionMask = 0xFFFFFFFFu;
// A position's fraction is taken to its top 24 bits, which a float holds
// exactly, in vectors as well as one by one.
constexpr int kFractionDrop = 8;
constexpr float kFractionScale = 0x1p-24f;

using Positions = uint64_t __attribute__((vector_size(4 * sizeof(uint64_t))));
using Int4 = int32_t __attribute__((vector_size(4 * sizeof(int32_t))));

Stereo lerp(Stereo a, Stereo b, float part) { return a + (b - a) * part; }

float fraction(uint64_t position) {
  return static_cast<float>(static_cast<int32_t>((position & kFractionMask) >> kFractionDrop)) * kFractionScale;
}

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
    run_fastest<&Resampler::interpolate<Float8>, &Resampler::interpolate<Float4>>(*this, out, i, advance);
  }
  // After the input's end its last frame fades to silence.
  for (; i < frames && input_ended_ && at() + 1 == held_; ++i, position_ += advance)
    store_stereo(out + 2 * i, lerp(load_stereo(input_.data() + 2 * at()), Stereo{}, fraction(position_)));
  return i;
}

// With eight-float vectors four frames at a time, their positions and
// fractions as vectors: the pair of held frames either side of an output
// frame is read as one vector. Plain x86-64 would work on those vectors lane
// by lane, through memory, and goes frame by frame.
template <class Lanes>
void Resampler::interpolate(Resampler& r, float* out, size_t frames, uint64_t advance) {
  const float* in = r.input_.data();
  size_t i = 0;
  uint64_t position = r.position_;
  if constexpr (lanes_of<Lanes> == 8) {
    Positions positions = position + Positions{0, 1, 2, 3} * advance;
    for (; i + 4 <= frames; i += 4, positions += 4 * advance) {
      const Positions whole = positions >> kFractionBits;
      const Float4 parts =
          __builtin_convertvector(__builtin_convertvector((positions & kFractionMask) >> kFractionDrop, Int4),
                                  Float4) *
          kFractionScale;
      // Frames 0 and 2 of the four side by side, then 1 and 3.
      const Float8 even = __builtin_shufflevector(load_float4(in + 2 * whole[0]), load_float4(in + 2 * whole[2]),
                                                  0, 1, 2, 3, 4, 5, 6, 7);
      const Float8 odd = __builtin_shufflevector(load_float4(in + 2 * whole[1]), load_float4(in + 2 * whole[3]),
                                                 0, 1, 2, 3, 4, 5, 6, 7);
      const Float8 from = __builtin_shufflevector(even, odd, 0, 1, 8, 9, 4, 5, 12, 13);
      const Float8 to = __builtin_shufflevector(even, odd, 2, 3, 10, 11, 6, 7, 14, 15);
      const Float8 part = __builtin_shufflevector(parts, parts, 0, 0, 1, 1, 2, 2, 3, 3);
      store_vector(out + 2 * i, from + (to - from) * part);
    }
    position = positions[0];
  }
  for (; i < frames; ++i, position += advance) {
    const float* pair = in + 2 * (position >> kFractionBits);
    store_stereo(out + 2 * i, lerp(load_stereo(pair), load_stereo(pair + 2), fraction(position)));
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
