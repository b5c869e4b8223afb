/*
 * Derives stored display and mouse values from settings.
 */
#include "engine/state/interface_settings.hpp"

#include <algorithm>

#include "common/numbers.hpp"

namespace quillo {

void settaskbartransparency(OverlayVars& vars, int32_t percent) {
  // At 20 percent, 5100 / 100 gives 51 and alpha 204; 64 bits also hold 204 * 16777216, too large
  // for int32_t.
  const int64_t alpha = 255 - round_div(int64_t{std::clamp(percent, 0, 100)} * 255, 100);
  vars.barroomalpha = static_cast<uint8_t>(alpha);
  vars.taskbaralpha = alpha * 16777216;
}

void setrightclick(Mainvars& vars) {
  Rmouse& mouse = vars.mouse;
  mouse.rightclick = 2;
  if (!(vars.usecoin && vars.coinrightclick))
    for (int c = 2; c <= 9; ++c)
      if (!mouse.frame[c][1].empty()) mouse.rightclick = 1;
  // Tested last, to override the loop's 1.
  if (mouse.donothing) mouse.rightclick = 2;
}

}  // namespace quillo
