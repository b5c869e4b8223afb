#pragma once
// The fixed-step timer of the frame loop: elapsed time, scaled by the speed
// (ticks a second), fills an accumulator; each whole unit in it is one logic
// tick. It reads no clock: the loop (or a test) passes the milliseconds.

#include <functional>

namespace quillo {

class FixedStepTimer {
 public:
  static constexpr int frame_period_ms = 20;   // at most 50 frames a second
  static constexpr double max_ticks_per_pass = 8;

  // Ticks a second; a speed below 1 counts as 1.
  void setspeed(double speed) { speed_ = speed < 1 ? 1 : speed; }
  double speed() const { return speed_; }

  // While disabled, neither the accumulator nor the ticks move.
  void setenabled(bool enabled) { enabled_ = enabled; }
  bool enabled() const { return enabled_; }

  // One pass of the loop: adds elapsed_ms x speed / 1000, at most 8 ticks'
  // worth.
  void advance(double elapsed_ms);
  // Runs tick once for each whole unit in the accumulator, keeping the
  // fraction. A tick may call process again (the loader repaints from inside
  // a tick); the nested call takes units from the same accumulator.
  void process(const std::function<void()>& tick);
  // Empties the accumulator.
  void reset() { accumulator_ = 0; }

  double accumulator() const { return accumulator_; }

 private:
  double speed_ = 50;
  double accumulator_ = 0;
  bool enabled_ = true;
};

}  // namespace quillo
