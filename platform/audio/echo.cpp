// Echo: each side repeats through a delay line whose output is fed back
// (in stereo mode into the other side's line, so echoes cross over).

#include "platform/audio/cpu_dispatch.hpp"
#include "platform/audio/dsp.hpp"
#include "platform/audio/effects.hpp"

namespace quillo {
namespace {

constexpr float kLongestDelay = 6.0f;  // seconds

class Echo : public EffectOf<EchoParams, EffectKind::echo> {
 public:
  explicit Echo(int rate) : EffectOf(rate) { update(); }

  void reset() override {
    line_.clear();
  }

 protected:
  void update() override {
    float seconds = limit(params_.fDelay, 0, kLongestDelay);
    delay_ = static_cast<size_t>(seconds * static_cast<float>(rate_));
    if (delay_ == 0) delay_ = 1;
    line_.reserve(delay_);
    dry_ = limit(params_.fDryMix, -2, 2);
    wet_ = limit(params_.fWetMix, -2, 2);
    feedback_ = limit(params_.fFeedback, -1, 1);
  }

  void run(float* stereo, size_t frames) override { run_fastest<&Echo::repeat>(*this, stereo, frames); }

 private:
  static void repeat(Echo& fx, float* stereo, size_t frames) {
    // Local copies stay in registers: the frames could alias the members.
    const bool crossed = fx.params_.bStereo;
    const size_t delay = fx.delay_;
    const float feedback = fx.feedback_, dry = fx.dry_, wet = fx.wet_;
    for (size_t i = 0; i < frames; ++i) {
      const Stereo in = load_stereo(stereo + 2 * i);
      const Stereo echo = fx.line_.at(delay);
      const Stereo back = crossed ? Stereo{echo[1], echo[0]} : echo;
      fx.line_.push(flush_denormals(in + back * feedback));
      store_stereo(stereo + 2 * i, in * dry + echo * wet);
    }
  }

  DelayLine line_;
  size_t delay_ = 1;
  float dry_ = 0, wet_ = 0, feedback_ = 0;
};

}  // namespace

std::unique_ptr<Effect> make_echo(int rate) { return std::make_unique<Echo>(rate); }

}  // namespace quillo
