#pragma once
// Plays stereo frames at another rate: linear interpolation between
// neighbouring input frames, `step` input frames per output frame (1 passes
// the input through unchanged, 0.5 plays an octave lower). The caller feeds
// input whenever process() stops short and wants_input() says so.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quillo {

class Resampler {
 public:
  // Writes up to `frames` stereo frames to `out` and returns how many; it
  // stops early when it needs more input or the input is used up after its
  // end (the last frame then fades to silence).
  size_t process(float* out, size_t frames, double step);

  bool wants_input() const { return !input_ended_ && at() + 1 >= held_; }

  // Room for up to `frames` more stereo frames of input; then commit() how
  // many were written and whether the input has ended with them.
  float* input_space(size_t frames);
  void commit(size_t frames, bool ended);

  // True once the input has ended and every frame of it was played.
  bool ended() const { return input_ended_ && at() >= held_; }

  // Drops held input, ready for a new start.
  void reset();

 private:
  // Positions are fixed point, 32 bits of frame index and 32 of fraction:
  // adding a step is exact and the frame index is a shift.
  static constexpr int kFractionBits = 32;
  size_t at() const { return static_cast<size_t>(position_ >> kFractionBits); }
  // `frames` frames to `out` from r.position_ on, advancing it; every frame
  // read is held. Lanes: the vector type of the processor's copy (see
  // cpu_dispatch.hpp).
  template <class Lanes>
  static void interpolate(Resampler& r, float* out, size_t frames, uint64_t advance);

  std::vector<float> input_;  // stereo frames not yet passed, then the space being filled; never shrinks
  size_t held_ = 0;           // frames of input_ in use
  uint64_t position_ = 0;     // of the frame being played, from input_'s first frame
  size_t skip_ = 0;           // frames of coming input a big step jumped over
  size_t open_ = 0;           // frames of input_space not yet committed
  bool input_ended_ = false;
};

}  // namespace quillo
