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
  // In runs no longer than the delay, so every frame a run reads was pushed
  // before it, and in pieces where the line does not wrap around: plain
  // loops over the frames, which vectorise.
  static void repeat(Echo& fx, float* stereo, size_t frames) {
    if (fx.params_.bStereo)
      repeat_sides<true>(fx, stereo, frames);
    else
      repeat_sides<false>(fx, stereo, frames);
  }

  template <bool crossed>
  static void repeat_sides(Echo& fx, float* stereo, size_t frames) {
    // Local copies stay in registers: the frames could alias the members.
    const float feedback = fx.feedback_, dry = fx.dry_, wet = fx.wet_;
    in_runs(frames, fx.delay_, [&](size_t first, size_t count) {
      fx.line_.visit(fx.delay_, count, [&](const float* echoes, float* pushed, size_t at, size_t n) {
        float* io = stereo + 2 * (first + at);
        for (size_t i = 0; i < n; ++i) {
          const float left = io[2 * i], right = io[2 * i + 1];
          const float echo_left = echoes[2 * i], echo_right = echoes[2 * i + 1];
          pushed[2 * i] = flush_denormals(left + (crossed ? echo_right : echo_left) * feedback);
          pushed[2 * i + 1] = flush_denormals(right + (crossed ? echo_left : echo_right) * feedback);
          io[2 * i] = left * dry + echo_left * wet;
          io[2 * i + 1] = right * dry + echo_right * wet;
        }
      });
    });
  }

  DelayLine line_;
  size_t delay_ = 1;
  float dry_ = 0, wet_ = 0, feedback_ = 0;
};

}  // namespace

std::unique_ptr<Effect> make_echo(int rate) { return std::make_unique<Echo>(rate); }

}  // namespace quillo
