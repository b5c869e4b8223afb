// The effects' building blocks that stand in for library calls: polynomial
// exp2 and tan keep float precision, and the sweep's sine turned by rotation
// stays on the exact sine run after run.

#include "platform/audio/dsp.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace quillo {
namespace {

TEST(Dsp, PolynomialExp2AndTanKeepFloatPrecision) {
  const struct {
    const char* name;
    double lo, hi;
    std::function<double(double)> fast, exact;
  } cases[] = {
      {"exp2", -20, 20, [](double y) { return fast_exp2(y); }, [](double y) { return std::exp2(y); }},
      {"tan", -kTwoPi / 8, kTwoPi / 8, [](double x) { return fast_tan(static_cast<float>(x)); },
       [](double x) { return std::tan(static_cast<double>(static_cast<float>(x))); }},
  };
  constexpr int kPoints = 20000;
  for (const auto& c : cases) {
    double worst = 0;
    for (int i = 0; i <= kPoints; ++i) {
      const double x = c.lo + (c.hi - c.lo) * i / kPoints;
      const double exact = c.exact(x);
      if (exact != 0) worst = std::max(worst, std::fabs(c.fast(x) - exact) / std::fabs(exact));
    }
    EXPECT_LT(worst, 3e-7) << c.name;  // a few units in the last place of a float
  }
}

TEST(Dsp, SweepFollowsTheSineRunAfterRun) {
  const struct {
    double rate;
    int frames_per_second;
    size_t run;
  } cases[] = {{0, 44100, 256}, {1, 44100, 256}, {3, 22050, 100}, {10, 8000, 3}, {1000, 22050, 256}};
  for (const auto& c : cases) {
    Sweep sweep;
    std::vector<double> values(kEffectRun);
    size_t frame = 0;
    double worst = 0;
    for (int run = 0; run < 50; ++run) {
      sweep.next(values.data(), c.run, c.rate, c.frames_per_second);
      for (size_t i = 0; i < c.run; ++i, ++frame) {
        const double turns = c.rate * static_cast<double>(frame) / c.frames_per_second;
        worst = std::max(worst, std::fabs(values[i] - (0.5 + 0.5 * std::sin(kTwoPi * turns))));
      }
    }
    EXPECT_LT(worst, 1e-9) << c.rate << " Hz in runs of " << c.run;
  }
}

template <class V>
void expect_transposed() {
  constexpr int n = lanes_of<V>;
  V rows[n];
  for (int k = 0; k < n; ++k)
    for (int j = 0; j < n; ++j) rows[k][j] = static_cast<float>(10 * k + j);
  transpose(rows);
  for (int k = 0; k < n; ++k)
    for (int j = 0; j < n; ++j) EXPECT_EQ(rows[k][j], static_cast<float>(10 * j + k)) << n << ": " << k << " " << j;
}

TEST(Dsp, TransposeSwapsRowsAndLanes) {
  expect_transposed<Float4>();
  expect_transposed<Float8>();
}

}  // namespace
}  // namespace quillo
