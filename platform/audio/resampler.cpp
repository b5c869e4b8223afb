#include "platform/audio/resampler.hpp"

#include <algorithm>
#include <cmath>

namespace quillo {

void Resampler::reset() {
  input_.clear();
  at_ = skip_ = open_ = 0;
  fraction_ = 0.0;
  input_ended_ = false;
}

size_t Resampler::process(float* out, size_t frames, double step) {
  for (size_t i = 0; i < frames; ++i) {
    bool has_next = at_ + 1 < held();
    if (at_ >= held() || (!has_next && !input_ended_)) return i;
    const float* a = &input_[2 * at_];
    float part = static_cast<float>(fraction_);
    for (size_t c = 0; c < 2; ++c) {
      float next = has_next ? a[2 + c] : 0.0f;
      out[2 * i + c] = a[c] + (next - a[c]) * part;
    }
    fraction_ += step;
    double whole = std::floor(fraction_);
    fraction_ -= whole;
    at_ += static_cast<size_t>(whole);
  }
  return frames;
}

float* Resampler::input_space(size_t frames) {
  // Keep frame at_ and what follows; a step of more than one frame may have
  // moved at_ past the held input, and those frames are skipped on arrival.
  if (at_ < held()) {
    input_.erase(input_.begin(), input_.begin() + static_cast<std::ptrdiff_t>(2 * at_));
  } else {
    skip_ += at_ - held();
    input_.clear();
  }
  at_ = 0;
  open_ = frames;
  input_.resize(input_.size() + 2 * frames);
  return input_.data() + input_.size() - 2 * frames;
}

void Resampler::commit(size_t frames, bool ended) {
  frames = std::min(frames, open_);
  size_t start = held() - open_;
  size_t dropped = std::min(skip_, frames);
  skip_ -= dropped;
  auto first = input_.begin() + static_cast<std::ptrdiff_t>(2 * start);
  std::copy(first + static_cast<std::ptrdiff_t>(2 * dropped),
            first + static_cast<std::ptrdiff_t>(2 * frames), first);
  input_.resize(2 * (start + frames - dropped));
  open_ = 0;
  input_ended_ = ended;
}

}  // namespace quillo
