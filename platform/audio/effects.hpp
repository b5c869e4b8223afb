#pragma once
// The effect processors the mixer runs on a channel's stereo frames, at the
// channel's own rate, before its playback rate is applied.

#include <cstddef>
#include <memory>
#include <variant>
#include <vector>

#include "platform/audio/effect_params.hpp"

namespace quillo {

class Effect {
 public:
  virtual ~Effect() = default;
  virtual EffectKind kind() const = 0;
  virtual EffectParams parameters() const = 0;
  // False, changing nothing, when `params` is a record of another kind.
  virtual bool set_parameters(const EffectParams& params) = 0;
  // Processes interleaved stereo frames in place.
  virtual void process(float* stereo, size_t frames) = 0;
  // Forgets the sound still held in delay lines and filters.
  virtual void reset() = 0;
};

// A new effect with its record's start values, for a channel of `rate`.
std::unique_ptr<Effect> make_effect(EffectKind kind, int rate);

// The common part of the five effects: their record and the channel choice
// of lChannel. A kind supplies `update` (derive coefficients from params_)
// and `run` (process every frame).
template <class P, EffectKind K>
class EffectOf : public Effect {
 public:
  explicit EffectOf(int rate) : rate_(rate) {}

  EffectKind kind() const override { return K; }
  EffectParams parameters() const override { return params_; }
  bool set_parameters(const EffectParams& params) override {
    const P* p = std::get_if<P>(&params);
    if (!p) return false;
    params_ = *p;
    update();
    return true;
  }

  void process(float* stereo, size_t frames) override {
    const int mask = params_.lChannel & 3;
    if (mask == 3) return run(stereo, frames);
    if (mask == 0) return;
    // One side only: run on both, then put the other side back.
    const size_t keep = mask == 1 ? 1 : 0;
    kept_.resize(frames);
    for (size_t i = 0; i < frames; ++i) kept_[i] = stereo[2 * i + keep];
    run(stereo, frames);
    for (size_t i = 0; i < frames; ++i) stereo[2 * i + keep] = kept_[i];
  }

 protected:
  virtual void update() = 0;
  virtual void run(float* stereo, size_t frames) = 0;

  P params_;
  int rate_;

 private:
  std::vector<float> kept_;
};

// The five kinds (one file each).
std::unique_ptr<Effect> make_freeverb(int rate);
std::unique_ptr<Effect> make_echo(int rate);
std::unique_ptr<Effect> make_chorus(int rate);
std::unique_ptr<Effect> make_distortion(int rate);
std::unique_ptr<Effect> make_phaser(int rate);

}  // namespace quillo
