// Distortion: the driven signal, plus a share of the last clipped value, goes
// through the soft clip x / (1 + |x|), which stays within -1..1.

#include "platform/audio/dsp.hpp"
#include "platform/audio/effects.hpp"

namespace quillo {
namespace {

class Distortion : public EffectOf<DistortionParams, EffectKind::distortion> {
 public:
  explicit Distortion(int rate) : EffectOf(rate) { update(); }

  void reset() override { last_ = Stereo{}; }

 protected:
  void update() override {
    drive_ = limit(params_.fDrive, 0, 5);
    dry_ = limit(params_.fDryMix, -5, 5);
    wet_ = limit(params_.fWetMix, -5, 5);
    feedback_ = limit(params_.fFeedback, -1, 1);
    volume_ = limit(params_.fVolume, 0, 2);
  }

  void run(float* stereo, size_t frames) override {
    if (feedback_ != 0.0f)
      clip<true>(stereo, frames);
    else
      clip<false>(stereo, frames);
  }

 private:
  // Without `feedback` (its factor is 0) the term is left out, which frees
  // the frames from waiting on each other.
  template <bool feedback>
  void clip(float* stereo, size_t frames) {
    Stereo last = last_;
    for (size_t i = 0; i < frames; ++i) {
      const Stereo in = load_stereo(stereo + 2 * i);
      const Stereo driven = feedback ? in * drive_ + last * feedback_ : in * drive_;
      last = driven / (1.0f + magnitudes(driven));
      store_stereo(stereo + 2 * i, volume_ * (in * dry_ + last * wet_));
    }
    last_ = last;
  }

  Stereo last_{};  // the last clipped value of each side
  float drive_ = 0, dry_ = 0, wet_ = 0, feedback_ = 0, volume_ = 0;
};

}  // namespace

std::unique_ptr<Effect> make_distortion(int rate) { return std::make_unique<Distortion>(rate); }

}  // namespace quillo
