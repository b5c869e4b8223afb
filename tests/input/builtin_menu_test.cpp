/*
 * Drives the built-in menu from the outside: keys, characters and mouse clicks go in, and the
 * tests look at the menu state, the sound pause, the files in the saves folder and the statements
 * handed to the script. The fixture holds one game whose state m is shared by the menu code and
 * the checks. A test normally calls open(), then click() or type(), and reads the result from m or
 * from saves.ini. Fades advance only when a test calls overlayfades itself, so the states between
 * two ticks can be checked.
 */
#include "engine/input/builtin_menu.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/files.hpp"
#include "common/text.hpp"
#include "engine/input/keyboard_input.hpp"
#include "engine/render/bitmap_text.hpp"
#include "engine/script/saved_games.hpp"
#include "engine/state/console.hpp"
#include "engine/world/overlay_fades.hpp"
#include "platform/window/virtual_keys.hpp"
#include "tests/render/menu_layout.hpp"
#include "tests/script/recording_hooks.hpp"
#include "tests/script/save_game_fixture.hpp"

namespace quillo {
namespace {

namespace fs = std::filesystem;

// The list index is one below the slot number: names[1] is "save2", the name of slot 2.
// m.savenames is indexed by the slot number itself.
std::vector<std::string> defaultnames() {
  std::vector<std::string> names;
  for (int k = 1; k <= 10; ++k) names.push_back("save" + std::to_string(k));
  return names;
}

// A game in play with the menu of menu_layout.hpp.
struct MenuTest : ::testing::Test {
  // The game has to be running and fully faded in before Esc opens the menu. The text speed of 3
  // is the starting point the speed test counts from, and the saves folder is made here because
  // tests write saves.ini straight into it.
  MenuTest() {
    makegame(m, folder);
    play(m);
    m.textmode.intextscene = false;
    m.textspeed = 3;
    m.gamestate = GameState::ingame;
    m.fadestate = FadeState::voll;
    laymenu(m);
    fs::create_directories(saves());
  }

  fs::path saves() const { return folder.path() / "saves"; }
  // A missing or unreadable file reads as an empty list, so a comparison with the expected names
  // fails normally instead of throwing.
  std::vector<std::string> savesini() const { return read_lines(saves() / "saves.ini").value_or(std::vector<std::string>{}); }

  // The key is released again so that a later Esc counts as a new press and not as autorepeat. A
  // failed ASSERT here leaves only this helper; the calling test runs on.
  void open() {
    keydown(m, s, vk::escape);
    keyup(m, vk::escape);
    ASSERT_TRUE(m.menuopen);
  }
  // Moves the mouse to game pixel (x, y) and clicks there.
  bool click(int x, int y) {
    m.mousepos = {x, y};
    // The hover runs first, so the item under the new position is already stored in m when
    // menuclick acts.
    menuhover(m);
    return menuclick(m, s);
  }
  // Sends characters only, without key presses. The cast keeps codes above 127, such as \xE9, from
  // turning negative where char is signed.
  void type(std::string_view text) {
    for (char c : text) keypress(m, s, static_cast<unsigned char>(c));
  }

  // The folder is declared first and so destroyed last, and hooks must stand before s, which is
  // bound to a member of it.
  TempFolder folder;
  Mainvars m;
  RecordingHooks hooks;
  Services& s = hooks.services;
};

// The points sit on both sides of the item edges. Slot 1 starts at (211, 91), so x 210 and y 90
// miss, and rows are 21 pixels apart, which puts (232, 112) in slot 2. The point (300, 360) finds
// "textonoff" only while menutextonoff is set.
TEST_F(MenuTest, HoverFindsTheItemUnderTheMouse) {
  const struct {
    int x, y;
    bool textonoff;
    const char* item;
  } cases[] = {
      {211, 91, false, "slot1"},   {349, 299, false, "slot10"}, {232, 112, false, "slot2"},
      {210, 91, false, ""},        {211, 90, false, ""},        {211, 300, false, ""},
      {380, 111, false, "load"},   {380, 140, false, ""},       {419, 160, false, "save"},
      {420, 160, false, ""},       {371, 211, false, "new"},    {370, 211, false, ""},
      {400, 279, false, "quit"},   {300, 330, false, "textspeed"}, {211, 346, false, "textspeed"},
      {300, 360, false, ""},       {300, 360, true, "textonoff"},  {429, 371, true, "textonoff"},
  };
  open();
  for (const auto& c : cases) {
    m.menutextonoff = c.textonoff;
    m.mousepos = {c.x, c.y};
    menuhover(m);
    EXPECT_EQ(m.menuitem, c.item) << c.x << "," << c.y;
  }
}

// The box reaches from 320 - tw/2 - 10 to 330 + tw/2 and from y 240 to 263, edges included, and is
// split at x 320: 319 is "yes", 320 is "no". The item that raised the question must stay in
// menuitem while the mouse moves over the box, hence the check on "quit" at each point.
TEST_F(MenuTest, TheReallyBoxHasItsTwoHalves) {
  const int tw = m.menuconfirmwidth;
  const struct {
    int x, y;
    const char* item;
  } cases[] = {
      {320 - tw / 2 - 10, 240, "yes"}, {320, 263, "no"},          {319, 250, "yes"},
      {tw / 2 + 330, 240, "no"},       {tw / 2 + 331, 240, ""},    {300, 239, ""},
      {300, 264, ""},                  {320 - tw / 2 - 11, 250, ""},
  };
  open();
  m.menuconfirm = true;
  m.menuitem = "quit";
  for (const auto& c : cases) {
    m.mousepos = {c.x, c.y};
    menuhover(m);
    EXPECT_EQ(m.menuconfirmitem, c.item) << c.x << "," << c.y;
    EXPECT_EQ(m.menuitem, "quit");
  }
}

// An empty line in the file is a name, while a slot past the end of the file gets its default.
// With three lines, slot 2 stays empty and slot 4 becomes "save4". The second Esc lifts the sound
// pause as soon as the fade-out starts.
TEST_F(MenuTest, OpeningReadsTheSlotNamesAndPausesTheSound) {
  write_lines(saves() / "saves.ini", {"alpha", "", "gamma"});
  open();
  EXPECT_TRUE(m.menufadein);
  EXPECT_EQ(m.menufadepos, 0);
  EXPECT_TRUE(s.mixer.output_paused());
  EXPECT_EQ(m.savenames[1], "alpha");
  EXPECT_EQ(m.savenames[2], "");  // a name emptied by the player stays empty
  EXPECT_EQ(m.savenames[3], "gamma");
  EXPECT_EQ(m.savenames[4], "save4");
  EXPECT_EQ(m.savenames[10], "save10");
  keydown(m, s, vk::escape);
  EXPECT_FALSE(m.menufadein);
  EXPECT_FALSE(s.mixer.output_paused());
}

// Esc opens the menu fading in; Esc again fades it out, and the end of the
// fade-out closes it.
TEST_F(MenuTest, EscFadesTheMenuInAndOutAndItClosesAtTheEnd) {
  // Five ticks make steps of 255 / 5 = 51, so the first fade-out tick leaves 204 and the fifth
  // leaves 0. The menu is still open at 0; the tick after that closes it, and the last open()
  // shows that it can then be opened again.
  m.menufadeticks = 5;
  open();
  for (int tick = 0; tick < 5; ++tick) overlayfades(m, s);
  EXPECT_EQ(m.menutextalpha, 255);
  EXPECT_EQ(static_cast<uint32_t>(m.menuframealpha), 0xFF000000u);
  EXPECT_EQ(static_cast<uint32_t>(m.menuboxalpha), 0x55000000u);
  keydown(m, s, vk::escape);
  keyup(m, vk::escape);
  overlayfades(m, s);
  EXPECT_TRUE(m.menuopen);
  EXPECT_EQ(m.menutextalpha, 204);
  for (int tick = 0; tick < 4; ++tick) overlayfades(m, s);
  EXPECT_TRUE(m.menuopen);
  EXPECT_EQ(m.menutextalpha, 0);
  overlayfades(m, s);
  EXPECT_FALSE(m.menuopen);
  open();
}

// The result has ten names whatever the file holds: no file gives the defaults, twelve lines are
// cut after the tenth, and a single line is filled up from "save2" on.
TEST_F(MenuTest, SavesIniMissingShortOrLong) {
  EXPECT_EQ(readsavenames(saves()), defaultnames());
  std::vector<std::string> lines = defaultnames();
  lines[0] = "first";
  lines.push_back("eleventh");
  lines.push_back("twelfth");
  write_lines(saves() / "saves.ini", lines);
  std::vector<std::string> read = readsavenames(saves());
  EXPECT_EQ(read.size(), 10u);
  EXPECT_EQ(read.front(), "first");
  EXPECT_EQ(read.back(), "save10");
  write_lines(saves() / "saves.ini", {"only"});
  read = readsavenames(saves());
  EXPECT_EQ(read.front(), "only");
  EXPECT_EQ(read[1], "save2");
  EXPECT_EQ(read.size(), 10u);
}

TEST_F(MenuTest, TypingRenamesTheSelectedSlot) {
  open();
  EXPECT_TRUE(click(211, 91 + 21 * 2));  // slot 3
  EXPECT_EQ(m.saveslot, 3);
  // Six backspaces for the five letters of "save3": the extra one finds an empty name and changes
  // nothing.
  type("\x08\x08\x08\x08\x08\x08");
  EXPECT_EQ(m.savenames[3], "");
  type("My garden, 2nd!");
  EXPECT_EQ(m.savenames[3], "My garden 2nd");  // punctuation is not taken
  // The name has 13 characters here. The accent is dropped, the space and the "t" bring it to 15,
  // and the rest is refused.
  type("\xE9 tree house");
  EXPECT_EQ(m.savenames[3], "My garden 2nd t");  // nor accents; 15 at most
  type("\x08");
  EXPECT_EQ(m.savenames[3], "My garden 2nd ");
  EXPECT_TRUE(click(211, 91 + 21 * 9));
  EXPECT_EQ(m.saveslot, 10);
}

TEST_F(MenuTest, SaveWritesTheSlotAndTheNames) {
  open();
  click(211, 91 + 21);  // slot 2
  type("\x08\x08\x08\x08\x08" "Garden");
  EXPECT_TRUE(click(380, 160));  // SAVE
  EXPECT_FALSE(m.menuopen);
  EXPECT_FALSE(s.mixer.output_paused());
  // The slot number is padded to three digits in the file name.
  EXPECT_TRUE(fs::exists(saves() / "save.002"));
  std::vector<std::string> names = defaultnames();
  names[1] = "Garden";
  EXPECT_EQ(savesini(), names);
}

// With no file to load there is no fade, yet the click still writes the names, so saves.ini exists
// afterwards with the defaults.
TEST_F(MenuTest, LoadOfAnEmptySlotOnlyClosesTheMenu) {
  open();
  EXPECT_TRUE(click(380, 111));  // LOAD slot 1: no file
  EXPECT_FALSE(m.menuopen);
  EXPECT_FALSE(s.mixer.output_paused());
  EXPECT_EQ(m.fadestate, FadeState::voll);
  EXPECT_EQ(savesini(), defaultnames());
}

// LOAD while the room is shown: one fade-out, then the restart point and
// the slot over it.
TEST_F(MenuTest, LoadAppliesTheRestartPointThenTheSlotOnceTheScreenIsBlack) {
  // Both files have to exist before the click: the restart point, logged as slot 99, and slot 2,
  // which saveslot makes the selected one.
  savegame(m, s, restartslot);
  m.saveslot = 2;
  savegame(m, s, 2);
  open();
  EXPECT_TRUE(click(380, 111));
  EXPECT_FALSE(m.menuopen);
  EXPECT_EQ(m.fadestate, FadeState::fadeout);
  EXPECT_EQ(m.pendingcommand, deferredload);
  // The click only starts the fade and leaves a pending command. The test sets the black screen by
  // hand and makes the deferred call itself; -1 names no slot, and the log shows slot 99 and then
  // slot 2.
  m.fadestate = FadeState::leer;
  const size_t before = m.konsole.liste.size();
  loadgame(m, s, -1);
  const std::vector<std::string> loaded(m.konsole.liste.begin() + static_cast<std::ptrdiff_t>(before),
                                        m.konsole.liste.end());
  EXPECT_EQ(loaded, (std::vector<std::string>{engineconsoleline("Saveslot 99 loaded."),
                                              engineconsoleline("Saveslot 2 loaded.")}));
}

TEST_F(MenuTest, NewAsksFirstThenRestarts) {
  open();
  EXPECT_TRUE(click(380, 220));  // NEW
  EXPECT_TRUE(m.menuconfirm);
  EXPECT_TRUE(m.menuopen);
  // The false result means that the menu did not keep the click for itself, unlike the click on
  // NEW above.
  EXPECT_FALSE(click(300, 250));  // yes; the click goes on into the game
  EXPECT_FALSE(m.menuconfirm);
  EXPECT_FALSE(m.menuopen);
  EXPECT_FALSE(s.mixer.output_paused());
  EXPECT_EQ(hooks.statements(), std::vector<std::string>{"restart()"});
  EXPECT_EQ(savesini(), defaultnames());
}

TEST_F(MenuTest, QuitAsksFirstThenClosesTheWindow) {
  open();
  click(380, 260);  // QUIT
  ASSERT_TRUE(m.menuconfirm);
  type("n");
  EXPECT_FALSE(m.menuconfirm);
  click(380, 260);
  // Sent as a character, not as a key press, so the box gets it and the menu behind stays open.
  keypress(m, s, 27);  // Esc closes only the box
  EXPECT_FALSE(m.menuconfirm);
  EXPECT_TRUE(m.menuopen);
  click(380, 260);
  EXPECT_FALSE(click(330, 250));  // no
  EXPECT_FALSE(m.menuconfirm);
  EXPECT_FALSE(m.closerequested);
  click(380, 260);
  // The letter z counts as yes; the German layout has it where the US layout has y.
  type("z");
  EXPECT_TRUE(m.closerequested);
  EXPECT_TRUE(m.menuopen);  // open while the window closes
  EXPECT_EQ(savesini(), defaultnames());
}

TEST_F(MenuTest, SwitchesCycleTheTextSpeedAndToggleTheText) {
  // Without this flag the hover finds nothing at y 360, and the last click would do nothing.
  m.menutextonoff = true;
  open();
  std::vector<int> speeds;
  for (int n = 0; n < 4; ++n) {
    click(300, 330);
    speeds.push_back(m.textspeed);
  }
  // From 3 the speed steps down to 2, wraps to 4 and goes on down.
  EXPECT_EQ(speeds, (std::vector<int>{2, 4, 3, 2}));
  EXPECT_TRUE(m.textenabled == false);
  click(300, 360);
  EXPECT_TRUE(m.textenabled);
}

TEST_F(MenuTest, AFailedNamesWriteRaises) {
  open();
  fs::remove_all(saves());
  // A folder named saves.ini cannot be opened for writing as a file, while the saves folder around
  // it exists, so it is the names that fail.
  fs::create_directories(folder.path() / "saves" / "saves.ini");  // a folder in the file's place
  EXPECT_THROW(click(380, 160), std::runtime_error);
}

}  // namespace
}  // namespace quillo
