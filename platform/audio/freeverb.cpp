// The classic room reverb: per side eight parallel damped comb filters into
// four all-pass filters in series, the right side's filters a little longer
// for a wide stereo image. Filter lengths are tuned for 44100 Hz and scaled
// to the channel's rate.
//
// The filters run on runs of frames no longer than the shortest all-pass
// filter, so within a run every sample an all-pass filter reads was written
// before the run, and its reads and writes are plain loops over the run.

#include <algorithm>
#include <array>
#include <bit>

#include "platform/audio/dsp.hpp"
#include "platform/audio/effects.hpp"

namespace quillo {
namespace {

constexpr std::array<int, 8> kCombLengths = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> kAllPassLengths = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;
constexpr float kInputGain = 0.015f;
constexpr size_t kCombs = kCombLengths.size();

// An all-pass filter's delay: a ring whose next `frames` samples are read,
// then overwritten, and passed.
class Ring {
 public:
  void resize(size_t n) { samples_.assign(n, 0.0f), at_ = 0; }
  void clear() { resize(samples_.size()); }
  size_t size() const { return samples_.size(); }

  // Calls f(samples, first, count) over the next `frames` samples (at most
  // the ring's size), in at most two runs.
  template <class F>
  void visit(size_t frames, F&& f) {
    const size_t head = std::min(frames, samples_.size() - at_);
    f(samples_.data() + at_, 0, head);
    if (head < frames) f(samples_.data(), head, frames - head);
  }
  void pass(size_t frames) { at_ = (at_ + frames) % samples_.size(); }

 private:
  std::vector<float> samples_;
  size_t at_ = 0;
};

struct Side {
  // The eight combs share one ring of rows, a lane for each comb: a row is
  // written each frame, and comb c reads its lane of the row written its
  // length before. So the combs' damping runs as vector operations, four
  // combs at a time.
  static constexpr size_t kGroups = kCombs / 4;
  using Row = std::array<Float4, kGroups>;
  static_assert(sizeof(Row) == kCombs * sizeof(float), "a comb's lane is read as a float");
  std::vector<Row> rows;
  size_t mask = 0, at = 0;  // `at`: the row written next
  std::array<size_t, kCombs> lengths{};
  Row stores{};  // each comb's damping filter
  std::array<Ring, 4> allpasses;

  void resize(double scale, int spread) {
    for (size_t c = 0; c < kCombs; ++c) lengths[c] = scaled(kCombLengths[c] + spread, scale);
    rows.assign(std::bit_ceil(*std::max_element(lengths.begin(), lengths.end()) + 1), Row{});
    mask = rows.size() - 1;
    for (size_t i = 0; i < allpasses.size(); ++i)
      allpasses[i].resize(scaled(kAllPassLengths[i] + spread, scale));
    stores = Row{};
  }
  void clear() {
    std::fill(rows.begin(), rows.end(), Row{});
    for (auto& a : allpasses) a.clear();
    stores = Row{};
  }
  size_t shortest_allpass() const { return allpasses.back().size(); }

  // The reverb of `frames` frames of `in` (at most shortest_allpass()) into `out`.
  void run(const float* in, float* out, size_t frames, float feedback, float damp) {
    const float undamped = 1.0f - damp;
    for (size_t done = 0; done < frames;) {
      // A stretch in which neither the written row nor a read one wraps.
      size_t count = std::min(frames - done, rows.size() - at);
      std::array<const float*, kCombs> reads;
      for (size_t c = 0; c < kCombs; ++c) {
        const size_t from = (at - lengths[c]) & mask;
        count = std::min(count, rows.size() - from);
        reads[c] = reinterpret_cast<const float*>(rows.data() + from) + c;
      }
      Row* row = rows.data() + at;
      Row store = stores;
      for (size_t i = 0; i < count; ++i) {
        std::array<float, kCombs> d;
        float sum = 0.0f;
        for (size_t c = 0; c < kCombs; ++c) {
          d[c] = reads[c][kCombs * i];
          sum += d[c];
        }
        out[done + i] = sum;
        for (size_t g = 0; g < kGroups; ++g) {
          const Float4 delayed = {d[4 * g], d[4 * g + 1], d[4 * g + 2], d[4 * g + 3]};
          store[g] = flush_denormals(delayed * undamped + store[g] * damp);
          row[i][g] = flush_denormals(in[done + i] + store[g] * feedback);
        }
      }
      stores = store;
      at = (at + count) & mask;
      done += count;
    }
    for (auto& a : allpasses) {
      a.visit(frames, [&](float* s, size_t first, size_t count) {
        float* x = out + first;
        for (size_t i = 0; i < count; ++i) {
          const float delayed = s[i];
          s[i] = flush_denormal(x[i] + delayed * 0.5f);
          x[i] = delayed - x[i];
        }
      });
      a.pass(frames);
    }
  }

  static size_t scaled(int length, double scale) {
    size_t n = static_cast<size_t>(length * scale);
    return n > 0 ? n : 1;
  }
};

using Run = std::array<float, kEffectRun>;

class Freeverb : public EffectOf<FreeverbParams, EffectKind::freeverb> {
 public:
  explicit Freeverb(int rate) : EffectOf(rate) {
    double scale = static_cast<double>(rate) / 44100.0;
    left_.resize(scale, 0);
    right_.resize(scale, kStereoSpread);
    longest_run_ = std::min({kEffectRun, left_.shortest_allpass(), right_.shortest_allpass()});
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
    in_runs(frames, longest_run_, [&](size_t first, size_t count) {
      float* frame = stereo + 2 * first;
      for (size_t i = 0; i < count; ++i) in_[i] = (frame[2 * i] + frame[2 * i + 1]) * gain_;
      left_.run(in_.data(), out_l_.data(), count, feedback_, damp_);
      right_.run(in_.data(), out_r_.data(), count, feedback_, damp_);
      for (size_t i = 0; i < count; ++i) {
        float& l = frame[2 * i];
        float& r = frame[2 * i + 1];
        l = l * dry_ + out_l_[i] * wet_same_ + out_r_[i] * wet_cross_;
        r = r * dry_ + out_r_[i] * wet_same_ + out_l_[i] * wet_cross_;
      }
    });
  }

 private:
  Side left_, right_;
  size_t longest_run_ = 1;
  Run in_{}, out_l_{}, out_r_{};
  float feedback_ = 0, damp_ = 0, gain_ = 0, wet_same_ = 0, wet_cross_ = 0, dry_ = 0;
};

}  // namespace

std::unique_ptr<Effect> make_freeverb(int rate) { return std::make_unique<Freeverb>(rate); }

}  // namespace quillo
