#include "platform/audio/resampler.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace quillo {
namespace {

// Plays input frames 1, 2, 3, ... (both sides equal) at `step`, fed
// `chunk` frames at a time; returns the left side of what came out.
std::vector<float> play(size_t input, double step, size_t chunk, size_t frames) {
  Resampler r;
  std::vector<float> out(2 * frames);
  size_t done = 0, fed = 0;
  while (done < frames) {
    done += r.process(out.data() + 2 * done, frames - done, step);
    if (done == frames || r.ended()) break;
    size_t n = std::min(chunk, input - fed);
    float* space = r.input_space(chunk);
    for (size_t i = 0; i < n; ++i) space[2 * i] = space[2 * i + 1] = static_cast<float>(++fed);
    r.commit(n, fed == input);
  }
  std::vector<float> left;
  for (size_t i = 0; i < done; ++i) left.push_back(out[2 * i]);
  return left;
}

TEST(Resampler, StepsThroughTheInput) {
  const struct {
    double step;
    size_t chunk;
    std::vector<float> out;
  } cases[] = {
      {1.0, 3, {1, 2, 3, 4, 5, 6}},
      {0.5, 2, {1, 1.5f, 2, 2.5f, 3, 3.5f, 4, 4.5f, 5, 5.5f, 6, 3}},  // the last frame fades to silence
      {2.0, 1, {1, 3, 5}},
      {2.5, 4, {1, 3.5f, 6}},
  };
  for (const auto& c : cases) EXPECT_EQ(play(6, c.step, c.chunk, 20), c.out) << c.step;
}

TEST(Resampler, ResetStartsAfresh) {
  Resampler r;
  float* space = r.input_space(2);
  space[0] = space[1] = 7;
  r.commit(1, true);
  r.reset();
  EXPECT_FALSE(r.ended());
  EXPECT_TRUE(r.wants_input());
}

}  // namespace
}  // namespace quillo
