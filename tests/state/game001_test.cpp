/*
 * Builds the text of game.001 from a GameSource, reads it into a fresh state and checks where each
 * value lands, together with the console that reports problems. Three outcomes are kept apart: a
 * refused version returns false, a value or list beyond its limit is mostly cut down with a
 * console line, and a missing or unreadable line throws GameDataError with its line number. Sizes
 * that depend on the screen need setscreen before the read.
 */
#include <gtest/gtest.h>

#include "engine/state/console.hpp"
#include "engine/state/gamedata_layout.hpp"
#include "tests/support/game_fixture.hpp"

namespace quillo {
namespace {

// Reads game.001 of `game` into a state with a 640 x 480 screen.
bool read001(Mainvars& vars, const GameSource& game, int width = 640, int height = 480) {
  setscreen(vars, width, height);
  return readgame001(vars, join_lines(game001lines(game)));
}

std::string engine(std::string_view text) { return engineconsoleline(text); }

// Longer versions that begin with the accepted one pass too, and the opening line then still names
// the short form. A refusal leaves the console empty and only sets versionrefused, so a caller has
// to look at the return value or that flag.
TEST(Game001, OnlyVersionThreeSixIsAccepted) {
  const struct {
    std::string version;
    bool accepted;
  } cases[] = {{"3.6", true}, {"3.6.1", true}, {"3.60", true}, {"3.5", false}, {"", false}};
  for (const auto& c : cases) {
    Mainvars vars;
    GameSource game;
    game.version = c.version;
    EXPECT_EQ(read001(vars, game), c.accepted) << c.version;
    EXPECT_EQ(vars.versionrefused, !c.accepted) << c.version;
    if (c.accepted) {
      ASSERT_EQ(vars.konsole.liste.size(), 1u);
      EXPECT_EQ(vars.konsole.liste[0], engine("Game.dat opened.. Fileversion : 3.6."));
    } else {
      EXPECT_TRUE(vars.konsole.liste.empty()) << c.version;
    }
  }
  EXPECT_EQ(versionrefusedmessage,
            "This game was created with an older version of Quillo and cannot be run with this "
            "version of the engine. Please re-create the game with the latest version of Quillo.");
}

// The stale entries sit in high slots, 1000 and 10, so a reset that clears only the used part of a
// table would fail. A single console line remains because "old" is dropped before the opening line
// is added.
TEST(Game001, AcceptedVersionResetsConsoleItemsAndLanguages) {
  Mainvars vars;
  vars.konsole.active = true;
  vars.konsole.liste = {"old"};
  vars.konsole.zeile = "typed";
  vars.konsole.pos = 4;
  vars.items[1000].name = "stale";
  vars.origlang.speech = {"stale"};
  vars.langs[10].name = "stale";
  ASSERT_TRUE(read001(vars, GameSource{}));
  EXPECT_FALSE(vars.konsole.active);
  EXPECT_EQ(vars.konsole.liste.size(), 1u);
  EXPECT_EQ(vars.konsole.zeile, "");
  EXPECT_EQ(vars.konsole.pos, 0);
  EXPECT_EQ(vars.items[1000].name, "");
  EXPECT_TRUE(vars.origlang.speech.empty());
  EXPECT_EQ(vars.langs[10].name, "");
}

TEST(Game001, EverySettingLandsInItsVariable) {
  GameSource game;
  SettingsSource& s = game.settings;
  s.use_bgimage = true;
  s.bgimage = "RowBack";
  s.startcutscene = "Intro";
  s.mainscriptname = "MainLoop";
  s.anyroomname = "AnyRoom";
  s.fadestyle = 6;
  // The flags count from the left, beginning with F1, so this line has F1 to F6 and F11 on.
  s.flags = "11111100001";  // F5 is ignored, F7 off, F10 "0" sets autotaskbar
  s.actiontextoffset = 17;
  s.menuisroom = true;
  s.menuroomname = "MenuRoom";
  s.taskbaredge = 42;
  s.taskbarname = "Bar";
  s.taskbarmode = 2;
  s.taskbarhandle = "hide";
  s.cursormode = "2";
  s.usewheel = true;
  s.menufade = 30;
  s.textscenefade = 50;
  s.transparency = 50;
  s.menuframecolor = 0x112233;
  s.menuboxcolor = 0x445566;
  s.menutextcolor = 0x778899;
  s.offtextcolor = 0x0A0B0C;
  s.infotextcolor = 0x0D0E0F;
  s.textscenebg = 3;
  s.textsceneframe = 4;
  s.textsceneframecolor = 0x102030;
  s.textscenecolor = 0x405060;
  s.textscenehighlight = 0x708090;
  s.textscenetextcolor = 0xA0B0C0;
  s.textsceneitems = true;
  s.duckmusic = true;
  s.usecoin = true;
  s.coinrightclick = true;
  s.popupcoinname = "CoinRoom";
  s.popupcoinfade = 300;
  s.popupcoinoffy = 15;
  s.popupcoinoffx = 21;
  game.linkword = "mit";
  game.giveword = "an";
  game.nocommand = "nichts";

  Mainvars vars;
  ASSERT_TRUE(read001(vars, game));
  EXPECT_TRUE(vars.textmode.use_bgimage);
  // Names used for lookups are stored in lower case, such as "RowBack" as "rowback". popupcoinname
  // is an exception and keeps its capitals, as checked further down.
  EXPECT_EQ(vars.textmode.bgimage, "rowback");
  EXPECT_EQ(vars.startcutscene, "intro");
  EXPECT_EQ(vars.mainscriptname, "mainloop");
  EXPECT_EQ(vars.anyroomname, "anyroom");
  EXPECT_EQ(vars.fadestyle, 6);
  EXPECT_TRUE(vars.menutextonoff);
  EXPECT_TRUE(vars.showlinkitem);
  EXPECT_TRUE(vars.useactiontext);
  EXPECT_TRUE(vars.actiontextshown);
  EXPECT_TRUE(vars.taskbarshown);
  EXPECT_FALSE(vars.defaultantialias);
  EXPECT_TRUE(vars.taskbartop);
  EXPECT_FALSE(vars.stackitems);
  EXPECT_TRUE(vars.autotaskbar);
  EXPECT_TRUE(vars.gamepadmouse);
  EXPECT_EQ(vars.actiontextoffset, 17);
  EXPECT_TRUE(vars.menuisroom);
  EXPECT_EQ(vars.menuroomname, "menuroom");
  EXPECT_EQ(vars.taskbarbasey, 42);
  // An edge near the top is mirrored to twice the screen height less the edge, here 960 - 42 =
  // 918. An edge of 400 belongs to a bar at the bottom and is kept as it is.
  EXPECT_EQ(vars.taskbary, 2 * 480 - 42);  // taskbar at the top
  EXPECT_TRUE(vars.taskbarpopup);
  EXPECT_EQ(vars.taskbarname, "bar");
  EXPECT_EQ(vars.taskbarmode, 2);
  EXPECT_EQ(vars.taskbarhandle, 0);
  EXPECT_FALSE(vars.mouse.intelligent);
  EXPECT_TRUE(vars.mouse.donothing);
  EXPECT_TRUE(vars.mouse.usewheel);
  // Fade times are divided by 20 and ties go to the even number: 30 gives 1.5 and 50 gives 2.5,
  // and both end at 2. Rounding halves up would turn the second one into 3.
  EXPECT_EQ(vars.menufadeticks, 2);       // 1.5 rounds to 2
  EXPECT_EQ(vars.textscenefadeticks, 2);  // 2.5 rounds to 2
  EXPECT_EQ(vars.barroomalpha, 127);
  // The alpha is moved into the top byte, 127 x 2^24. The 64-bit type matters for higher values:
  // 255 x 2^24 is 4278190080, which no longer fits a signed 32-bit integer.
  EXPECT_EQ(vars.taskbaralpha, int64_t{127} * 16777216);
  // Some colours have their first and third byte exchanged, 0x112233 to 0x332211, and others are
  // taken over unchanged. The exchange applies to the menu frame and box and to the text scene's
  // frame, colour and highlight, but to none of the text colours.
  EXPECT_EQ(vars.menuframecolor, 0x332211u);
  EXPECT_EQ(vars.menuboxcolor, 0x665544u);
  EXPECT_EQ(vars.menutextcolor, 0x778899u);
  EXPECT_EQ(vars.offtextcolor, 0x0A0B0Cu);
  EXPECT_EQ(vars.infotextcolor, 0x0D0E0Fu);
  EXPECT_EQ(vars.textscenebg, 3);
  EXPECT_EQ(vars.textsceneframe, 4);
  EXPECT_EQ(vars.textsceneframecolor, 0x302010u);
  EXPECT_EQ(vars.textscenecolor, 0x605040u);
  EXPECT_EQ(vars.textscenehighlight, 0x908070u);
  EXPECT_EQ(vars.textscenetextcolor, 0xA0B0C0u);
  EXPECT_TRUE(vars.textsceneitems);
  EXPECT_TRUE(vars.duckmusic);
  EXPECT_TRUE(vars.usecoin);
  EXPECT_TRUE(vars.coinrightclick);
  EXPECT_EQ(vars.popupcoinname, "CoinRoom");
  EXPECT_EQ(vars.popupcoinfade, 300);
  EXPECT_EQ(vars.popupcoinoffy, 48);  // 480 / 150 x 15
  EXPECT_EQ(vars.popupcoinoffx, 67);  // 640 / 200 x 21 = 67.2
  // Each of the three words is stored in a text and an orig variable, and both start out equal.
  EXPECT_EQ(vars.linkwordtext, "mit");
  EXPECT_EQ(vars.linkwordorig, "mit");
  EXPECT_EQ(vars.givewordtext, "an");
  EXPECT_EQ(vars.givewordorig, "an");
  EXPECT_EQ(vars.nocommandtext, "nichts");
  EXPECT_EQ(vars.nocommandorig, "nichts");
}

TEST(Game001, SmallSettingRules) {
  // Each row changes one setting of an otherwise default game and tests its effect. The lambdas
  // capture nothing, which lets them convert to the plain function pointers of the table.
  const struct {
    const char* what;
    void (*change)(SettingsSource&);
    bool (*check)(const Mainvars&);
  } cases[] = {
      {"F10 1 leaves autotaskbar off", [](SettingsSource& s) { s.flags = "00000000010"; },
       [](const Mainvars& v) { return !v.autotaskbar; }},
      {"F10 0 sets autotaskbar", [](SettingsSource& s) { s.flags = "00000000000"; },
       [](const Mainvars& v) { return v.autotaskbar; }},
      {"short flag line", [](SettingsSource& s) { s.flags = "1"; },
       [](const Mainvars& v) { return v.menutextonoff && !v.autotaskbar && !v.gamepadmouse; }},
      {"coin fade below 10 becomes 40", [](SettingsSource& s) { s.popupcoinfade = 5; },
       [](const Mainvars& v) { return v.popupcoinfade == 40; }},
      {"empty info colour is white", [](SettingsSource& s) { s.infotextcolor.reset(); },
       [](const Mainvars& v) { return v.infotextcolor == 0xFFFFFFu; }},
      {"empty taskbar name hides the taskbar",
       [](SettingsSource& s) {
         // F4 is on here, so the taskbar would be shown; only the empty name can be what hides it.
         s.flags = "00010000010";
         s.taskbarname = "";
       },
       [](const Mainvars& v) { return !v.taskbarshown; }},
      {"taskbar at the bottom", [](SettingsSource& s) { s.taskbaredge = 400; },
       [](const Mainvars& v) { return v.taskbary == 400; }},
      {"shown handle is one cell", [](SettingsSource& s) { s.taskbarhandle = "show"; },
       [](const Mainvars& v) { return v.taskbarhandle == v.cellsize; }},
      {"cursor mode 1", [](SettingsSource& s) { s.cursormode = "1"; },
       [](const Mainvars& v) { return v.mouse.intelligent && !v.mouse.donothing; }},
      {"transparency 0 is opaque", [](SettingsSource& s) { s.transparency = 0; },
       [](const Mainvars& v) { return v.barroomalpha == 255; }},
      {"transparency beyond 100 is clamped", [](SettingsSource& s) { s.transparency = 250; },
       [](const Mainvars& v) { return v.barroomalpha == 0 && v.konsole.liste.size() == 2; }},
  };
  for (const auto& c : cases) {
    GameSource game;
    // The name is set before change runs, because an empty name hides the taskbar and the row
    // about that rule must be able to clear it again.
    game.settings.taskbarname = "bar";
    c.change(game.settings);
    Mainvars vars;
    ASSERT_TRUE(read001(vars, game)) << c.what;
    EXPECT_TRUE(c.check(vars)) << c.what;
  }
}

TEST(Game001, CellSizesFollowTheScreenHeight) {
  const struct {
    // 20 and 45 are the height divided by 24. For 200 that would be 8.33, yet 10 is expected, so
    // small screens do not follow the quotient. The fine size is half the cell size and keeps its
    // fraction, 22.5 at 1080.
    int height, cellsize;
    double finecellsize;
  } cases[] = {{200, 10, 5.0}, {480, 20, 10.0}, {1080, 45, 22.5}};
  for (const auto& c : cases) {
    Mainvars vars;
    ASSERT_TRUE(read001(vars, GameSource{}, 320, c.height));
    EXPECT_EQ(vars.cellsize, c.cellsize) << c.height;
    EXPECT_EQ(vars.finecellsize, c.finecellsize) << c.height;
    EXPECT_EQ(vars.currentcellsize, c.cellsize) << c.height;
  }
}

TEST(Game001, FontLines) {
  GameSource game;
  // The fields are name, charset, fading and spacing. A missing charset and the unknown charset 10
  // both fall back to 0. Fading is divided by 20 with ties to even: 30 and 50 give 2, and 70 gives
  // 3.5 and so 4.
  game.fonts = {{"a", std::nullopt, 30, std::nullopt}, {"b", 10, 50, 3}, {"c", 2, 70, -1}};
  Mainvars vars;
  ASSERT_TRUE(read001(vars, game));
  ASSERT_EQ(vars.fontcount, 3);
  const struct {
    int font;
    int charset;
    const char* name;
    int fading, spacing;
  } expected[] = {
      {1, 0, "westerneurope", 2, 0}, {2, 0, "westerneurope", 2, 3}, {3, 2, "cyrillic", 4, -1}};
  for (const auto& e : expected) {
    const Rfont& font = vars.gamefonts[e.font];
    EXPECT_EQ(font.charset, e.charset) << e.font;
    EXPECT_EQ(font.charsetname, e.name) << e.font;
    EXPECT_EQ(font.fading, e.fading) << e.font;
    EXPECT_EQ(font.spacing, e.spacing) << e.font;
    EXPECT_EQ(font.images[1], -1);
    EXPECT_EQ(font.images[30], -1);
  }
}

TEST(Game001, FontSpacingBeyondTheBoundIsRefused) {
  struct Case {
    int spacing;
    bool refused;
  };
  // The bound is 16384 in both directions and is itself still allowed. Unlike a transparency
  // beyond 100, a larger spacing is not clamped but ends the read with GameDataError.
  for (const Case& c : {Case{16384, false}, Case{-16384, false}, Case{16385, true}, Case{-16385, true},
                        Case{2147483647, true}}) {
    GameSource game;
    game.fonts = {{"a", 0, 0, c.spacing}};
    Mainvars vars;
    if (c.refused) {
      EXPECT_THROW(read001(vars, game), GameDataError) << c.spacing;
    } else {
      ASSERT_TRUE(read001(vars, game)) << c.spacing;
      EXPECT_EQ(vars.gamefonts[1].spacing, c.spacing);
    }
  }
}

TEST(Game001, PresetsLinkWordsBooleansAndCommands) {
  GameSource game;
  Rdsp echo;
  echo.name = "Cave";
  echo.typ = 2;
  // 0.5 and -2.25 have exact binary forms, so the checks below can compare floats with EXPECT_EQ.
  echo.werte[1] = 0.5f;
  echo.werte[36] = -2.25f;
  game.dsps = {Rdsp{}, echo};
  game.booleans = {{"DoorOpen", true}, {"lamp", false}};
  game.commands = {{"Look", "Look at"}, {"Take", "Pick up"}};
  Mainvars vars;
  // Only two commands are read, so slot 20 shows whether the table is emptied before it is filled.
  vars.commandtable[20][3] = "stale";
  auto lines = game001lines(game);
  // Placed directly before the "Commands :" header, the line becomes the last entry of the boolean
  // list. Two characters are cut off as its value, which leaves "ke" of "key1".
  lines.insert(lines.begin() + static_cast<long>(linestarting(lines, "Commands :")), "key1");
  ASSERT_TRUE(readgame001(vars, join_lines(lines)));
  EXPECT_EQ(vars.dsps[2].name, "Cave");
  EXPECT_EQ(vars.dsps[2].typ, 2);
  EXPECT_EQ(vars.dsps[2].werte[1], 0.5f);
  EXPECT_EQ(vars.dsps[2].werte[36], -2.25f);
  EXPECT_EQ(vars.gamebools[1].name, "dooropen");
  EXPECT_TRUE(vars.gamebools[1].checked);
  EXPECT_EQ(vars.gamebools[2].name, "lamp");
  EXPECT_FALSE(vars.gamebools[2].checked);
  EXPECT_EQ(vars.gamebools[3].name, "ke");  // "1" is taken as the end of "-1"
  EXPECT_TRUE(vars.gamebools[3].checked);
  EXPECT_EQ(vars.commandtable[2][1], "take");
  // The command name is lowered for lookups, while its shown text keeps its capitals and fills
  // both columns 2 and 3.
  EXPECT_EQ(vars.commandtable[2][2], "Pick up");
  EXPECT_EQ(vars.commandtable[2][3], "Pick up");
  EXPECT_EQ(vars.commandtable[20][3], "");
}

// For images, sounds and music the extension is the last three characters in lower case, so
// "sky.jpeg" yields "peg" and "theme.flac" yields "lac". Code that compares extensions has to
// expect these cut forms. Movies keep the whole extension, as "mpeg" shows.
TEST(Game001, MediaNamesAndExtensions) {
  GameSource game;
  game.images = {{"Hall", "hall.PNG"}, {"Sky", "sky.jpeg"}};
  game.sounds = {{"Bell", "bell.wav"}};
  game.music = {{"Theme", "theme.flac"}, {"Loop", "loop.ogg"}};
  game.movies = {{"Intro", "intro.mpeg"}, {"Outro", "outro.avi"}};
  Mainvars vars;
  ASSERT_TRUE(read001(vars, game));
  EXPECT_EQ(vars.imagemedia.name[1], "Hall");
  EXPECT_EQ(vars.imagemedia.endung[1], "png");
  EXPECT_EQ(vars.imagemedia.endung[2], "peg");
  // Image and sound counts come out ten higher than the lists, 2 + 10 and 1 + 10, while the music
  // count is the plain length.
  EXPECT_EQ(vars.imagemediacount, 12);
  EXPECT_EQ(vars.soundmedia.name[1], "Bell");
  EXPECT_EQ(vars.soundmediacount, 11);
  EXPECT_EQ(vars.musicmedia.endung[1], "lac");
  EXPECT_EQ(vars.musicmedia.endung[2], "ogg");
  EXPECT_EQ(vars.musicmediacount, 2);
  EXPECT_EQ(vars.moviemedia.name[2], "Outro");
  EXPECT_EQ(vars.moviemedia.endung[1], "mpeg");
  EXPECT_EQ(vars.moviemedia.endung[2], "avi");
}

TEST(Game001, CountsBeyondTheTablesAreIgnoredWithAConsoleLine) {
  GameSource game;
  // Each list is one entry longer than its table. The surplus entry must still be read past,
  // otherwise the next list would start on the wrong line; the last movie slot being right shows
  // that all earlier lists were consumed in full.
  game.fonts.resize(101);
  for (int k = 1; k <= 1001; ++k) game.booleans.push_back({"b" + std::to_string(k), true});
  for (int k = 1; k <= 21; ++k) game.commands.push_back({"c" + std::to_string(k), "t"});
  for (int k = 1; k <= 15001; ++k) game.movies.push_back({"m" + std::to_string(k), "m.avi"});
  Mainvars vars;
  ASSERT_TRUE(read001(vars, game));
  EXPECT_EQ(vars.fontcount, 100);
  EXPECT_EQ(vars.gamebools[1000].name, "b1000");
  EXPECT_EQ(vars.commandtable[20][1], "c20");
  EXPECT_EQ(vars.moviemedia.name[15000], "m15000");
  EXPECT_EQ(vars.konsole.liste.size(), 5u);  // the opening line and one per list
}

TEST(Game001, AMemberEndingEarlyNamesTheLine) {
  const auto lines = game001lines(GameSource{});
  const size_t movie = linestarting(lines, "Movie :");
  Mainvars vars;
  // The longest cut keeps everything before the "Movie :" header, so even the header of an empty
  // list is required. With `keep` lines present, the first missing one is number keep + 1, counted
  // from 1. ADD_FAILURE lets the loop go on, so one run reports every cut that was wrongly
  // accepted.
  for (size_t keep = 1; keep <= movie; ++keep) {
    const std::vector<std::string> cut(lines.begin(), lines.begin() + static_cast<long>(keep));
    try {
      readgame001(vars, join_lines(cut));
      ADD_FAILURE() << "read " << keep << " lines";
    } catch (const GameDataError& error) {
      EXPECT_EQ(std::string(error.what())
                    .find("game.001, line " + std::to_string(keep + 1) + ": expected "),
                0u)
          << error.what();
      EXPECT_NE(std::string(error.what()).find("but the member ends"), std::string::npos);
    }
  }
}

TEST(Game001, TextWhereANumberBelongsNamesLineAndText) {
  auto lines = game001lines(GameSource{});
  // The game has no fonts, so the distance from the font header to this setting is fixed. The
  // index counts from 0 and the message from 1, hence the + 1 below.
  const size_t offset = linestarting(lines, "GameFont") + layout::unusedafterfonts + 8;
  lines[offset] = "12a";
  Mainvars vars;
  try {
    readgame001(vars, join_lines(lines));
    FAIL();
  } catch (const GameDataError& error) {
    EXPECT_EQ(std::string(error.what()), "game.001, line " + std::to_string(offset + 1) +
                                             ": expected the action-text offset (a whole number), "
                                             "found \"12a\"");
  }
}

TEST(Console, KeepsHundredLinesAndCountsThePlayersOwn) {
  Mainvars vars;
  for (int k = 1; k <= 105; ++k)
    konsoleadd(vars, k % 2 ? engineconsoleline(std::to_string(k)) : "x");
  konsoleadd(vars, "");
  EXPECT_EQ(vars.konsole.liste.size(), 100u);
  EXPECT_EQ(vars.konsole.liste.front(), engineconsoleline("7"));  // lines 1..6 dropped
  EXPECT_EQ(vars.konsole.maxpos, 50);                             // 49 "x" lines and the empty one
}

TEST(Console, FaultsGoToStderrOncePerDistinctLine) {
  Mainvars vars;
  // GetCapturedStderr ends the capture, so the check below sees exactly what the three calls
  // wrote. The repeated fault is filtered for stderr only, while the console list receives it
  // again.
  testing::internal::CaptureStderr();
  for (const char* fault : {"Image a.png not found.", "Image a.png not found.", "Image b.png not found."})
    konsolefault(vars, fault);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "quilloengine: Image a.png not found.\nquilloengine: Image b.png not found.\n");
  ASSERT_EQ(vars.konsole.liste.size(), 3u) << "the console keeps every one";
  EXPECT_EQ(vars.konsole.liste[1], engineconsoleline("Image a.png not found."));
}

}  // namespace
}  // namespace quillo
