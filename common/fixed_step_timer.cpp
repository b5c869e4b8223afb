/*
 * Banks elapsed time as fractional ticks and runs the whole ones.
 */
#include "common/fixed_step_timer.hpp"

#include <algorithm>

namespace quillo {

void FixedStepTimer::advance(double elapsed_ms) {
  if (!enabled_ || elapsed_ms <= 0) return;
  accumulator_ += std::min(elapsed_ms * speed_ / 1000.0, max_ticks_per_pass);
}

void FixedStepTimer::process(const std::function<void()>& tick) {
  while (enabled_ && accumulator_ >= 1) {
    // Taken before the tick runs, so a nested process call cannot spend the same unit again.
    accumulator_ -= 1;
    tick();
  }
}

}  // namespace quillo
