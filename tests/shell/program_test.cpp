// The quilloengine program, run as a process on a game folder with a
// private home and temporary folder (SDL_VIDEODRIVER=offscreen).

#include <gtest/gtest.h>
#include <unistd.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/shell/instance_lock.hpp"
#include "common/files.hpp"
#include "tests/support/game_folder.hpp"
#include "tests/support/x_server.hpp"

namespace quillo {
namespace {

namespace fs = std::filesystem;

struct ProgramRun {
  int exitcode = -1;
  std::string errors;  // what it wrote on stderr
};

class ProgramTest : public testing::Test {
 protected:
  ProgramTest() {
    write_game_folder(game.path(), {});
    fs::copy_file(QUILLO_ENGINE_PATH, game.path() / "quilloengine");
  }

  // Runs the engine copied into the game folder, as scripts run a game;
  // under an X server of its own when xvfb is set.
  ProgramRun run(bool xvfb = false) {
    const fs::path errors = home.path() / "stderr.txt";
    std::optional<XServer> x;
    if (xvfb && x.emplace().display().empty()) return {.errors = "Xvfb did not start"};
    const std::string command =
        "env HOME='" + home.path().string() + "' XDG_DOCUMENTS_DIR='" + documents().string() +
        "' TMPDIR='" + (home.path() / "tmp").string() +
        "' SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
        (x ? "SDL_VIDEODRIVER=x11 DISPLAY=" + x->display() + " '"
           : std::string("SDL_VIDEODRIVER=offscreen '")) +
        (game.path() / "quilloengine").string() + "' 2>'" + errors.string() + "'";
    fs::create_directories(home.path() / "tmp");
    const int status = std::system(command.c_str());
    ProgramRun result;
    result.exitcode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.errors = read_file(errors).value_or("");
    return result;
  }

  void secondinstance(bool xvfb);

  fs::path documents() const { return home.path() / "Documents"; }
  fs::path savefolder() const { return documents() / "Quillo Games/Test Game"; }

  TempFolder game;
  TempFolder home;
};

TEST_F(ProgramTest, ASecondInstanceEndsCleanlyAndTouchesNothing) {
  for (bool xvfb : {false, true}) {
    SCOPED_TRACE(xvfb ? "xvfb" : "offscreen");
    secondinstance(xvfb);
  }
}

void ProgramTest::secondinstance(bool xvfb) {
  fs::create_directories(savefolder());
  InstanceLock first;
  ASSERT_TRUE(first.take(instancelockfile(savefolder())));
  const fs::path temp = home.path() / "tmp/Test Game";
  fs::create_directories(temp);
  std::ofstream(temp / "first.png") << "x";

  ProgramRun r = run(xvfb);
  EXPECT_EQ(r.exitcode, 0) << r.errors;
  EXPECT_TRUE(fs::exists(temp / "first.png"));
  EXPECT_TRUE(fs::exists(savefolder() / "saves/saves.ini"));
}

// The test folder's game.dat holds game.001 alone: the game cannot be
// loaded, which is said once, and the program fails.
TEST_F(ProgramTest, AGameThatCannotBeLoadedSaysWhyOnceAndFails) {
  ProgramRun r = run();
  EXPECT_EQ(r.exitcode, 1) << r.errors;
  const std::string said = "The game could not be loaded";
  const size_t first = r.errors.find(said);
  ASSERT_NE(first, std::string::npos) << r.errors;
  EXPECT_EQ(r.errors.find(said, first + 1), std::string::npos) << r.errors;
  EXPECT_FALSE(fs::exists(home.path() / "tmp/Test Game")) << "the temporary folder is removed";
}

TEST_F(ProgramTest, WithoutGameNfoItSaysWhyAndFails) {
  fs::remove(game.path() / "data/game.nfo");
  ProgramRun r = run();
  EXPECT_EQ(r.exitcode, 1);
  EXPECT_NE(r.errors.find("game.nfo could not be found"), std::string::npos) << r.errors;
  EXPECT_FALSE(fs::exists(documents() / "Quillo Games"));
}

TEST_F(ProgramTest, AGameSizeThatIsNoNumberSaysWhyAndFails) {
  std::ofstream(game.path() / "data/game.nfo", std::ios::trunc) << "Test Game\n480\nwide\n";
  ProgramRun r = run();
  EXPECT_EQ(r.exitcode, 1);
  EXPECT_NE(r.errors.find("line 3 (screen width)"), std::string::npos) << r.errors;
}

}  // namespace
}  // namespace quillo
