#include "engine/shell/shell.hpp"

namespace quillo {

double nowdays(const Shell& shell) {
  constexpr double ms_per_day = 86400000.0;
  return shell.milliseconds ? static_cast<double>(shell.milliseconds()) / ms_per_day : 0;
}

}  // namespace quillo
