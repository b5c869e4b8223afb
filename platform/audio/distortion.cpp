// Distortion: the driven signal, plus a share of the last clipped value, goes
// through the soft clip x / (1 + |x|), which stays within -1..1.

#include "platform/audio/cpu_dispatch.hpp"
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
    if (frames == 0) return;
    if (feedback_ != 0.0f)
      run_fastest<&Distortion::clip_fed_back>(*this, stereo, frames);
    else
      run_fastest<&Distortion::clip_apart>(*this, stereo, frames);
  }

 private:
  // The soft clip, and the output of input `in` clipped to `clipped`, of a
  // sample (V = float) or of a stereo frame.
  template <class V>
  static V soft_clip(V driven) {
    return driven / (1.0f + magnitudes(driven));
  }
  template <class V>
  V output(V in, V clipped) const {
    return volume_ * (in * dry_ + clipped * wet_);
  }

  static void clip_fed_back(Distortion& fx, float* stereo, size_t frames) {
    Stereo last = fx.last_;
    for (size_t i = 0; i < frames; ++i) {
      const Stereo in = load_stereo(stereo + 2 * i);
      last = soft_clip(in * fx.drive_ + last * fx.feedback_);
      store_stereo(stereo + 2 * i, fx.output(in, last));
    }
    fx.last_ = last;
  }

  // Without feedback the samples do not wait on each other: one loop over
  // them all, which vectorises.
  static void clip_apart(Distortion& fx, float* stereo, size_t frames) {
    fx.last_ = soft_clip(load_stereo(stereo + 2 * (frames - 1)) * fx.drive_);
    for (size_t k = 0; k < 2 * frames; ++k) stereo[k] = fx.output(stereo[k], soft_clip(stereo[k] * fx.drive_));
  }

  Stereo last_{};  // the last clipped value of each side
  float drive_ = 0, dry_ = 0, wet_ = 0, feedback_ = 0, volume_ = 0;
};

}  // namespace

std::unique_ptr<Effect> make_distortion(int rate) { return std::make_unique<Distortion>(rate); }

}  // namespace quillo
