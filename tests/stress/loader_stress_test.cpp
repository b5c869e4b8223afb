// The loader reads, extracts and decodes on worker threads while the main
// thread commits the results in the loading order. A large generated game
// and the demo load here; built under ThreadSanitizer (QUILLO_TSAN), any
// data race between them fails the test.

#include <gtest/gtest.h>

#include "engine/shell/close.hpp"
#include "engine/shell/frame.hpp"
#include "tests/platform/audio/audio_fixture.hpp"
#include "tests/support/fixed_clock.hpp"
#include "tests/support/game_folder.hpp"
#include "tests/support/large_loading_game.hpp"
#include "tests/support/test_platform.hpp"
#include "tools/game_folder_writer.hpp"

namespace quillo {
namespace {

namespace fs = std::filesystem;

// A run on a recording canvas of the game in `program`, loaded into play.
void loadintoplay(const fs::path& program) {
  TestPlatform platform;
  FixedClock clock{{}, 1000};
  Run run{platform, codepage(1252), clock, 7};
  TempFolder temp;
  Mainvars& vars = run.vars;
  vars.programfolder = program.string();
  vars.tempfolder = temp.path().string();
  setscreen(vars, 640, 480);
  vars.viewport = {0, 0, 640, 480};
  vars.monitorwidth = 640;
  vars.monitorheight = 480;
  for (int frame = 0; frame < 300 && vars.gamestate != GameState::ingame && !run.closed; ++frame) {
    run.services.timer.advance(20);
    TimerEvent(run);
    serviceclose(run);
  }
  EXPECT_EQ(vars.gamestate, GameState::ingame);
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_TRUE(fs::exists(temp.path() / "restart.sav"));
}

TEST(LoaderStress, ALargeGameLoadsWhileTheWorkersReadAhead) {
  TempFolder program, scratch;
  write_game_folder(program.path(), {});
  LargeGameMedia media;
  media.sound = read_file(write_wav(scratch, "s.wav", sine(440, 0.02))).value();
  write_large_loading_game(program.path(), largeloadinggame(60, media), media);
  loadintoplay(program.path());
}

TEST(LoaderStress, TheDemoLoadsWhileTheWorkersReadAhead) {
  TempFolder program;
  write_game_folder(program.path(), {});
  buildgame(fs::path(QUILLO_SOURCE_DIR) / "demo" / "game", program.path());
  loadintoplay(program.path());
}

}  // namespace
}  // namespace quillo
