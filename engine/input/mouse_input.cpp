#include "engine/input/mouse_input.hpp"

namespace quillo {

void replayclicks(Mainvars& m) { m.hoverpending = false; }

}  // namespace quillo
