// Chorus: each side is mixed with a copy of itself delayed by a length that a
// sine sweeps between fMinSweep and fMaxSweep.

#include <algorithm>
#include <array>

#include "platform/audio/cpu_dispatch.hpp"
#include "platform/audio/dsp.hpp"
#include "platform/audio/effects.hpp"

namespace quillo {
namespace {

constexpr float kLongestSweep = 6000.0f;  // milliseconds

class Chorus : public EffectOf<ChorusParams, EffectKind::chorus> {
 public:
  explicit Chorus(int rate) : EffectOf(rate) { update(); }

  void reset() override {
    line_.clear();
    sweep_.reset();
  }

 protected:
  void update() override {
    double per_ms = rate_ / 1000.0;
    // At least one sample of delay, so the line is read before it is written.
    shortest_ = std::max(1.0, limit(params_.fMinSweep, 0, kLongestSweep) * per_ms);
    longest_ = std::max(shortest_, limit(params_.fMaxSweep, 0, kLongestSweep) * per_ms);
    line_.reserve(static_cast<size_t>(longest_) + 1);
    rate_hz_ = limit(params_.fRate, 0, 1000);
    dry_ = limit(params_.fDryMix, -2, 2);
    wet_ = limit(params_.fWetMix, -2, 2);
    feedback_ = limit(params_.fFeedback, -1, 1);
  }

  void run(float* stereo, size_t frames) override { run_fastest<&Chorus::sweep>(*this, stereo, frames); }

 private:
  static void sweep(Chorus& fx, float* stereo, size_t frames) {
    in_runs(frames, kEffectRun, [&](size_t first, size_t count) {
      float* frame = stereo + 2 * first;
      fx.sweep_.next(fx.delays_.data(), count, fx.rate_hz_, fx.rate_);
      // Local copies stay in registers: the frames could alias the members.
      const double shortest = fx.shortest_, spread = fx.longest_ - fx.shortest_;
      const float feedback = fx.feedback_, dry = fx.dry_, wet = fx.wet_;
      for (size_t i = 0; i < count; ++i) {
        const Stereo in = load_stereo(frame + 2 * i);
        const Stereo delayed = fx.line_.tap(shortest + spread * fx.delays_[i]);
        fx.line_.push(flush_denormals(in + delayed * feedback));
        store_stereo(frame + 2 * i, in * dry + delayed * wet);
      }
    });
  }

  DelayLine line_;
  Sweep sweep_;
  std::array<double, kEffectRun> delays_{};  // the sweep's values of a run
  double shortest_ = 1, longest_ = 1;
  float rate_hz_ = 0, dry_ = 0, wet_ = 0, feedback_ = 0;
};

}  // namespace

std::unique_ptr<Effect> make_chorus(int rate) { return std::make_unique<Chorus>(rate); }

}  // namespace quillo
