#pragma once
// A run on a recording canvas for a game folder written in code, with a
// fixed clock and the test platform.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/shell/device.hpp"
#include "engine/shell/frame.hpp"
#include "tests/support/command_hooks.hpp"
#include "tests/support/fixed_clock.hpp"
#include "tests/support/game_folder.hpp"
#include "tests/support/test_platform.hpp"

namespace quillo {

class ShellTest : public testing::Test {
 protected:
  explicit ShellTest(const GameFolderSetup& setup = {}) {
    write_game_folder(folder.path(), setup);
    vars->programfolder = folder.path().string();
    vars->screenwidth = setup.width;
    vars->screenheight = setup.height;
    vars->viewport = {0, 0, setup.width, setup.height};
    vars->monitorwidth = setup.width;
    vars->monitorheight = setup.height;
    size_screen_tables(*vars, setup.width, setup.height);
  }

  // One pass of the loop: 20 ms pass, the frame.
  void pass(double ms = 20) {
    run.services.timer.advance(ms);
    TimerEvent(run);
  }

  TempFolder folder;
  TestPlatform platform;
  FixedClock clock{{}, 1000};
  std::int64_t& clockms = clock.ms;
  quillo::Run run{platform, codepage(1252), clock, 7};
  // Handlers the test gives in place of the engine's.
  CommandHooks hooks{run.commands};
  Mainvars* vars = &run.vars;
  std::vector<std::string>& messages = platform.messages;
  // The recording canvas of the render device, once the first frame made it.
  RecordingCanvas*& canvas = platform.canvas;
  bool& refusetargets = platform.refusetargets;
  // Ticks run so far (fewer than 50).
  int ticks() const { return vars->tickcount; }
};

}  // namespace quillo
