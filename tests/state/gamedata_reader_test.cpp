/*
 * Runs readgamedata over whole game.dat archives held in memory and checks the order of its steps,
 * its result and its errors. LoadRun bundles what one load works on: the Mainvars it fills, the
 * media session that receives the password, and the report whose repaint callback records the
 * loading texts. GameFixture supplies the archive or its members, which tests drop, rename or
 * damage before packing them. A refused version makes the load return false; a missing or faulty
 * member throws GameDataError.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/state/console.hpp"
#include "engine/state/gamedata_layout.hpp"
#include "platform/archive/zip_writer.hpp"
#include "tests/support/game_fixture.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillo {
namespace {

struct LoadRun {
  Mainvars vars;
  ArchiveSession media;
  LoadReport report;
  std::vector<std::string> shown;  // loading texts in the order they were shown

  LoadRun() {
    setscreen(vars, 640, 480);
    // The callback keeps a pointer to this object, so a copied or moved LoadRun would still record
    // into the one it came from.
    report.repaint = [this] { shown.push_back(vars.loadingtext); };
  }
  bool read(const std::string& gamedat) {
    // The archive lives just for this call, so nothing may be read from it after read returns.
    const Archive archive = Archive::open_memory(gamedat, "game.dat");
    return readgamedata(vars, archive, media, codepage(1252), report);
  }
};

// Its sizes are what the counts are checked against: two objects and one cutscene. The first of
// the two languages becomes origlang, the second langs[1].
GameSource smallgame() {
  GameSource game;
  game.objects.resize(2);
  game.objects[0].name = "a";
  game.objects[1].name = "b";
  game.cutscenes = {{"intro", {"wait(1)"}, {}}};
  game.languages = std::vector<RLang>(2);
  (*game.languages)[0].speech = {"*NEU*hello"};
  (*game.languages)[1].name = "Deutsch";
  return game;
}

TEST(GameData, WholeRunShowsEachStepAndCounts) {
  GameFixture fixture;
  fixture.game = smallgame();
  LoadRun run;
  ASSERT_TRUE(run.read(fixture.gamedat()));
  EXPECT_EQ(run.shown, (std::vector<std::string>{"Initializing engine...", "Opening game.dat...",
                                                 "Reading game elements...", "Reading scripts...",
                                                 "Reading languages..."}));
  EXPECT_EQ(run.report.objectcount, 2);
  EXPECT_EQ(run.report.scriptcount, 1);
  EXPECT_EQ(run.vars.origlang.speech, TStringList{"hello"});
  EXPECT_EQ(run.vars.langs[1].name, "Deutsch");
  // The game sets no password, so the session must end up without one.
  EXPECT_FALSE(run.media.password());
}

TEST(GameData, RefusedVersionStopsAfterGame001) {
  LoadRun run;
  GameSource game;
  game.version = "3.5";
  // The archive holds game.001 alone. Had the load gone on, the absence of game.002 would throw,
  // so a plain false shows that it stopped.
  EXPECT_FALSE(run.read(zip_archive({{"game.001", join_lines(game001lines(game))}})));
  EXPECT_TRUE(run.vars.versionrefused);
  EXPECT_EQ(run.shown.back(), "Opening game.dat...");
}

// The media archive is opened before the load and stays locked. Once game.005 has been read, the
// same Archive object must be readable without being reopened, so the session has to pass the
// password on to archives it already holds.
TEST(GameData, ProtectedMediaOpenOnlyAfterGame005) {
  TempFolder folder;
  const std::string password = "0123456789abcdefghij";
  writemediaarchive(folder.path() / "gfx.dat", {{"hall.png", "PNG"}}, password);
  GameFixture fixture;
  fixture.game.password = password;
  LoadRun run;
  Archive& gfx = run.media.open(folder.path() / "gfx.dat");
  EXPECT_THROW(gfx.read("hall.png"), ArchiveError);
  ASSERT_TRUE(run.read(fixture.gamedat()));
  EXPECT_EQ(run.media.password(), password);
  EXPECT_EQ(gfx.read("hall.png"), "PNG");
}

TEST(GameData, DivisorsComeFromTheSetting) {
  ASSERT_EQ(setenv("QUILLO_PASSWORD_DIVISORS", "1,2,3,1", 1), 0);
  EXPECT_EQ(passworddivisors(), (PasswordDivisors{1, 2, 3, 1}));
  // A value that does not parse counts as no setting, so the default applies. The changing results
  // also show that the environment is read anew at each call.
  ASSERT_EQ(setenv("QUILLO_PASSWORD_DIVISORS", "nonsense", 1), 0);
  EXPECT_EQ(passworddivisors(), defaultpassworddivisors);
  // The environment belongs to the whole process, so later tests would see a variable left set.
  ASSERT_EQ(unsetenv("QUILLO_PASSWORD_DIVISORS"), 0);
  EXPECT_EQ(passworddivisors(), defaultpassworddivisors);
}

TEST(GameData, MissingMembers) {
  const struct {
    const char* left_out;
    bool loads;
  } cases[] = {{"game.001", false}, {"game.002", false}, {"game.003", false},
               {"game.004", true},  {"game.005", true},  {"game.006", false}};
  GameFixture fixture;
  fixture.game = smallgame();
  // With a password the fixture has a game.005 that can be left out.
  fixture.game.password = std::string(20, 'p');
  for (const auto& c : cases) {
    auto members = fixture.members();
    // Languages and password are optional; a game without any one of the other members must not
    // load.
    std::erase_if(members, [&](const MemberText& m) { return m.name == c.left_out; });
    LoadRun run;
    if (c.loads) {
      EXPECT_TRUE(run.read(gamedatarchive(members))) << c.left_out;
    } else {
      try {
        run.read(gamedatarchive(members));
        ADD_FAILURE() << c.left_out;
      } catch (const GameDataError& error) {
        EXPECT_EQ(std::string(error.what()), "game.dat has no member " + std::string(c.left_out));
      }
    }
  }
}

TEST(GameData, ADamagedGame002IsReportedBeforeAFaultOfItsLines) {
  // game.002 fails at one of its first lines, and its data is damaged far
  // after them: the damage is what the load reports, as when the member
  // was read whole before its lines.
  GameFixture fixture;
  auto members = fixture.members();
  std::vector<std::string>& lines = member(members, "game.002").lines;
  // This plants the early fault: an "x" close to the start of game.002, which fails the load
  // there.
  lines[layout::unusedbeforecursors + layout::cursorframes] = "x";
  // Pseudo-random letters compress poorly, so game.002 stays large and makes up most of the
  // archive. The fixed seed gives the same bytes on each run, and unsigned overflow wraps by
  // definition.
  std::uint32_t x = 7;
  for (int k = 0; k < 40000; ++k) {
    std::string line(50, ' ');
    for (char& c : line) c = static_cast<char>('a' + (x = x * 1103515245u + 12345u) % 26);
    lines.push_back(line);
  }
  const std::string intact = gamedatarchive(members);
  try {
    LoadRun().read(intact);
    ADD_FAILURE();
  } catch (const GameDataError& error) {
    EXPECT_TRUE(std::string(error.what()).starts_with("game.002, line ")) << error.what();
  }
  std::string damaged = intact;
  // Four fifths into the archive lies inside the data of game.002, far behind the faulty line.
  // Inverting 64 bytes changes each of them for certain.
  for (std::size_t at = damaged.size() * 4 / 5; at < damaged.size() * 4 / 5 + 64; ++at)
    damaged[at] = static_cast<char>(~damaged[at]);
  // Stays empty if reading the whole member raises nothing, and the ASSERT below then fails.
  std::string wholeread;
  try {
    Archive::open_memory(damaged, "game.dat").read("game.002");
  } catch (const ArchiveError& error) {
    wholeread = error.what();
  }
  ASSERT_TRUE(wholeread.starts_with("Cannot read game.002 from game.dat: ")) << wholeread;
  try {
    LoadRun().read(damaged);
    ADD_FAILURE();
  } catch (const GameDataError& error) {
    // The load must give the archive's own message, though as a GameDataError.
    EXPECT_EQ(error.what(), wholeread);
  }
}

TEST(GameData, MembersWithPathsAreNotTheMembers) {
  GameFixture fixture;
  auto members = fixture.members();
  // The name must match as a whole: a folder in front makes game.001 missing. The version flag
  // stays clear because no version was ever read.
  member(members, "game.001").name = "../game.001";
  LoadRun run;
  EXPECT_THROW(run.read(gamedatarchive(members)), GameDataError);
  EXPECT_FALSE(run.vars.versionrefused);
}

TEST(GameData, MemberNamesIgnoreCase) {
  GameFixture fixture;
  auto members = fixture.members();
  for (MemberText& m : members) m.name = "GAME" + m.name.substr(4);
  LoadRun run;
  EXPECT_TRUE(run.read(gamedatarchive(members)));
}

}  // namespace
}  // namespace quillo
