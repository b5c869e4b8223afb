// Distortion: the driven signal, plus a share of the last clipped value, goes
// through the soft clip x / (1 + |x|), which stays within -1..1.

#include <cmath>

#include "platform/audio/dsp.hpp"
#include "platform/audio/effects.hpp"

namespace quillo {
namespace {

class Distortion : public EffectOf<DistortionParams, EffectKind::distortion> {
 public:
  explicit Distortion(int rate) : EffectOf(rate) { update(); }

  void reset() override { last_[0] = last_[1] = 0.0f; }

 protected:
  void update() override {
    drive_ = limit(params_.fDrive, 0, 5);
    dry_ = limit(params_.fDryMix, -5, 5);
    wet_ = limit(params_.fWetMix, -5, 5);
    feedback_ = limit(params_.fFeedback, -1, 1);
    volume_ = limit(params_.fVolume, 0, 2);
  }

  void run(float* stereo, size_t frames) override {
    for (size_t i = 0; i < 2 * frames; ++i) {
      float& last = last_[i % 2];
      float driven = stereo[i] * drive_ + last * feedback_;
      last = driven / (1.0f + std::fabs(driven));
      stereo[i] = volume_ * (stereo[i] * dry_ + last * wet_);
    }
  }

 private:
  float last_[2] = {0.0f, 0.0f};
  float drive_ = 0, dry_ = 0, wet_ = 0, feedback_ = 0, volume_ = 0;
};

}  // namespace

std::unique_ptr<Effect> make_distortion(int rate) { return std::make_unique<Distortion>(rate); }

}  // namespace quillo
