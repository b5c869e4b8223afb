#pragma once
// Small building blocks of the effects. The effects run in the audio
// callback, so they work on runs of frames: per-frame values such as a
// sweep's position are computed for a whole run in loops the compiler can
// vectorise, and delay lines are rings whose index wraps with a mask.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quillo {

// v limited to lo..hi; a value that is not a number gives lo.
inline float limit(float v, float lo, float hi) { return v >= lo ? (v <= hi ? v : hi) : lo; }

constexpr double kTwoPi = 6.283185307179586;

// A stereo frame as one value, and four or eight values worked on side by
// side: GCC and Clang compile the operators of these vector types to vector
// instructions (eight floats take two of plain x86-64's registers, one of
// AVX's; see cpu_dispatch.hpp). A float operand applies to every lane.
// Eight-lane values only pass between functions inlined into one another,
// so the warning that their calling convention differs with AVX is moot
// (the audio library is built with -Wno-psabi for the same reason).
#pragma GCC diagnostic ignored "-Wpsabi"
using Stereo = float __attribute__((vector_size(2 * sizeof(float))));
using Float4 = float __attribute__((vector_size(4 * sizeof(float))));
using Float8 = float __attribute__((vector_size(8 * sizeof(float))));

// Four or eight floats anywhere in memory (not only at multiples of their
// size) read or written as one vector. The lowered alignment is declared
// by typedef: Clang keeps the vector's own alignment for an alias
// declaration's attribute, and would read and write these with aligned
// instructions that fault on the mixer's buffers.
typedef float Float4Unaligned __attribute__((vector_size(4 * sizeof(float)), aligned(sizeof(float))));
typedef float Float8Unaligned __attribute__((vector_size(8 * sizeof(float)), aligned(sizeof(float))));
static_assert(alignof(Float4Unaligned) == alignof(float) && alignof(Float8Unaligned) == alignof(float));
inline Float4 load_float4(const float* from) { return *reinterpret_cast<const Float4Unaligned*>(from); }
inline Float8 load_float8(const float* from) { return *reinterpret_cast<const Float8Unaligned*>(from); }
inline void store_vector(float* to, Float4 v) { *reinterpret_cast<Float4Unaligned*>(to) = v; }
inline void store_vector(float* to, Float8 v) { *reinterpret_cast<Float8Unaligned*>(to) = v; }

// Loops written for either vector type work on lanes_of<V> values at once:
// eight where AVX runs them, four in plain x86-64, whose registers take
// four floats and which would shuffle eight-lane values lane by lane.
template <class V>
constexpr size_t lanes_of = sizeof(V) / sizeof(float);

// The first n (at most lanes_of<V>) floats at `from` as lanes; the other lanes are 0.
template <class V>
V load_lanes(const float* from, size_t n) {
  if constexpr (lanes_of<V> == 8) {
    if (n == 8) return load_float8(from);
  } else {
    if (n == 4) return load_float4(from);
  }
  V v{};
  for (size_t k = 0; k < n; ++k) v[k] = from[k];
  return v;
}

// The first n (at most lanes_of<V>) lanes of v to `to`.
template <class V>
void store_lanes(float* to, V v, size_t n) {
  if (n == lanes_of<V>) return store_vector(to, v);
  for (size_t k = 0; k < n; ++k) to[k] = v[k];
}

// Turns rows of lanes into columns: lane j of row k becomes lane k of row j.
inline void transpose(Float4 (&rows)[4]) {
  const Float4 low01 = __builtin_shufflevector(rows[0], rows[1], 0, 4, 1, 5);
  const Float4 high01 = __builtin_shufflevector(rows[0], rows[1], 2, 6, 3, 7);
  const Float4 low23 = __builtin_shufflevector(rows[2], rows[3], 0, 4, 1, 5);
  const Float4 high23 = __builtin_shufflevector(rows[2], rows[3], 2, 6, 3, 7);
  rows[0] = __builtin_shufflevector(low01, low23, 0, 1, 4, 5);
  rows[1] = __builtin_shufflevector(low01, low23, 2, 3, 6, 7);
  rows[2] = __builtin_shufflevector(high01, high23, 0, 1, 4, 5);
  rows[3] = __builtin_shufflevector(high01, high23, 2, 3, 6, 7);
}
inline void transpose(Float8 (&rows)[8]) {
  Float8 pairs[8], quads[8];
  for (int k = 0; k < 8; k += 2) {
    pairs[k] = __builtin_shufflevector(rows[k], rows[k + 1], 0, 8, 1, 9, 4, 12, 5, 13);
    pairs[k + 1] = __builtin_shufflevector(rows[k], rows[k + 1], 2, 10, 3, 11, 6, 14, 7, 15);
  }
  for (int k = 0; k < 8; k += 4) {
    for (int m = 0; m < 2; ++m) {
      quads[k + 2 * m] = __builtin_shufflevector(pairs[k + m], pairs[k + m + 2], 0, 1, 8, 9, 4, 5, 12, 13);
      quads[k + 2 * m + 1] = __builtin_shufflevector(pairs[k + m], pairs[k + m + 2], 2, 3, 10, 11, 6, 7, 14, 15);
    }
  }
  for (int j = 0; j < 4; ++j) {
    rows[j] = __builtin_shufflevector(quads[j], quads[j + 4], 0, 1, 2, 3, 8, 9, 10, 11);
    rows[j + 4] = __builtin_shufflevector(quads[j], quads[j + 4], 4, 5, 6, 7, 12, 13, 14, 15);
  }
}

// A frame of interleaved stereo samples (8-byte aligned, as every stereo
// buffer of the mixer is) read or written as one value. Vector types may
// alias their element type, and unlike memcpy these accesses alias nothing
// else, so the effects' own fields stay in registers around them.
inline Stereo load_stereo(const float* frame) { return *reinterpret_cast<const Stereo*>(frame); }
inline void store_stereo(float* frame, Stereo v) { *reinterpret_cast<Stereo*>(frame) = v; }

// The absolute value of a float, and of every lane of a vector type.
inline float magnitudes(float v) { return std::fabs(v); }
template <class V>
V magnitudes(V v) {
  using Mask = decltype(v < v);
  return (V)((Mask)v & 0x7FFFFFFF);
}

// Values decaying in a feedback loop end as 0, not as slow denormals: a
// float, or the lanes of a vector type, below 1e-25 become 0.
inline float flush_denormals(float v) { return magnitudes(v) < 1e-25f ? 0.0f : v; }
template <class V>
V flush_denormals(V v) {
  using Mask = decltype(v < v);  // lanes of all ones or all zeros
  const Mask small = magnitudes(v) < 1e-25f;
  return (V)((Mask)v & ~small);
}

// The most frames an effect works on in one run; its scratch arrays hold this many.
constexpr size_t kEffectRun = 256;

// Calls run(first, count) for consecutive runs of at most `most` frames
// covering 0..frames.
template <class F>
void in_runs(size_t frames, size_t most, F&& run) {
  for (size_t first = 0; first < frames; first += most) run(first, std::min(most, frames - first));
}

// Calls block(first, n) over frames 0..frames in blocks of `size`, the
// last one maybe shorter; inlined, n is the constant `size` in the loop.
template <size_t size, class F>
void in_blocks(size_t frames, F&& block) {
  size_t first = 0;
  for (; first + size <= frames; first += size) block(first, size);
  if (first < frames) block(first, frames - first);
}

// 2^y to float precision for |y| < 126, without a library call, so loops
// over it vectorise. y is split into a whole number and a fraction of at
// most one half; the fraction's power is a polynomial.
inline float fast_exp2(double y) {
  const double whole = (y + 0x1.8p52) - 0x1.8p52;  // y rounded to the nearest whole number
  const float f = static_cast<float>(y - whole);
  const float p =
      ((((((1.535336188319500e-4f * f + 1.339887440266574e-3f) * f + 9.618437357674640e-3f) * f +
          5.550332471162809e-2f) *
             f +
         2.402264791363012e-1f) *
            f +
        6.931472028550421e-1f) *
       f) +
      1.0f;
  const auto exponent = static_cast<int32_t>(whole) + 127;
  return p * std::bit_cast<float>(static_cast<uint32_t>(exponent) << 23);
}

// tan(x) to float precision for |x| <= pi / 4, without a library call.
inline float fast_tan(float x) {
  const float z = x * x;
  const float p = (((((9.38540185543e-3f * z + 3.11992232697e-3f) * z + 2.44301354525e-2f) * z +
                     5.34112807005e-2f) *
                        z +
                    1.33387994085e-1f) *
                       z +
                   3.33331568548e-1f);
  return p * z * x + x;
}

// A ring of past stereo frames read by how many frames ago they were pushed.
class DelayLine {
 public:
  // Holds delays up to `longest` frames (whole or fractional); clears.
  void resize(size_t longest) {
    frames_.assign(std::bit_ceil(longest + 2), Stereo{});
    mask_ = frames_.size() - 1;
    next_ = 0;
  }
  void clear() { std::fill(frames_.begin(), frames_.end(), Stereo{}); }
  // Grows (and clears) only when `longest` does not fit yet.
  void reserve(size_t longest) {
    if (longest + 2 > frames_.size()) resize(longest);
  }

  void push(Stereo v) {
    frames_[next_] = v;
    next_ = (next_ + 1) & mask_;
  }

  // Calls f(echoes, pushed, first, count) over the next `frames` pushes
  // (at most `ago`, so none is read back at once) in pieces where the ring
  // does not wrap around: echoes and pushed hold `count` stereo frames, and
  // frame i of echoes was pushed `ago` pushes before frame i of pushed,
  // which f writes.
  template <class F>
  void visit(size_t ago, size_t frames, F&& f) {
    for (size_t done = 0; done < frames;) {
      const size_t from = (next_ - ago) & mask_;
      const size_t count = std::min({frames - done, frames_.size() - next_, frames_.size() - from});
      f(reinterpret_cast<const float*>(frames_.data() + from), reinterpret_cast<float*>(frames_.data() + next_),
        done, count);
      next_ = (next_ + count) & mask_;
      done += count;
    }
  }

  // The frame pushed `ago` pushes back (1 = the last one); ago 1..longest+1.
  Stereo at(size_t ago) const { return frames_[(next_ - ago) & mask_]; }

  // Linear interpolation between whole delays; ago 1..longest.
  Stereo tap(double ago) const {
    // Signed: a conversion each way is one instruction, unlike unsigned ones.
    const auto whole = static_cast<int64_t>(ago);
    const float part = static_cast<float>(ago - static_cast<double>(whole));
    const Stereo a = at(static_cast<size_t>(whole));
    return a + (at(static_cast<size_t>(whole) + 1) - a) * part;
  }

 private:
  std::vector<Stereo> frames_ = std::vector<Stereo>(2, Stereo{});
  size_t mask_ = 1;
  size_t next_ = 0;
};

// A sine oscillator for sweeps, 0..1.
class Sweep {
 public:
  void reset() { phase_ = 0.0; }

  // The next `frames` values (at most kEffectRun), advancing by `rate`
  // cycles a second at `frames_per_second`. The sine is turned on by
  // rotation, in four interleaved lanes, from its exact value at the run's
  // start, so a run costs two library calls whatever its length.
  void next(double* values, size_t frames, double rate, int frames_per_second) {
    const double per_frame = rate / frames_per_second;
    Lanes re, im;
    for (size_t lane = 0; lane < kLanes; ++lane) {
      const double angle = kTwoPi * (phase_ + per_frame * static_cast<double>(lane));
      re[lane] = std::cos(angle);
      im[lane] = std::sin(angle);
    }
    const double turn_re = std::cos(kTwoPi * per_frame * kLanes);
    const double turn_im = std::sin(kTwoPi * per_frame * kLanes);
    for (size_t first = 0; first < frames; first += kLanes) {
      *reinterpret_cast<UnalignedLanes*>(values + first) = 0.5 + 0.5 * im;
      const Lanes r = re * turn_re - im * turn_im;
      im = re * turn_im + im * turn_re;
      re = r;
    }
    phase_ += per_frame * static_cast<double>(frames);
    phase_ -= std::floor(phase_);
  }

  static constexpr size_t kLanes = 4;
  static_assert(kEffectRun % kLanes == 0, "a run fills whole lanes");
  using Lanes = double __attribute__((vector_size(kLanes * sizeof(double))));
  // A typedef, as for Float4Unaligned.
  typedef double UnalignedLanes __attribute__((vector_size(kLanes * sizeof(double)), aligned(sizeof(double))));
  static_assert(alignof(UnalignedLanes) == alignof(double));

 private:
  double phase_ = 0.0;
};

}  // namespace quillo
