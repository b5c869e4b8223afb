/*
 * Steps the fades of the menu, subroom, coin and dialogue box tick by tick and checks the alpha
 * values and the moment each one closes. The subroom and the coin close through script commands,
 * which are replaced here by hooks that record them. A fade moves a position up or down between 0
 * and its length in ticks, and the alphas follow from that position.
 */
#include "engine/world/overlay_fades.hpp"

#include <gtest/gtest.h>

#include "tests/support/command_hooks.hpp"
#include "tests/support/test_services.hpp"

namespace quillo {
namespace {

struct Fades {
  Mainvars m;
  TestServices ts;
  CommandHooks hooks{ts.commands};
  std::vector<std::string> closes;
  Fades() {
    // The hook also clears the shown flag, as the real command would, so later ticks see the
    // overlay as closed. It captures this, so a Fades must stay where it was built.
    for (Command c : {Command::realreturn, Command::realcoinreturn})
      hooks.set(c, [this](Mainvars& v, Services&, const Statement& st) {
        closes.push_back(st.text);
        (st.text == "realreturn" ? v.subroomshown : v.coinshown) = false;
        return Flow::next;
      });
  }
  void ticks(int n) {
    for (int k = 0; k < n; ++k) overlayfades(m, ts.services);
  }
};

// Made unsigned before the shift: an alpha of 128 or more makes the colour negative, and a signed
// shift would carry the sign along.
uint32_t alphaof(int32_t colour) { return static_cast<uint32_t>(colour) >> 24; }

TEST(OverlayFades, AMenuFadeOf25TicksAtStep10) {
  Fades f;
  f.m.menuopen = f.m.menufadein = true;
  f.m.menufadeticks = 25;
  f.ticks(10);
  EXPECT_EQ(f.m.menufadepos, 10);
  // 255 * 10 / 25 = 102. The box is at 34 here, so it does not keep the 136 to 255 ratio to the
  // frame that it has without a fade.
  EXPECT_EQ(alphaof(f.m.menuframealpha), 102u);
  EXPECT_EQ(alphaof(f.m.menuboxalpha), 34u);
  EXPECT_EQ(f.m.menutextalpha, 102);
}

TEST(OverlayFades, AMenuWithoutFadeShowsAtOnceAndItsFadeOutClosesIt) {
  // No length may be used as a divisor when it is 0, and a negative one must not give a negative
  // alpha.
  for (int ticks : {0, -40}) {
    Fades f;
    f.m.menuopen = f.m.menufadein = true;
    f.m.menufadeticks = ticks;
    f.ticks(1);
    EXPECT_EQ(static_cast<uint32_t>(f.m.menuframealpha), 0xFF000000u) << ticks;
    EXPECT_EQ(static_cast<uint32_t>(f.m.menuboxalpha), 0x88000000u) << ticks;
    EXPECT_EQ(f.m.menutextalpha, 255) << ticks;
    f.m.menufadein = false;
    f.ticks(1);
    EXPECT_FALSE(f.m.menuopen) << ticks;
  }
}

// A negative fade length (negative milliseconds in a script) is none: the
// subroom shows at full alpha, not invisible over the game.
TEST(OverlayFades, ASubroomWithoutFadeShowsAtFullAlphaAndClosesAtOnce) {
  for (int ticks : {0, -5}) {
    Fades f;
    f.m.subroomshown = f.m.subroomfadein = true;
    f.m.subroomfadeticks = ticks;
    f.ticks(1);
    EXPECT_EQ(f.m.subroomalpha, 255) << ticks;
    EXPECT_EQ(f.m.subroomcolor, 0xFFFFFFFFu) << ticks;
    f.m.subroomfadein = false;
    f.ticks(1);
    EXPECT_EQ(f.closes, std::vector<std::string>{"realreturn"}) << ticks;
  }
}

TEST(OverlayFades, TheCoinFadesInAndOutBeforeItCloses) {
  Fades f;
  f.m.coinshown = f.m.coinfadein = true;
  f.m.coinfadeticks = 4;
  f.ticks(2);
  // 255 * 2 / 4 = 127.5, rounded up; the same value is the top byte of coincolor.
  EXPECT_EQ(f.m.coinalpha, 128);
  EXPECT_EQ(f.m.coincolor, 0x80FFFFFFu);
  f.m.coinfadein = false;
  // The way out starts from the position reached, 2, not from the full 4. The coin is invisible
  // for one tick before the next one closes it.
  f.ticks(2);
  EXPECT_EQ(f.m.coinalpha, 0);
  EXPECT_TRUE(f.closes.empty());
  f.ticks(1);
  EXPECT_EQ(f.closes, std::vector<std::string>{"realcoinreturn"});
}

TEST(OverlayFades, AClosingDialogueEndsWhenItsBoxHasFaded) {
  Fades f;
  f.m.textmode.intextscene = true;
  f.m.textscenefadeticks = 2;
  f.m.textscenefadein = true;
  f.ticks(2);
  EXPECT_EQ(f.m.textscenefadealpha, 255);
  EXPECT_EQ(f.m.textscenefadecolor, 0xFF000000u);
  f.m.textscenefadein = false;
  f.m.textsceneclosing = true;
  // Here the scene ends on the very tick the position reaches 0, with no extra tick as for the
  // coin.
  f.ticks(1);
  EXPECT_TRUE(f.m.textmode.intextscene);
  f.ticks(1);
  EXPECT_FALSE(f.m.textmode.intextscene);
  EXPECT_FALSE(f.m.textsceneclosing);
}

}  // namespace
}  // namespace quillo
