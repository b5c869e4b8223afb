// Echo: each side repeats through a delay line whose output is fed back
// (in stereo mode into the other side's line, so echoes cross over).

#include "platform/audio/dsp.hpp"
#include "platform/audio/effects.hpp"

namespace quillo {
namespace {

constexpr float kLongestDelay = 6.0f;  // seconds

class Echo : public EffectOf<EchoParams, EffectKind::echo> {
 public:
  explicit Echo(int rate) : EffectOf(rate) { update(); }

  void reset() override {
    left_.clear();
    right_.clear();
  }

 protected:
  void update() override {
    float seconds = limit(params_.fDelay, 0, kLongestDelay);
    delay_ = static_cast<size_t>(seconds * static_cast<float>(rate_));
    if (delay_ == 0) delay_ = 1;
    left_.reserve(delay_);
    right_.reserve(delay_);
    dry_ = limit(params_.fDryMix, -2, 2);
    wet_ = limit(params_.fWetMix, -2, 2);
    feedback_ = limit(params_.fFeedback, -1, 1);
  }

  void run(float* stereo, size_t frames) override {
    for (size_t i = 0; i < frames; ++i) {
      float& l = stereo[2 * i];
      float& r = stereo[2 * i + 1];
      float echo_l = left_.at(delay_);
      float echo_r = right_.at(delay_);
      float back_l = params_.bStereo ? echo_r : echo_l;
      float back_r = params_.bStereo ? echo_l : echo_r;
      left_.push(flush_denormal(l + back_l * feedback_));
      right_.push(flush_denormal(r + back_r * feedback_));
      l = l * dry_ + echo_l * wet_;
      r = r * dry_ + echo_r * wet_;
    }
  }

 private:
  DelayLine left_, right_;
  size_t delay_ = 1;
  float dry_ = 0, wet_ = 0, feedback_ = 0;
};

}  // namespace

std::unique_ptr<Effect> make_echo(int rate) { return std::make_unique<Echo>(rate); }

}  // namespace quillo
