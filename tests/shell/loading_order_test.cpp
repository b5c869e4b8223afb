// What the loader shows and leaves, in its order: each loading text with the
// console lines added while it was up, the image slots (key, texture, size),
// the extracted sounds, the walk sounds made and the files in the temporary
// game folder, for a large game full of faults and for the demo. The trace
// must match the golden one; QUILLO_UPDATE_GOLDEN=1 rewrites it.

#include <gtest/gtest.h>

#include <cstdlib>

#include "common/text.hpp"
#include "engine/shell/close.hpp"
#include "tests/platform/audio/audio_fixture.hpp"
#include "tests/shell/shell_fixture.hpp"
#include "tests/support/large_loading_game.hpp"
#include "tools/game_folder_writer.hpp"

namespace quillo {
namespace {

namespace fs = std::filesystem;

class LoadingOrderTest : public ShellTest {
 protected:
  LoadingOrderTest() {
    vars->tempfolder = temp.path().string();
    platform.on_present = [this] { observe(); };
  }

  // A line as the trace keeps it: the temporary folder, which changes from
  // run to run, named by a word.
  std::string portable(std::string line) const {
    const std::string folder = temp.path().string();
    for (size_t at = line.find(folder); at != std::string::npos; at = line.find(folder, at))
      line.replace(at, folder.size(), "<temp>");
    return line;
  }

  // Each repaint: the console lines that came since the last one, then a
  // new loading text.
  void observe() {
    const auto& lines = vars->konsole.liste;
    ASSERT_LT(lines.size(), 100u) << "the console keeps its last 100 lines only";
    for (size_t k = seen; k < lines.size(); ++k) trace.push_back("console " + portable(lines[k]));
    seen = lines.size();
    if (shown != vars->loadingtext) {
      shown = vars->loadingtext;
      trace.push_back("text " + shown);
    }
  }

  // Runs frames until the loader ended, then adds what it left.
  void load() {
    for (int frame = 0; frame < 300 && vars->gamestate != GameState::loadingdone && !run.closed; ++frame) {
      pass();
      serviceclose(run);
    }
    ASSERT_EQ(vars->gamestate, GameState::loadingdone);
    observe();
    for (const std::string& message : messages) trace.push_back("message " + portable(message));
    for (int slot = 1; slot <= vars->gameimages.hi(); ++slot) {
      const Rimg& image = std::as_const(vars->gameimages)[slot];
      if (image.id == -1 && image.name.empty()) continue;
      trace.push_back("slot " + std::to_string(slot) + " " + image.name + " " + std::to_string(image.id) + " " +
                      std::to_string(image.width) + "x" + std::to_string(image.height));
    }
    for (int n = 1; n <= vars->fontcount; ++n)
      for (int k = 1; k <= vars->gamefonts[n].bmpcount; ++k)
        trace.push_back("font " + std::to_string(n) + " page " + std::to_string(k) + " " +
                        std::to_string(vars->gamefonts[n].images[k]));
    for (const std::string& name : vars->extractedsounds.names()) trace.push_back("sound " + name);
    for (int k = 1; k <= vars->roomcharcount; ++k)
      trace.push_back("walksound " + vars->roomchars[k].instance + " " + (vars->roomchars[k].walksound_on ? "on" : "off"));
    // Pictures may be decoded without a file; every other file stays.
    for (const auto& [file, size] : filetree(temp.path()))
      if (!file.ends_with(".png")) trace.push_back("file " + file + " " + std::to_string(size));
  }

  void matchgolden(const std::string& name) {
    const fs::path golden = fs::path(QUILLO_SOURCE_DIR) / "tests" / "shell" / "golden" / name;
    if (std::getenv("QUILLO_UPDATE_GOLDEN")) write_lines(golden, trace);
    const auto expected = read_lines(golden);
    ASSERT_TRUE(expected) << golden;
    EXPECT_EQ(trace, *expected);
  }

  TempFolder temp;
  std::string shown;
  size_t seen = 0;
  std::vector<std::string> trace;
};

TEST_F(LoadingOrderTest, ALargeGameWithFaultsLoadsInItsOrder) {
  TempFolder scratch;
  LargeGameMedia media;
  media.sound = read_file(write_wav(scratch, "s.wav", sine(440, 0.05))).value();
  const GameFixture game = largeloadinggame(40, media);
  write_large_loading_game(folder.path(), game, media);
  load();
  matchgolden("loading_large.txt");
}

TEST_F(LoadingOrderTest, TheDemoLoadsInItsOrder) {
  buildgame(fs::path(QUILLO_SOURCE_DIR) / "demo" / "game", folder.path());
  load();
  matchgolden("loading_demo.txt");
}

}  // namespace
}  // namespace quillo
