// Phaser: six first-order all-pass stages per side, their corner frequency
// swept by a sine on a log scale from fFreq up fRange octaves; the chain's
// output is fed back into its input and mixed with the dry sound.

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/audio/dsp.hpp"
#include "platform/audio/effects.hpp"

namespace quillo {
namespace {

constexpr float kLowestCorner = 20.0f;  // Hz, below which a stage does nothing audible

struct Stages {
  std::array<float, 6> in{}, out{};
  float last = 0.0f;

  float run(float x, float coefficient) {
    for (size_t s = 0; s < in.size(); ++s) {
      float y = flush_denormal(coefficient * x + in[s] - coefficient * out[s]);
      in[s] = x;
      out[s] = y;
      x = y;
    }
    return x;
  }
};

class Phaser : public EffectOf<PhaserParams, EffectKind::phaser> {
 public:
  explicit Phaser(int rate) : EffectOf(rate) { update(); }

  void reset() override {
    stages_[0] = stages_[1] = Stages{};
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

  void run(float* stereo, size_t frames) override {
    const double highest = 0.45 * rate_;  // stay below half the rate
    for (size_t i = 0; i < frames; ++i) {
      double corner = std::min(highest, lowest_ * std::exp2(octaves_ * sweep_.next(rate_hz_, rate_)));
      double t = std::tan(kTwoPi / 2 * corner / rate_);
      float coefficient = static_cast<float>((t - 1) / (t + 1));
      for (size_t side = 0; side < 2; ++side) {
        float& v = stereo[2 * i + side];
        Stages& st = stages_[side];
        st.last = st.run(v + st.last * feedback_, coefficient);
        v = v * dry_ + st.last * wet_;
      }
    }
  }

 private:
  std::array<Stages, 2> stages_;
  Sweep sweep_;
  float dry_ = 0, wet_ = 0, feedback_ = 0, rate_hz_ = 0, octaves_ = 0, lowest_ = 100;
};

}  // namespace

std::unique_ptr<Effect> make_phaser(int rate) { return std::make_unique<Phaser>(rate); }

}  // namespace quillo
