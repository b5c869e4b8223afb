// Phaser: six first-order all-pass stages per side, their corner frequency
// swept by a sine on a log scale from fFreq up fRange octaves; the chain's
// output is fed back into its input and mixed with the dry sound.
//
// The stages' coefficient changes every frame; it is computed for a run of
// frames at a time, with polynomial exp2 and tan, before the stages run.

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/audio/cpu_dispatch.hpp"
#include "platform/audio/dsp.hpp"
#include "platform/audio/effects.hpp"

namespace quillo {
namespace {

constexpr float kLowestCorner = 20.0f;  // Hz, below which a stage does nothing audible
constexpr size_t kStages = 6;

// Both sides' stages, the two sides as one value.
struct Stages {
  std::array<Stereo, kStages> in{}, out{};
  Stereo last{};

  // Runs `frames` stereo frames through the chain, frame i with
  // coefficients[i]. Without `feedback` (its factor is 0) the term is left
  // out, which frees the frames from waiting on each other. The filters are
  // flushed of tiny values every eight frames rather than every frame: that
  // keeps the frames' chain of dependent operations short, and a value
  // flushed eight frames before has not decayed into the denormal range.
  template <bool feedback>
  void run(float* stereo, const float* coefficients, size_t frames, float gain, float dry, float wet) {
    // Local copies stay in registers: `stereo` could alias the members.
    auto held_in = in, held_out = out;
    Stereo held_last = last;
    for (size_t i = 0; i < frames; ++i) {
      const Stereo frame = load_stereo(stereo + 2 * i);
      const float c = coefficients[i];
      Stereo x = feedback ? frame + held_last * gain : frame;
      for (size_t s = 0; s < kStages; ++s) {
        const Stereo y = c * x + held_in[s] - c * held_out[s];
        held_in[s] = x;
        held_out[s] = y;
        x = y;
      }
      held_last = x;
      store_stereo(stereo + 2 * i, frame * dry + x * wet);
      if (i % 8 == 7) flush(held_in, held_out, held_last);
    }
    flush(held_in, held_out, held_last);
    in = held_in, out = held_out, last = held_last;
  }

  static void flush(std::array<Stereo, kStages>& ins, std::array<Stereo, kStages>& outs, Stereo& final) {
    for (size_t s = 0; s < kStages; ++s) {
      ins[s] = flush_denormals(ins[s]);
      outs[s] = flush_denormals(outs[s]);
    }
    final = flush_denormals(final);
  }
};

class Phaser : public EffectOf<PhaserParams, EffectKind::phaser> {
 public:
  explicit Phaser(int rate) : EffectOf(rate) { update(); }

  void reset() override {
    stages_ = Stages{};
    sweep_.reset();
  }

 protected:
  void update() override {
    dry_ = limit(params_.fDryMix, -2, 2);
    wet_ = limit(params_.fWetMix, -2, 2);
    // Full feedback would ring forever; a hair below keeps the loop stable.
    feedback_ = limit(params_.fFeedback, -0.99f, 0.99f);
    rate_hz_ = limit(params_.fRate, 0, 10);
    octaves_ = limit(params_.fRange, 0, 10);
    lowest_ = limit(params_.fFreq, kLowestCorner, 1000);
  }

  void run(float* stereo, size_t frames) override { run_fastest<&Phaser::phase>(*this, stereo, frames); }

 private:
  static void phase(Phaser& fx, float* stereo, size_t frames) {
    in_runs(frames, kEffectRun, [&](size_t first, size_t count) {
      float* frame = stereo + 2 * first;
      fx.coefficients(count);
      const float* c = fx.coefficients_.data();
      if (fx.feedback_ != 0.0f)
        fx.stages_.run<true>(frame, c, count, fx.feedback_, fx.dry_, fx.wet_);
      else
        fx.stages_.run<false>(frame, c, count, fx.feedback_, fx.dry_, fx.wet_);
    });
  }

  // The all-pass coefficient (t - 1) / (t + 1), t = tan(pi * corner / rate),
  // of the next `frames` frames; that is tan(pi * corner / rate - pi / 4),
  // whose argument stays within -pi/4..pi/4 as the corner stays below half
  // the rate.
  void coefficients(size_t frames) {
    sweep_.next(sweep_values_.data(), frames, rate_hz_, rate_);
    const double highest = 0.45 * rate_;  // stay below half the rate
    const double to_angle = kTwoPi / 2 / rate_;
    for (size_t i = 0; i < frames; ++i) {
      const double corner = std::min(highest, lowest_ * static_cast<double>(fast_exp2(octaves_ * sweep_values_[i])));
      coefficients_[i] = fast_tan(static_cast<float>(corner * to_angle - kTwoPi / 8));
    }
  }

  Stages stages_;
  Sweep sweep_;
  std::array<double, kEffectRun> sweep_values_{};
  std::array<float, kEffectRun> coefficients_{};
  float dry_ = 0, wet_ = 0, feedback_ = 0, rate_hz_ = 0, octaves_ = 0, lowest_ = 100;
};

}  // namespace

std::unique_ptr<Effect> make_phaser(int rate) { return std::make_unique<Phaser>(rate); }

}  // namespace quillo
