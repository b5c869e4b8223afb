#include "engine/world/overlay_fades.hpp"

#include <algorithm>

#include "common/numbers.hpp"
#include "engine/script/dispatch.hpp"

namespace quillo {

namespace {

constexpr uint32_t white = 0xFFFFFF;

// A fade length as a count of ticks: a negative one (negative milliseconds
// in a script, or in the game's settings) is none.
int fadelength(int32_t ticks) { return std::max(ticks, 0); }

// The position one tick on: up to the length while fading in, else down
// to 0.
void stepfade(bool fadein, int32_t& pos, int ticks) {
  if (fadein && pos < ticks) ++pos;
  if (!fadein && pos > 0) --pos;
}

// The alpha of a fade position; 255 without a fade.
uint8_t fadealpha(int pos, int ticks) {
  if (ticks == 0) return 255;
  return static_cast<uint8_t>(std::clamp(roundint(255.0 / ticks * pos), 0, 255));
}

uint32_t withalpha(uint32_t alpha, uint32_t colour) { return alpha << 24 | (colour & 0xFFFFFF); }

// A window that closes through a statement once faded out.
struct Overlayfade {
  bool fadein;
  int32_t& pos;
  int32_t ticks;
  bool shown;
  const char* closeline;
  uint32_t& colour;
  uint8_t& alpha;
};

void overlayfade(Mainvars& m, Services& s, const Overlayfade& f) {
  const int ticks = fadelength(f.ticks);
  if (!f.fadein && f.pos < 1 && f.shown)
    runscriptline(m, s, f.closeline);
  else
    stepfade(f.fadein, f.pos, ticks);
  f.alpha = fadealpha(f.pos, ticks);
  f.colour = withalpha(f.alpha, white);
}

void menufade(Mainvars& m) {
  const int ticks = fadelength(m.menufadeticks);
  if (!m.menufadein && m.menufadepos < 1 && m.menuopen)
    m.menuopen = false;
  else
    stepfade(m.menufadein, m.menufadepos, ticks);
  const uint8_t a = fadealpha(m.menufadepos, ticks);
  m.menutextalpha = a;
  m.menuframealpha = static_cast<int32_t>(withalpha(a, 0));
  m.menuboxalpha = static_cast<int32_t>(ticks == 0 ? 0x88000000u : withalpha(a / 3, 0));
}

void dialoguefade(Mainvars& m) {
  if (!m.textmode.intextscene) return;
  const int ticks = fadelength(m.textscenefadeticks);
  stepfade(m.textscenefadein, m.textscenefadepos, ticks);
  if (m.textscenefadepos == 0 && m.textsceneclosing) {
    m.textmode.intextscene = false;
    m.textsceneclosing = false;
  }
  m.textscenefadealpha = fadealpha(m.textscenefadepos, ticks);
  m.textscenefadecolor = withalpha(m.textscenefadealpha, 0);
}

}  // namespace

void overlayfades(Mainvars& m, Services& s) {
  overlayfade(m, s, {m.subroomfadein, m.subroomfadepos, m.subroomfadeticks, m.subroomshown, "realreturn",
                     m.subroomcolor, m.subroomalpha});
  overlayfade(m, s, {m.coinfadein, m.coinfadepos, m.coinfadeticks, m.coinshown, "realcoinreturn", m.coincolor,
                     m.coinalpha});
  menufade(m);
  dialoguefade(m);
}

}  // namespace quillo
