// The classic room reverb: per side eight parallel damped comb filters into
// four all-pass filters in series, the right side's filters a little longer
// for a wide stereo image. Filter lengths are tuned for 44100 Hz and scaled
// to the channel's rate.
//
// The filters run on runs of frames no longer than the shortest filter, so
// within a run every sample a filter reads was written before the run, and
// its reads and writes are plain loops over the run.

#include <algorithm>
#include <array>

#include "platform/audio/cpu_dispatch.hpp"
#include "platform/audio/dsp.hpp"
#include "platform/audio/effects.hpp"

namespace quillo {
namespace {

constexpr std::array<int, 8> kCombLengths = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> kAllPassLengths = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;
constexpr float kInputGain = 0.015f;
constexpr size_t kCombs = kCombLengths.size();

// A filter's delay: samples are written one after another and read
// `length` samples later, so the samples of a run are read, and written, in
// one piece. When the room ahead runs out, the last `length` samples move
// back to the start.
class SlidingDelay {
 public:
  void resize(size_t length) {
    length_ = length;
    samples_.assign(length + kRoom, 0.0f);
    at_ = length;
  }
  void clear() { resize(length_); }
  size_t length() const { return length_; }

  // Where the next `frames` samples (at most kEffectRun) are written; they
  // are read from `length` samples before.
  float* next(size_t frames) {
    if (at_ + frames > samples_.size()) {
      std::copy(samples_.begin() + static_cast<std::ptrdiff_t>(at_ - length_),
                samples_.begin() + static_cast<std::ptrdiff_t>(at_), samples_.begin());
      at_ = length_;
    }
    return samples_.data() + at_;
  }
  void pass(size_t frames) { at_ += frames; }

 private:
  static constexpr size_t kRoom = 4 * kEffectRun;
  std::vector<float> samples_;
  size_t length_ = 1, at_ = 1;
};

struct Side {
  std::array<SlidingDelay, kCombs> combs;
  std::array<float, kCombs> stores{};  // each comb's damping filter
  std::array<SlidingDelay, 4> allpasses;

  void resize(double scale, int spread) {
    for (size_t c = 0; c < kCombs; ++c) combs[c].resize(scaled(kCombLengths[c] + spread, scale));
    for (size_t i = 0; i < allpasses.size(); ++i)
      allpasses[i].resize(scaled(kAllPassLengths[i] + spread, scale));
    stores = {};
  }
  void clear() {
    for (auto& c : combs) c.clear();
    for (auto& a : allpasses) a.clear();
    stores = {};
  }
  size_t shortest_delay() const {
    size_t shortest = allpasses.back().length();
    for (const auto& c : combs) shortest = std::min(shortest, c.length());
    return shortest;
  }

  // Passes `frames` frames of `out` (at most shortest_delay()) through the
  // all-pass filters in series, a vector of frames at a time.
  template <class Lanes>
  void diffuse(float* out, size_t frames) {
    std::array<float*, 4> written;
    for (size_t a = 0; a < allpasses.size(); ++a) written[a] = allpasses[a].next(frames);
    in_blocks<lanes_of<Lanes>>(frames, [&](size_t first, size_t n) {
      Lanes x = load_lanes<Lanes>(out + first, n);
      for (size_t a = 0; a < allpasses.size(); ++a) {
        const Lanes delayed = load_lanes<Lanes>(written[a] - allpasses[a].length() + first, n);
        store_lanes(written[a] + first, flush_denormals(x + delayed * 0.5f), n);
        x = delayed - x;
      }
      store_lanes(out + first, x, n);
    });
    for (auto& a : allpasses) a.pass(frames);
  }

  static size_t scaled(int length, double scale) {
    size_t n = static_cast<size_t>(length * scale);
    return n > 0 ? n : 1;
  }
};

constexpr size_t kSides = 2;
using Sides = std::array<Side, kSides>;

// The combs of both sides for `frames` frames of `in` (at most either
// side's shortest_delay()), their sums into out[side].
//
// The combs run side by side, a vector lane each, frame after frame, in
// groups of as many as a vector has lanes; the two sides' filters are
// worked on together, so the processor overlaps their chains of dependent
// operations. The delays are read and written a block of as many frames at
// a time, a vector of frames for each comb, and the block is transposed
// between the two. The damping filters are flushed of tiny values once a
// block, off that chain: a value flushed at the start of eight frames cannot
// decay into the denormal range before their end.
template <class Lanes>
void run_combs(Sides& sides, const float* in, const std::array<float*, kSides>& out, size_t frames,
               float feedback, float damp) {
  constexpr size_t kLanes = lanes_of<Lanes>, kGroups = kCombs / kLanes;
  static_assert(kGroups * kLanes == kCombs, "whole groups of combs");
  const float undamped = 1.0f - damp;
  std::array<std::array<float*, kCombs>, kSides> written;
  Lanes store[kSides][kGroups];
  for (size_t side = 0; side < kSides; ++side) {
    for (size_t c = 0; c < kCombs; ++c) written[side][c] = sides[side].combs[c].next(frames);
    for (size_t g = 0; g < kGroups; ++g) store[side][g] = load_lanes<Lanes>(&sides[side].stores[g * kLanes], kLanes);
  }
  in_blocks<kLanes>(frames, [&](size_t first, size_t n) {
    // For each group a row of frames for each comb, then a row of combs for each frame.
    Lanes rows[kSides][kGroups][kLanes];
    for (size_t side = 0; side < kSides; ++side) {
      Lanes sum{};
      for (size_t g = 0; g < kGroups; ++g) {
        for (size_t j = 0; j < kLanes; ++j) {
          const size_t c = g * kLanes + j;
          rows[side][g][j] = load_lanes<Lanes>(written[side][c] - sides[side].combs[c].length() + first, n);
          sum = c == 0 ? rows[side][g][j] : sum + rows[side][g][j];
        }
        transpose(rows[side][g]);
      }
      store_lanes(out[side] + first, sum, n);
    }
    for (size_t i = 0; i < n; ++i) {
      for (size_t side = 0; side < kSides; ++side) {
        for (size_t g = 0; g < kGroups; ++g) {
          store[side][g] = rows[side][g][i] * undamped + store[side][g] * damp;
          rows[side][g][i] = flush_denormals(in[first + i] + store[side][g] * feedback);
        }
      }
    }
    for (size_t side = 0; side < kSides; ++side) {
      for (size_t g = 0; g < kGroups; ++g) {
        store[side][g] = flush_denormals(store[side][g]);
        transpose(rows[side][g]);
        for (size_t j = 0; j < kLanes; ++j) store_lanes(written[side][g * kLanes + j] + first, rows[side][g][j], n);
      }
    }
  });
  for (size_t side = 0; side < kSides; ++side) {
    for (auto& c : sides[side].combs) c.pass(frames);
    for (size_t g = 0; g < kGroups; ++g) store_lanes(&sides[side].stores[g * kLanes], store[side][g], kLanes);
  }
}

using Run = std::array<float, kEffectRun>;

class Freeverb : public EffectOf<FreeverbParams, EffectKind::freeverb> {
 public:
  explicit Freeverb(int rate) : EffectOf(rate) {
    double scale = static_cast<double>(rate) / 44100.0;
    sides_[0].resize(scale, 0);
    sides_[1].resize(scale, kStereoSpread);
    // Whole blocks of eight frames (and so of four) where the delays allow.
    const size_t shortest = std::min(sides_[0].shortest_delay(), sides_[1].shortest_delay());
    longest_run_ = std::min(kEffectRun, shortest > 8 ? shortest / 8 * 8 : shortest);
    update();
  }

  void reset() override {
    for (auto& side : sides_) side.clear();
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
    run_fastest<&Freeverb::reverb<Float8>, &Freeverb::reverb<Float4>>(*this, stereo, frames);
  }

 private:
  template <class Lanes>
  static void reverb(Freeverb& fx, float* stereo, size_t frames) {
    in_runs(frames, fx.longest_run_, [&](size_t first, size_t count) {
      float* frame = stereo + 2 * first;
      for (size_t i = 0; i < count; ++i) fx.in_[i] = (frame[2 * i] + frame[2 * i + 1]) * fx.gain_;
      run_combs<Lanes>(fx.sides_, fx.in_.data(), {fx.out_l_.data(), fx.out_r_.data()}, count, fx.feedback_,
                       fx.damp_);
      fx.sides_[0].template diffuse<Lanes>(fx.out_l_.data(), count);
      fx.sides_[1].template diffuse<Lanes>(fx.out_r_.data(), count);
      for (size_t i = 0; i < count; ++i) {
        float& l = frame[2 * i];
        float& r = frame[2 * i + 1];
        l = l * fx.dry_ + fx.out_l_[i] * fx.wet_same_ + fx.out_r_[i] * fx.wet_cross_;
        r = r * fx.dry_ + fx.out_r_[i] * fx.wet_same_ + fx.out_l_[i] * fx.wet_cross_;
      }
    });
  }

  Sides sides_;  // left, right
  size_t longest_run_ = 1;
  Run in_{}, out_l_{}, out_r_{};
  float feedback_ = 0, damp_ = 0, gain_ = 0, wet_same_ = 0, wet_cross_ = 0, dry_ = 0;
};

}  // namespace

std::unique_ptr<Effect> make_freeverb(int rate) { return std::make_unique<Freeverb>(rate); }

}  // namespace quillo
