// The classic room reverb: per side eight parallel damped comb filters into
// four all-pass filters in series, the right side's filters a little longer
// for a wide stereo image. Filter lengths are tuned for 44100 Hz and scaled
// to the channel's rate.

#include <array>

#include "platform/audio/dsp.hpp"
#include "platform/audio/effects.hpp"

namespace quillo {
namespace {

constexpr std::array<int, 8> kCombLengths = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> kAllPassLengths = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;
constexpr float kInputGain = 0.015f;

class Comb {
 public:
  void resize(size_t n) { buffer_.assign(n, 0.0f), at_ = 0, store_ = 0.0f; }
  void clear() { resize(buffer_.size()); }
  float run(float in, float feedback, float damp) {
    float out = buffer_[at_];
    store_ = flush_denormal(out * (1.0f - damp) + store_ * damp);
    buffer_[at_] = flush_denormal(in + store_ * feedback);
    at_ = at_ + 1 == buffer_.size() ? 0 : at_ + 1;
    return out;
  }

 private:
  std::vector<float> buffer_;
  size_t at_ = 0;
  float store_ = 0.0f;
};

class AllPass {
 public:
  void resize(size_t n) { buffer_.assign(n, 0.0f), at_ = 0; }
  void clear() { resize(buffer_.size()); }
  float run(float in) {
    float held = buffer_[at_];
    buffer_[at_] = flush_denormal(in + held * 0.5f);
    at_ = at_ + 1 == buffer_.size() ? 0 : at_ + 1;
    return held - in;
  }

 private:
  std::vector<float> buffer_;
  size_t at_ = 0;
};

struct Side {
  std::array<Comb, 8> combs;
  std::array<AllPass, 4> allpasses;

  void resize(double scale, int spread) {
    for (size_t i = 0; i < combs.size(); ++i)
      combs[i].resize(scaled(kCombLengths[i] + spread, scale));
    for (size_t i = 0; i < allpasses.size(); ++i)
      allpasses[i].resize(scaled(kAllPassLengths[i] + spread, scale));
  }
  void clear() {
    for (auto& c : combs) c.clear();
    for (auto& a : allpasses) a.clear();
  }
  float run(float in, float feedback, float damp) {
    float sum = 0.0f;
    for (auto& c : combs) sum += c.run(in, feedback, damp);
    for (auto& a : allpasses) sum = a.run(sum);
    return sum;
  }
  static size_t scaled(int length, double scale) {
    size_t n = static_cast<size_t>(length * scale);
    return n > 0 ? n : 1;
  }
};

class Freeverb : public EffectOf<FreeverbParams, EffectKind::freeverb> {
 public:
  explicit Freeverb(int rate) : EffectOf(rate) {
    double scale = static_cast<double>(rate) / 44100.0;
    left_.resize(scale, 0);
    right_.resize(scale, kStereoSpread);
    update();
  }

  void reset() override {
    left_.clear();
    right_.clear();
  }

 protected:
  void update() override {
    bool freeze = params_.lMode == 1;
    feedback_ = freeze ? 1.0f : limit(params_.fRoomSize, 0, 1) * 0.28f + 0.7f;
    damp_ = freeze ? 0.0f : limit(params_.fDamp, 0, 1) * 0.4f;
    gain_ = freeze ? 0.0f : kInputGain;
    float wet = limit(params_.fWetMix, 0, 3);
    float width = limit(params_.fWidth, 0, 1);
    wet_same_ = wet * (width / 2 + 0.5f);
    wet_cross_ = wet * ((1 - width) / 2);
    dry_ = limit(params_.fDryMix, 0, 1);
  }

  void run(float* stereo, size_t frames) override {
    for (size_t i = 0; i < frames; ++i) {
      float& l = stereo[2 * i];
      float& r = stereo[2 * i + 1];
      float in = (l + r) * gain_;
      float out_l = left_.run(in, feedback_, damp_);
      float out_r = right_.run(in, feedback_, damp_);
      l = l * dry_ + out_l * wet_same_ + out_r * wet_cross_;
      r = r * dry_ + out_r * wet_same_ + out_l * wet_cross_;
    }
  }

 private:
  Side left_, right_;
  float feedback_ = 0, damp_ = 0, gain_ = 0, wet_same_ = 0, wet_cross_ = 0, dry_ = 0;
};

}  // namespace

std::unique_ptr<Effect> make_freeverb(int rate) { return std::make_unique<Freeverb>(rate); }

}  // namespace quillo
