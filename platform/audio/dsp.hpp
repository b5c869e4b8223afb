#pragma once
// Small building blocks of the effects.

#include <cmath>
#include <cstddef>
#include <vector>

namespace quillo {

// v limited to lo..hi; a value that is not a number gives lo.
inline float limit(float v, float lo, float hi) { return v >= lo ? (v <= hi ? v : hi) : lo; }

// Values decaying in a feedback loop end as 0, not as slow denormals.
inline float flush_denormal(float v) { return std::fabs(v) < 1e-25f ? 0.0f : v; }

constexpr double kTwoPi = 6.283185307179586;

// A ring of past samples read by how many samples ago they were pushed.
class DelayLine {
 public:
  // Holds delays up to `longest` samples (whole or fractional); clears.
  void resize(size_t longest) {
    samples_.assign(longest + 2, 0.0f);
    next_ = 0;
  }
  void clear() { samples_.assign(samples_.size(), 0.0f); }
  // Grows (and clears) only when `longest` does not fit yet.
  void reserve(size_t longest) {
    if (longest + 2 > samples_.size()) resize(longest);
  }

  void push(float v) {
    samples_[next_] = v;
    next_ = next_ + 1 == samples_.size() ? 0 : next_ + 1;
  }

  // The sample pushed `ago` pushes back (1 = the last one); ago 1..longest+1.
  float at(size_t ago) const {
    size_t n = samples_.size();
    return samples_[(next_ + n - ago % n) % n];
  }

  // Linear interpolation between whole delays; ago 1..longest.
  float tap(double ago) const {
    size_t whole = static_cast<size_t>(ago);
    float part = static_cast<float>(ago - static_cast<double>(whole));
    float a = at(whole);
    return a + (at(whole + 1) - a) * part;
  }

 private:
  std::vector<float> samples_ = std::vector<float>(2, 0.0f);
  size_t next_ = 0;
};

// A sine oscillator for sweeps, 0..1.
class Sweep {
 public:
  void reset() { phase_ = 0.0; }
  // The current value, then advances by `rate` cycles a second at `frames_per_second`.
  double next(double rate, int frames_per_second) {
    double v = 0.5 + 0.5 * std::sin(kTwoPi * phase_);
    phase_ += rate / frames_per_second;
    phase_ -= std::floor(phase_);
    return v;
  }

 private:
  double phase_ = 0.0;
};

}  // namespace quillo
