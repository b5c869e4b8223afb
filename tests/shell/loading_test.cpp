// The loading sequence on a whole game written in code: the shell runs its
// frames on a recording canvas until the game is in play.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/shell/close.hpp"
#include "engine/render/game_fonts.hpp"
#include "engine/shell/preload.hpp"
#include "engine/state/member_lines.hpp"
#include "tests/platform/audio/audio_fixture.hpp"
#include "tests/shell/shell_fixture.hpp"
#include "tests/support/console_lines.hpp"
#include "tests/support/hostile_files.hpp"
#include "tests/support/loading_game.hpp"

namespace quillo {
namespace {

namespace fs = std::filesystem;

// In the order the loader shows them. One test compares the whole list; others act when one of
// these texts is up, so a text changed here has to change there too.
const std::vector<std::string> steptexts = {
    "Initializing engine...", "Opening game.dat...", "Reading game elements...", "Reading scripts...",
    "Reading languages...", "Setting default values...", "Creating Restartpoint...",
    "Extracting Musicfiles...", "Loading Fonts...", "Loading mouseicons...", "Loading menu images...",
    "Loading menu images......", "Loading menu images.........", "Loading item images...",
    "Creating specialeffect textures...", "Loading Walksounds...", "Done!"};

// The threads of this process.
int threadcount() {
  // Linux lists one entry per thread here. An error ends the loop through ec instead of throwing,
  // and the count so far is returned. The tests compare the numbers before and after a load, not
  // their size.
  std::error_code ec;
  int count = 0;
  for (fs::directory_iterator it("/proc/self/task", ec), end; !ec && it != end; it.increment(ec)) ++count;
  return count;
}

// Keeps the game as data until runto writes it, so a test changes fixture and media first and runs
// afterwards.
class LoadingTest : public ShellTest {
 protected:
  LoadingTest() {
    vars->tempfolder = temp.path().string();
    media.sound = read_file(write_wav(scratch, "s.wav", sine(440, 0.1))).value();
    // Runs at each repaint. A text that is already last in the list is not added again, so several
    // repaints of one step give one entry. A test that sets its own on_present ends this record
    // unless it calls the former one.
    platform.on_present = [this] {
      if (texts.empty() || texts.back() != vars->loadingtext) texts.push_back(vars->loadingtext);
    };
  }

  // Writes the game, then runs frames until the state is `state`, the
  // program closed or 300 frames passed.
  void runto(GameState state) {
    write_loading_game(folder.path(), fixture, media);
    // The limit of 300 frames keeps a stalled loader from hanging the test. Nothing tells the
    // caller which condition ended the loop, so tests check the state or run.closed themselves.
    for (int frame = 0; frame < 300 && vars->gamestate != state && !run.closed; ++frame) {
      pass();
      // Follows the frame, so a close asked for during pass is served before the loop looks at the
      // state again.
      serviceclose(run);
    }
  }

  // The qualified name is needed: inside the class the plain one finds this member and hides the
  // function it calls.
  bool consolehas(const std::string& text) const { return quillo::consolehas(*vars, text); }

  GameFixture fixture = loadinggame();
  LoadingGameMedia media;
  TempFolder temp, scratch;
  std::vector<std::string> texts;  // the loading texts shown, in turn
};

TEST_F(LoadingTest, AWholeGameLoadsIntoPlay) {
  runto(GameState::ingame);
  ASSERT_EQ(vars->gamestate, GameState::ingame);
  EXPECT_TRUE(messages.empty());
  std::vector<std::string> shown(texts.begin() + 1, texts.end());  // after the empty text of the fade-in
  EXPECT_EQ(shown, steptexts);
  EXPECT_TRUE(fs::exists(temp.path() / "restart.sav"));
  EXPECT_TRUE(fs::exists(temp.path() / "music/theme.ogg"));
  EXPECT_TRUE(fs::exists(temp.path() / "fonts/font.001"));
  EXPECT_FALSE(consolehas("Error"));
  EXPECT_FALSE(consolehas("not found"));
  EXPECT_FALSE(consolehas("does not exist"));
  for (const char* line : {"All Game Data read :", "   3 Rooms.", "   1 Characters.", "   1 Items.",
                           "   1 Objects.", "   1 Scripts.", "Gamefonts loaded (1).",
                           "Starting first cutscene..."})
    EXPECT_TRUE(consolehas(line)) << line;
}

TEST_F(LoadingTest, TheStepsFillTheState) {
  // Stops at loadingdone and not at ingame, so the values below are those the loader left, before
  // play can change them.
  runto(GameState::loadingdone);
  ASSERT_EQ(vars->gamestate, GameState::loadingdone);
  const Rfont& font = vars->gamefonts[1];
  EXPECT_EQ(font.bmpcount, 1);
  // 65 is the letter A. charwidths2 takes the second number of a metrics line, here 7, while the
  // menu widths below are worked out with an advance of 8.
  EXPECT_EQ(font.charwidths2[65], 7);
  EXPECT_NE(font.images[1], -1);
  // Menu: buttons "OAOAO", slots of 15 glyphs and "Really?" advancing 8, margin 20.
  EXPECT_EQ(vars->menubuttonwidth, 40);
  // 15 glyphs x 8 = 120, and the 7 glyphs of the question below x 8 = 56. The menu's box comes out
  // 220 wide and 180 high, with its middle at (320, 240).
  EXPECT_EQ(vars->menuslotwidth, 120);
  EXPECT_EQ(vars->menuconfirmwidth, 56);
  EXPECT_EQ(vars->menumargin, 20);
  EXPECT_EQ((TRect{vars->menuleft, vars->menutop, vars->menuright, vars->menubottom}),
            (TRect{210, 150, 430, 330}));
  // A key is a prefix for the use followed by the picture's name, so the lamp is held twice, as
  // coi_lamp and as any_lamp.
  for (const char* key : {"mou_cursor1", "tas_barpic", "coi_coinpic", "coi_lamp", "any_lamp", "ite_item1"})
    EXPECT_NE(findimage(*vars, key), -1) << key;
  EXPECT_EQ(findimage(*vars, "any_hallpic"), -1);
  EXPECT_EQ(vars->taskbarroom, 2);
  EXPECT_EQ(vars->popupcoinroom, 3);
  EXPECT_EQ(vars->anyroom, 1);
  // The coin's picture (20 x 10) widened by the lamp at (30, 5), 16 x 16.
  EXPECT_EQ(vars->popupcoinbounds, (TRect{0, 0, 46, 21}));
  const Rroomchar& hero = vars->roomchars[1];
  EXPECT_EQ(hero.walkto, (TPoint{6, 11}));
  EXPECT_EQ(hero.charzoom_ist, 80);
  EXPECT_TRUE(hero.walksound_on);
  EXPECT_NE(hero.walksound, 0u);
  EXPECT_EQ(vars->effects.heatrows.hi(), 480);  // still sized by the screen
  EXPECT_TRUE(vars->cutmode.incutscene);
  EXPECT_EQ(vars->cutmode.name_of_scene, "intro");
  for (const char* file : {"door.wav", "clink.wav", "steps.wav"})
    EXPECT_TRUE(fs::exists(temp.path() / file)) << file;
  // Every noise and colour-noise target and the scanline target was drawn.
  std::set<TextureId> drawn;
  // A set, because a target may be drawn more than once and the question is whether it was drawn
  // at all.
  for (const auto& put : canvas->calls_of<recorded::PutPixels>()) drawn.insert(put.target);
  // noisetargets and colornoisetargets are each the first of eight slots in a row, so k runs from
  // 0 to 7 for both.
  for (int k = 0; k < 8; ++k) {
    EXPECT_TRUE(drawn.contains(rendertarget(run.services.graphics, vars->noisetargets + k)));
    EXPECT_TRUE(drawn.contains(rendertarget(run.services.graphics, vars->colornoisetargets + k)));
  }
}

TEST_F(LoadingTest, ThePicturesFindTheTemporaryFolderAsItIsBeforeTheItemsSounds) {
  // The item's sound is extracted under its picture's file name: the
  // pictures come first, so the item takes gfx.dat's picture and the sound
  // replaces the file after it. A batch with a file the folder held before
  // is extracted whole, as ever.
  fixture.game.sounds.push_back({"item1", "item1.png"});
  fixture.game.items[0].exlist = {"item1"};
  write_png(temp.path() / "lamp.png", 5, 7, 0xFF00FF00);
  runto(GameState::loadingdone);
  ASSERT_EQ(vars->gamestate, GameState::loadingdone);
  const Rimg& item = std::as_const(vars->gameimages)[findimage(*vars, "ite_item1")];
  // 20 x 10 is the size of the picture in gfx.dat. Had the sound been extracted first, item1.png
  // would have held sound data when the item's picture was loaded.
  EXPECT_EQ(std::pair(item.width, item.height), std::pair(20, 10));
  EXPECT_EQ(read_file(temp.path() / "item1.png"), media.sound);
  EXPECT_TRUE(fs::exists(temp.path() / "coinpic.png"));
  EXPECT_FALSE(consolehas("could not be loaded"));
}

TEST_F(LoadingTest, NamesTheGameDoesNotDefineAreSkippedWithAConsoleLine) {
  // A reference, so the changes reach the fixture that runto writes.
  SettingsSource& s = fixture.game.settings;
  s.taskbarname = "nowhere";
  s.popupcoinname = "nowhere";
  s.anyroomname = "nowhere";
  s.startcutscene = "missing";
  s.mainscriptname = "missing";
  fixture.game.roomchars[0].source = "nobody";
  fixture.game.roomchars[0].iswhere = "nowhere";
  runto(GameState::loadingdone);
  ASSERT_EQ(vars->gamestate, GameState::loadingdone);
  // -1 stands for a name that was not found. Loading still reaches its end, and the console lines
  // below tell which names were missing.
  EXPECT_EQ(vars->taskbarroom, -1);
  EXPECT_EQ(vars->anyroom, -1);
  EXPECT_EQ(vars->popupcoinroom, -1);
  EXPECT_FALSE(vars->usecoin);
  EXPECT_EQ(vars->mainscript, -1);
  for (const char* line : {"taskbar room nowhere", "any-room nowhere", "verb-coin room nowhere", "start cutscene missing",
                           "main script missing", "hero1 has no definition", "hero1 is in room nowhere"})
    EXPECT_TRUE(consolehas(line)) << line;
}

// One way to make loading fail: too many glyph pages, or an archive left out of the data folder
// through media.skip.
struct Failure {
  const char* name;
  int fontpages;
  const char* skip;
  const char* message;  // part of the message shown
};

// GoogleTest finds this function through the type's namespace and uses it to print the parameter;
// without it a failure would show the raw bytes of the struct.
void PrintTo(const Failure& f, std::ostream* os) { *os << f.name; }

class LoadingFailureTest : public LoadingTest, public testing::WithParamInterface<Failure> {};

TEST_P(LoadingFailureTest, EndsWithAMessageAndACleanClose) {
  // Counted before loading starts, so an equal number at the end shows that the loader's threads
  // have ended.
  const int threads = threadcount();
  const Failure& f = GetParam();
  media.fontpages = f.fontpages;
  if (*f.skip) media.skip = {f.skip};
  // loadingdone is not reached here: the loop ends because run.closed becomes true.
  runto(GameState::loadingdone);
  EXPECT_TRUE(run.closed);
  EXPECT_EQ(vars->gamestate, GameState::closing);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find(f.message), std::string::npos) << messages[0];
  EXPECT_EQ(threadcount(), threads);
}

// 31 pages is one more than the 30 the message allows. The lambda makes each name the end of the
// test's own name, so names must differ and consist of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadingFailureTest,
    testing::Values(Failure{"MoreThan30FontPages", 31, "", "glyph pages 1..30"},
                    Failure{"NoMusicArchive", 1, "music.dat", "music.dat"},
                    Failure{"NoFontArchive", 1, "fonts.dat", "fonts.dat"}),
    [](const testing::TestParamInfo<Failure>& info) { return std::string(info.param.name); });

TEST_F(LoadingTest, ARefusedVersionIsShownAndCloses) {
  const int threads = threadcount();
  fixture.game.version = "3.5";
  runto(GameState::loadingdone);
  EXPECT_TRUE(run.closed);
  // Compares the whole list, so a second message would fail the test as well.
  EXPECT_EQ(messages, std::vector<std::string>{std::string(versionrefusedmessage)});
  EXPECT_EQ(threadcount(), threads);
}

// The loader's worker threads end with it on every path: a failure in any
// of its steps while they read ahead, leaving no half-written file, and a
// close asked for while it runs (taken once it has ended).
class LoadingBreakTest : public LoadingTest, public testing::WithParamInterface<const char*> {};

TEST_P(LoadingBreakTest, AFailureInAStepEndsEveryWorker) {
  const int threads = threadcount();
  bool failed = false;
  platform.on_present = [&] {
    // failed lets the throw happen once: a later repaint with the same text, such as one during
    // the close, must not throw again.
    if (vars->loadingtext != GetParam() || failed) return;
    failed = true;
    throw std::runtime_error("the window went away");
  };
  runto(GameState::ingame);
  EXPECT_TRUE(run.closed);
  EXPECT_EQ(threadcount(), threads);
  for (const auto& [file, size] : filetree(temp.path())) EXPECT_FALSE(file.ends_with(".tmp")) << file;
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("the window went away"), std::string::npos) << messages[0];
}

// Each text has to be one the loader shows. With any other nothing would throw, and the run would
// go on into play instead of closing.
INSTANTIATE_TEST_SUITE_P(Steps, LoadingBreakTest,
                         testing::Values("Reading game elements...", "Setting default values...",
                                         "Creating Restartpoint...", "Extracting Musicfiles...", "Loading Fonts...",
                                         "Loading mouseicons...", "Loading item images...", "Loading Walksounds..."));

TEST_F(LoadingTest, ACloseAskedForWhileLoadingGoesThroughOnceLoaded) {
  const int threads = threadcount();
  platform.on_present = [&] {
    if (vars->loadingtext != "Extracting Musicfiles...") return;
    // Set from within a repaint, in the middle of a step. The request does not break off the
    // loader; the close is served once loading has ended.
    vars->windowlost = true;
    vars->closerequested = true;
  };
  runto(GameState::ingame);
  EXPECT_TRUE(run.closed);
  EXPECT_EQ(vars->gamestate, GameState::closing);
  EXPECT_TRUE(fs::exists(temp.path() / "restart.sav"));
  EXPECT_EQ(threadcount(), threads);
}

// SIGTERM or SIGINT while the game loads: loading ends at its next repaint,
// without a message, and the close goes through.
TEST_F(LoadingTest, AStopWhileLoadingEndsItAtTheNextRepaint) {
  // Copied before on_present is replaced, so the loading texts go on being recorded; the check of
  // the last text below needs them.
  const std::function<void()> shown = platform.on_present;
  platform.on_present = [&] {
    shown();
    if (vars->loadingtext == "Reading game elements...") run.services.stop.request();
  };
  runto(GameState::ingame);
  EXPECT_TRUE(run.closed);
  EXPECT_EQ(vars->gamestate, GameState::closing);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(texts.back(), "Reading game elements...");
  EXPECT_EQ(vars->roomcount, 3) << "the step under way when the stop came ended";
  // The restart point belongs to a later step than the one stopped, so its file must not exist.
  EXPECT_FALSE(fs::exists(temp.path() / "restart.sav"));
}

TEST(FontMetrics, NamesAndWidths) {
  EXPECT_EQ(fontarchivename(12), "font.0012");
  EXPECT_EQ(fontmetricsname(3), "fontdata.003");
  EXPECT_EQ(fontpagename(2, 3), "font2.pn3");
  std::vector<std::string> lines = {"2", "8", "10", "16", "6", "9", " 9 ; 7 "};
  // Adds 222 lines for bytes 34 to 255, which makes 5 + 224 = 229 in all.
  for (int b = 34; b <= 255; ++b) lines.push_back("5");
  Rfont font;
  readfontmetrics(font, join_lines(lines), "fontdata.001");
  EXPECT_EQ(font.bmpcount, 2);
  EXPECT_EQ(font.charwidths[32], 9);
  EXPECT_EQ(font.charwidths2[32], 9);
  EXPECT_EQ(font.charwidths[33], 9);
  EXPECT_EQ(font.charwidths2[33], 7);
  EXPECT_EQ(font.charwidths2[255], 5);
  // Now byte 255 has no width, and a list that ends early has to be refused, not filled up.
  lines.pop_back();
  EXPECT_THROW(readfontmetrics(font, join_lines(lines), "fontdata.001"), GameDataError);
}

TEST(FontMetrics, SizesAndWidthsBeyondTheLargestAreRefused) {
  for (size_t line : {1u, 2u, 3u, 4u, 5u, 6u}) {
    for (const char* value : {"16385", "-16385", "2147483647"}) {
      std::vector<std::string> lines = {"1", "8", "10", "16", "6"};
      for (int b = 32; b <= 255; ++b) lines.push_back("8;7");
      lines[line] = line == 6 ? std::string("8;") + value : value;
      Rfont font;
      EXPECT_THROW(readfontmetrics(font, join_lines(lines), "fontdata.001"), GameDataError) << line << " " << value;
      // The limit itself is accepted: 16384 in the pair, -16384 elsewhere. Since the same line is
      // overwritten, the value is all that differs from the refused text.
      lines[line] = line == 6 ? "8;16384" : "-16384";
      EXPECT_NO_THROW(readfontmetrics(font, join_lines(lines), "fontdata.001")) << line;
    }
  }
}

TEST(CoinBounds, ACoinRoomWithoutPictureOrObjectsSpansItsOffsetRaisedToZero) {
  auto m = std::make_unique<Mainvars>();
  m->usecoin = true;
  m->popupcoinname = "Coin";
  m->rooms[1].name = "coin";
  m->popupcoinoffx = 0;
  m->popupcoinoffy = 5;
  Graphics graphics;
  ImageCache cache;
  Preload p{*m, graphics, cache};
  // Calls this one step directly, with no game folder or loader. The name Coin finds the room coin
  // despite its capital. For the offset (0, 5) the box reaches one to each side: x from -1, raised
  // to 0, up to 1, and y from 4 to 6.
  preloadcoin(p);
  EXPECT_EQ(m->popupcoinroom, 1);
  EXPECT_EQ(m->popupcoinbounds, (TRect{0, 4, 1, 6}));
}

}  // namespace
}  // namespace quillo
