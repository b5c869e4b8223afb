// The quilloconfig program run as a process on a game folder with a
// private home, then the engine on what it wrote.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "common/files.hpp"
#include "common/text.hpp"
#include "tests/support/game_folder.hpp"
#include "tests/support/x_server.hpp"

namespace quillo {
namespace {

namespace fs = std::filesystem;

class ConfigProgramTest : public testing::Test {
 protected:
  ConfigProgramTest() {
    write_game_folder(game.path(), {.width = 320, .height = 240, .loadingwidth = 320, .loadingheight = 240});
    fs::copy_file(QUILLO_CONFIG_PATH, game.path() / "quilloconfig");
    fs::copy_file(QUILLO_ENGINE_PATH, game.path() / "quilloengine");
  }

  // Runs a shell script with the private home, under an X server of its own
  // when xvfb is set; its exit code.
  int run(const std::string& script, bool xvfb) {
    const fs::path file = home.path() / "run.sh";
    std::optional<XServer> x;
    if (xvfb && x.emplace().display().empty()) return -2;
    std::ofstream(file) << "set -u\ngame='" << game.path().string() << "'\nhome='"
                        << home.path().string() << "'\n"
                        << script;
    const std::string command =
        "env HOME='" + home.path().string() + "' XDG_DOCUMENTS_DIR='" + documents().string() +
        "' TMPDIR='" + home.path().string() +
        "' SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
        (x ? "SDL_VIDEODRIVER=x11 DISPLAY=" + x->display() + " " : std::string()) +
        "bash '" + file.string() + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string output(const char* name) const { return read_file(home.path() / name).value_or(""); }
  fs::path documents() const { return home.path() / "Documents"; }
  fs::path savefolder() const { return documents() / "Quillo Games/Test Game"; }

  TempFolder game;
  TempFolder home;
};

// Clicks "Window 2x" and "Save" (places in the dialog of a game 240 high,
// whose mode list holds five entries), then starts the engine and notes
// the size of its window. The engine is killed outright: the test game
// cannot be loaded, and the box saying so would wait for a click.
constexpr const char* chooseandplay = R"(
"$game/quilloconfig" 2>"$home/config.txt" &
config=$!
dialog=$(timeout 60 xdotool search --sync --onlyvisible --name '^Test Game Settings$' | head -1)
[ -n "$dialog" ] || exit 10
xdotool mousemove --window "$dialog" 150 176 click 1
xdotool mousemove --window "$dialog" 240 340 click 1
wait $config || exit 11
"$game/quilloengine" 2>"$home/engine.txt" &
engine=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Test Game$' | head -1)
[ -n "$window" ] && xdotool getwindowgeometry "$window" >"$home/geometry.txt"
kill -KILL $engine
wait $engine
[ -n "$window" ] || exit 12
)";

TEST_F(ConfigProgramTest, AChoiceSavedInTheDialogIsTheEnginesScreenMode) {
  ASSERT_EQ(run(chooseandplay, true), 0) << output("config.txt") << output("engine.txt");
  EXPECT_EQ(read_lines(savefolder() / "config.cfg"),
            (std::vector<std::string>{"V-Sync = 0", "Screenmode = 2", "Device = 0", "Monitor = 0",
                                      "Sounddevice = 0"}));
  EXPECT_NE(output("geometry.txt").find("Geometry: 640x480"), std::string::npos)
      << output("geometry.txt");
}

TEST_F(ConfigProgramTest, AGameHeightThatIsNoNumberSaysWhyAndFails) {
  std::ofstream(game.path() / "data/game.nfo", std::ios::trunc) << "Test Game\nhigh\n320\n";
  EXPECT_EQ(run("\"$game/quilloconfig\" 2>\"$home/config.txt\"", false), 1);
  EXPECT_NE(output("config.txt").find("line 2 (screen height)"), std::string::npos)
      << output("config.txt");
  EXPECT_FALSE(fs::exists(documents()));
}

}  // namespace
}  // namespace quillo
