#pragma once
// A shell on a recording canvas for a game folder written in code, with a
// fixed clock and a fake audio host.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/shell/device.hpp"
#include "engine/shell/frame.hpp"
#include "platform/canvas/recording_canvas.hpp"
#include "tests/shell/fake_audio.hpp"
#include "tests/support/fixed_clock.hpp"
#include "tests/support/game_folder.hpp"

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
    shell.opencanvas = [this]() -> std::unique_ptr<Canvas> {
      auto owned = std::make_unique<RecordingCanvas>();
      canvas = owned.get();
      if (refusetargets) owned->refuse_targets();
      return owned;
    };
    shell.showmessage = [this](std::string_view, std::string_view text) { messages.emplace_back(text); };
    vars->clock = &clock;
    shell.audio = &audio;
  }

  // One pass of the loop: 20 ms pass, the frame.
  void pass(double ms = 20) {
    shell.timer.advance(ms);
    TimerEvent(shell);
  }

  // Counts the ticks that reach the world step.
  void countticks() {
    shell.calls.animatemouse = [this] {
      ++ticks;
      tickpages.push_back(vars->renderpage);
    };
  }

  TempFolder folder;
  std::unique_ptr<Mainvars> vars = std::make_unique<Mainvars>();
  Shell shell{*vars, codepage(1252)};
  FakeAudio audio;
  RecordingCanvas* canvas = nullptr;
  bool refusetargets = false;
  std::vector<std::string> messages;
  FixedClock clock{{}, 1000};
  std::int64_t& clockms = clock.ms;
  int ticks = 0;
  std::vector<int> tickpages;
};

}  // namespace quillo
