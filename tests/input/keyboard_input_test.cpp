/*
 * Sends key and character events to a game in play and checks who receives them: a running text
 * entry, the console, a video, the menu or the plain key table. The order of these receivers is
 * the main subject, above all for Esc, which does something different in each situation. The key
 * table, the menu flags and the entry all live in m, which tests set up directly instead of
 * playing their way there. Nothing ticks here, so counters that normally advance with time are set
 * by hand.
 */
#include "engine/input/keyboard_input.hpp"

#include <gtest/gtest.h>

#include "engine/video/video_screen.hpp"
#include "platform/video/fake_video_player.hpp"
#include "platform/window/virtual_keys.hpp"
#include "tests/script/recording_hooks.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillo {
namespace {

struct KeyboardTest : ::testing::Test {
  KeyboardTest() {
    // Esc opens a menu only in play and with the room fully faded in; with other values most of
    // the Esc checks would see nothing happen.
    m.gamestate = GameState::ingame;
    m.fadestate = FadeState::voll;
    m.savefolder = folder.path().string();
  }

  // Down and up, with the characters a window would type for it.
  void tap(int key) {
    // The character arrives between down and up, and only for the three keys listed; arrows, Home
    // and End send none.
    keydown(m, s, key);
    if (key == vk::back || key == vk::return_key || key == vk::escape)
      keypress(m, s, static_cast<unsigned char>(key));
    keyup(m, key);
  }

  TempFolder folder;
  Mainvars m;
  RecordingHooks hooks;
  Services& s = hooks.services;
};

// --- the text entry ---

// Plays `events` into the entry: '<' '>' '^' '$' are the left, right, Home
// and End keys, '#' Backspace, '!' Return, '~' Esc; anything else is typed.
void play(KeyboardTest& t, std::string_view events) {
  for (char e : events) {
    switch (e) {
      case '<': t.tap(vk::left); break;
      case '>': t.tap(vk::right); break;
      case '^': t.tap(vk::home); break;
      case '$': t.tap(vk::end); break;
      case '#': t.tap(vk::back); break;
      case '!': t.tap(vk::return_key); break;
      case '~': t.tap(vk::escape); break;
      // Plain characters come without a key press, so typing them leaves the key table alone.
      default: keypress(t.m, t.s, static_cast<unsigned char>(e));
    }
  }
}

// Variable 5, "answer", holds `text`; an entry of at most `maxchar`
// characters edits it from `cursor`, "old" being the text to put back.
void startentry(Mainvars& m, const char* text, int maxchar, int cursor) {
  // Variable and entry are both replaced whole, so nothing of the previous case, such as an ended
  // entry, carries over.
  m.gameints[5] = Rgameint{};
  m.gameints[5].name = "answer";
  m.gameints[5].isstring = true;
  m.gameints[5].text = text;
  m.entertext = Entertextstuff{};
  m.entertext.active = true;
  m.entertext.maxchar = maxchar;
  m.entertext.giveover = 5;
  m.entertext.cursorpos = cursor;
  m.entertext.backup = "old";
}

// The entry takes at most 4 characters here. In the first case two Lefts move the cursor from 3 to
// 1, and x goes in there, giving "axbc" with the cursor at 2. In the second, one Left puts it at 2
// and Backspace removes the b before it. At position 0 Backspace has nothing to remove.
TEST_F(KeyboardTest, TextEntryEditsItsVariable) {
  const struct {
    const char* text;
    int cursor;
    const char* events;
    const char* result;
    int cursorafter;
    bool active;
  } cases[] = {
      {"abc", 3, "<<x", "axbc", 2, true},
      {"abc", 3, "<#", "ac", 1, true},
      {"abc", 3, "^#", "abc", 0, true},
      {"abc", 3, "xyz", "abcx", 4, true},       // at most maxchar characters
      {"ab", 2, "([{)]}", "ab", 2, true},       // characters the entry refuses
      {"ab", 0, "$>>", "ab", 2, true},          // End, then right stops at the end
      {"ab", 2, "<<<", "ab", 0, true},          // left stops at 0
      {"ab", 2, "c!d", "abc", 3, false},        // Return keeps the text; then typing goes nowhere
      {"ab", 2, "c~", "old", 3, false},         // Esc puts the text from before back
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.events);
    startentry(m, c.text, 4, c.cursor);
    play(*this, c.events);
    EXPECT_EQ(m.gameints[5].text, c.result);
    EXPECT_EQ(m.entertext.cursorpos, c.cursorafter);
    EXPECT_EQ(m.entertext.active, c.active);
    // Esc belongs to the entry while it runs and must not open the menu as well.
    EXPECT_FALSE(m.menuopen);
  }
}

// A script may shorten the variable while the entry runs: the cursor is
// kept inside the text before the next edit.
TEST_F(KeyboardTest, TextEntryCursorFollowsAVariableTheScriptChanged) {
  // The cursor still says 6 when the text is down to two characters. It is pulled back to 2 first,
  // so x is added at the end and the cursor lands on 3. With an empty text it stays at 0 for
  // Backspace and Right.
  startentry(m, "abcdef", 10, 6);
  m.gameints[5].text = "ab";
  play(*this, "x");
  EXPECT_EQ(m.gameints[5].text, "abx");
  EXPECT_EQ(m.entertext.cursorpos, 3);
  m.gameints[5].text = "";
  play(*this, "#>");
  EXPECT_EQ(m.entertext.cursorpos, 0);
  m.entertext.giveover = 3001;  // no such variable: the keys change nothing
  play(*this, "x<#");
  EXPECT_EQ(m.gameints[5].text, "");
}

// --- the key table ---

TEST_F(KeyboardTest, AHeldKeyIsPressedOnceUntilReleased) {
  keydown(m, s, 'A');
  EXPECT_EQ(m.keys['A'].pressed, 1);
  EXPECT_EQ(m.keys['A'].held, 1);
  EXPECT_EQ(m.keys['A'].count, 10);
  m.keys['A'].pressed = 0;  // as the tick's counters leave it
  m.keys['A'].count = 3;
  keydown(m, s, 'A');  // autorepeat
  keydown(m, s, 'A');
  EXPECT_EQ(m.keys['A'].pressed, 0);
  EXPECT_EQ(m.keys['A'].count, 3);
  keyup(m, 'A');
  EXPECT_EQ(m.keys['A'].held, 0);
  keydown(m, s, 'A');
  EXPECT_EQ(m.keys['A'].pressed, 1);
  EXPECT_EQ(m.keys['A'].count, 10);
}

// The same keys that work in play do nothing in another game state, Esc included.
TEST_F(KeyboardTest, NothingOutsidePlay) {
  m.gamestate = GameState::loadingdone;
  keydown(m, s, 'A');
  keypress(m, s, 'a');
  tap(vk::escape);
  EXPECT_EQ(m.keys['A'].pressed, 0);
  EXPECT_FALSE(m.menuopen);
}

// --- the developer's keys ---

TEST_F(KeyboardTest, DeveloperModeNeedsTheKeyHeldOverAHundredTicks) {
  keydown(m, s, vk::oem_5);
  EXPECT_TRUE(m.devkeyheld);
  // The ticks are set by hand, right at the limit: 100 is not enough, 101 is. The decision falls
  // when the key is released, which also clears the counter.
  m.devkeyticks = 100;
  keyup(m, vk::oem_5);
  EXPECT_FALSE(m.devmode);
  EXPECT_FALSE(m.devkeyheld);
  keydown(m, s, vk::oem_5);
  m.devkeyticks = 101;
  keyup(m, vk::oem_5);
  EXPECT_TRUE(m.devmode);
  EXPECT_EQ(m.devkeyticks, 0);
  EXPECT_EQ(m.keys[vk::oem_5].pressed, 0);  // the developer key never enters the table
  // The same key opens the console once developer mode is on.
  tap(vk::oem_5);
  EXPECT_TRUE(m.konsole.active);
}

TEST_F(KeyboardTest, SpeedKeysStepBetweenOneAndThree) {
  tap(vk::numpad_plus);
  EXPECT_EQ(m.gamespeed, 1.0);  // only in developer mode
  m.devmode = true;
  // Twenty-five taps are more than the range needs, so the speed must stop at its limit. The
  // comparison allows a small error because the steps add up in floating point.
  for (int n = 0; n < 25; ++n) tap(vk::numpad_plus);
  EXPECT_NEAR(m.gamespeed, 3.0, 1e-9);
  for (int n = 0; n < 25; ++n) tap(vk::numpad_minus);
  EXPECT_NEAR(m.gamespeed, 1.0, 1e-9);
}

// N turns the page only while gameinfomore says there is another one, and picking a different kind
// starts again at page 1.
TEST_F(KeyboardTest, ViewerAndPauseKeys) {
  tap(vk::f11);
  EXPECT_FALSE(m.showgameinfo);
  m.devmode = true;
  tap(vk::f11);
  EXPECT_TRUE(m.showgameinfo);
  tap('3');
  EXPECT_EQ(m.gameinfokind, 3);
  tap('N');
  EXPECT_EQ(m.gameinfopage, 1);  // no more pages
  m.gameinfomore = true;
  tap('N');
  EXPECT_EQ(m.gameinfopage, 2);
  tap('2');
  EXPECT_EQ(m.gameinfokind, 2);
  EXPECT_EQ(m.gameinfopage, 1);
  tap(vk::pause);
  EXPECT_TRUE(m.paused);
  tap(vk::pause);
  EXPECT_FALSE(m.paused);
}

// --- Esc ---

TEST_F(KeyboardTest, EscapeActsByPriority) {
  // Each value is one result of a single Esc. The checks below compare the whole state with it, so
  // an effect that also triggers a second one fails.
  enum class Effect { consoleclosed, cutscenesskipped, menuopened, menuclosing, boxclosed, entryundone, nothing };
  const struct {
    const char* what;
    void (*setup)(Mainvars&);
    Effect effect;
  } cases[] = {
      {"console open", [](Mainvars& m) { m.konsole.active = true, m.cutmode.incutscene = true; },
       Effect::consoleclosed},
      {"text entry",
       [](Mainvars& m) {
         m.entertext.active = true;
         m.entertext.giveover = 1;
         m.entertext.backup = "b";
       },
       Effect::entryundone},
      {"cutscene", [](Mainvars& m) { m.cutmode.incutscene = true; }, Effect::cutscenesskipped},
      {"plain play", [](Mainvars&) {}, Effect::menuopened},
      {"dialogue offering rows", [](Mainvars& m) { m.textmode.intextscene = true, m.textmode.phase = 2; },
       Effect::menuopened},
      {"dialogue answering", [](Mainvars& m) { m.textmode.intextscene = true, m.textmode.phase = 3; },
       Effect::nothing},
      {"room fading", [](Mainvars& m) { m.fadestate = FadeState::fadein; }, Effect::nothing},
      {"menu disabled", [](Mainvars& m) { m.menuenabled = false; }, Effect::nothing},
      {"menu open", [](Mainvars& m) { m.menuopen = true, m.menufadein = true; }, Effect::menuclosing},
      {"box asking", [](Mainvars& m) { m.menuopen = true, m.menufadein = true, m.menuconfirm = true; },
       Effect::boxclosed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The state starts fresh for each case, but the mixer belongs to the hooks and lives on, so
    // its pause has to be lifted separately.
    m = Mainvars{};
    m.gamestate = GameState::ingame;
    m.fadestate = FadeState::voll;
    m.savefolder = folder.path().string();
    m.roomchars[1].instance = "hero";
    // Speech and wait start above zero so that a skipped cutscene, which clears both, can be told
    // from the other cases.
    m.roomchars[1].speaktime = 40;
    m.cutwait = 30;
    s.mixer.resume_output();
    c.setup(m);
    const bool menuwasopen = m.menuopen;
    // An open menu has the sound paused; without this the closing case could not show that Esc
    // resumes it.
    if (menuwasopen) s.mixer.pause_output();
    tap(vk::escape);
    EXPECT_EQ(!m.konsole.active && m.mousevisible, true);
    EXPECT_EQ(m.cutmode.jumpover, c.effect == Effect::cutscenesskipped);
    EXPECT_EQ(m.roomchars[1].speaktime == 0, c.effect == Effect::cutscenesskipped);
    EXPECT_EQ(m.cutwait == 0, c.effect == Effect::cutscenesskipped);
    // After the box closes the menu is still open and faded in, just as if newly opened, and the
    // sound stays paused. A closing menu has menufadein cleared.
    EXPECT_EQ(m.menuopen && m.menufadein, c.effect == Effect::menuopened || c.effect == Effect::boxclosed);
    EXPECT_EQ(m.menuconfirm, false);
    EXPECT_EQ(s.mixer.output_paused(), c.effect == Effect::menuopened || c.effect == Effect::boxclosed);
    if (c.effect == Effect::entryundone) {
      EXPECT_EQ(m.gameints[1].text, "b");
    }
    // The key table takes Esc unless the console or the entry had it.
    const bool tabled = c.effect != Effect::consoleclosed && c.effect != Effect::entryundone;
    EXPECT_EQ(m.keys[vk::escape].pressed, tabled ? 1 : 0);
  }
}

TEST_F(KeyboardTest, EscapeEndsAVideoAndAMovieWait) {
  m.videotime = 80;
  m.moviewaiting = true;
  tap(vk::escape);
  EXPECT_EQ(m.videotime, 0);
  // The cast relies on the hooks supplying the fake player; the count shows that it was stopped
  // exactly once.
  EXPECT_EQ(static_cast<FakeVideoPlayer&>(*s.video.player).stops(), 1);
  EXPECT_FALSE(m.moviewaiting);
}

TEST_F(KeyboardTest, EscapeOpensAndClosesTheGamesMenuRoom) {
  m.menuisroom = true;
  m.menuroomname = "options";
  m.menufadeticks = 25;
  m.rooms[4].name = "options";
  m.rooms[5].name = "map";
  tap(vk::escape);
  // take() empties the record as well, so each check sees only the statements of the Esc before
  // it. 25 ticks times 20 give the 500.
  EXPECT_EQ(hooks.take(), (std::vector<std::string>{"coinreturn ()", "subroom (options;500)"}));
  EXPECT_TRUE(m.menuroomopen);
  m.subroom = 4;
  m.subroomshown = true;
  tap(vk::escape);
  EXPECT_EQ(hooks.take(), std::vector<std::string>{"return()"});
  EXPECT_FALSE(m.menuroomopen);
  // Esc in a subroom that is not the menu only returns from it; the menu needs another Esc.
  m.subroom = 5;  // another subroom is closed first
  tap(vk::escape);
  EXPECT_EQ(hooks.take(), std::vector<std::string>{"return()"});
  EXPECT_FALSE(m.menuroomopen);
  EXPECT_FALSE(m.menuopen);
}

TEST_F(KeyboardTest, AMenuRoomNameThatWouldEndTheStatementIsRefused) {
  m.menuisroom = true;
  // Put into "subroom (...)", this name would close the bracket and start a statement of its own.
  // It is refused before anything is run, so not even the coinreturn is recorded.
  m.menuroomname = "x);quit(";
  tap(vk::escape);
  EXPECT_TRUE(hooks.statements().empty());
  EXPECT_FALSE(m.menuroomopen);
}

}  // namespace
}  // namespace quillo
