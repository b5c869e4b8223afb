// The loader reads, extracts and decodes on worker threads while the main
// thread commits the results in the loading order. A large generated game
// and the demo load here; built under ThreadSanitizer (QUILLO_TSAN), any
// data race between them fails the test.

#include <gtest/gtest.h>

#include "engine/shell/close.hpp"
#include "engine/shell/frame.hpp"
#include "engine/state/member_lines.hpp"
#include "platform/archive/member_stream.hpp"
#include "platform/archive/zip_writer.hpp"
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

TEST(LoaderStress, AMemberIsReadWhileItInflatesOrLeftEarly) {
  std::string text;
  for (int line = 0; line < 200000; ++line) text += std::to_string(line * 7919) + "\n";
  const Archive archive = Archive::open_memory(zip_archive({{"game.002", text}}), "game.dat");
  for (size_t left : {size_t{0}, size_t{1}, size_t{300000}, size_t{900000}, text.size()}) {
    MemberStream stream(archive, 0);
    MemberLines in("game.002", stream);
    size_t lines = 0;
    while (!in.atend() && lines * 8 < left) {
      in.next("a line");
      ++lines;
    }
    if (left == text.size()) {
      while (!in.atend()) in.next("a line");
      EXPECT_EQ(in.lineno(), 200000);
      stream.finish();
    }
  }
}

}  // namespace
}  // namespace quillo
