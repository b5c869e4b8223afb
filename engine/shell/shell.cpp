/*
 * Turns the state's millisecond clock into days, so 43200000 reads 0.5.
 */
#include "engine/shell/shell.hpp"

namespace quillo {

double nowdays(const Mainvars& vars) {
  constexpr double ms_per_day = 86400000.0;
  return static_cast<double>(vars.clock->milliseconds()) / ms_per_day;
}

}  // namespace quillo
