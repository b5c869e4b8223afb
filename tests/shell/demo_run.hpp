#pragma once
// The demo game built from its sources by the builder into a program
// folder, for runs of the engine on it, and the fixture of the tests that
// play it.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/state/lookups.hpp"
#include "engine/state/mainvars.hpp"
#include "tests/support/engine_run.hpp"
#include "tests/support/pin_gl_libraries.hpp"
#include "tests/support/temp_folder.hpp"
#include "tools/game_folder_writer.hpp"

namespace quillo {

inline std::filesystem::path builtdemo(const TempFolder& program) {
  buildgame(std::filesystem::path(QUILLO_SOURCE_DIR) / "demo" / "game", program.path());
  return program.path();
}

// The window pixel that shows game pixel (x, y).
inline TPoint windowpoint(const Mainvars& vars, int x, int y) {
  const TRect& v = vars.viewport;
  return {v.Left + x * (v.Right - v.Left) / vars.screenwidth, v.Top + y * (v.Bottom - v.Top) / vars.screenheight};
}

// The demo built and started, run into play.
class DemoTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run.started);
    beforeplay();
    ASSERT_TRUE(run.runtoplay());
    pin_gl_libraries();
  }
  // What a test's run needs before the game loads.
  virtual void beforeplay() {}

  // Frames of one tick each until `done`; false when `frames` pass first.
  template <class Done>
  bool play(Done done, int frames = 2000) {
    return run.rununtil(done, frames, FixedStepTimer::frame_period_ms);
  }
  // Room `room` is on screen, faded in all the way.
  bool shown(const char* room) const {
    return vars.fadestate == FadeState::voll && vars.currentroom == roomindex(vars, room);
  }

  TempFolder program;
  EngineRun run{builtdemo(program)};
  Mainvars& vars = run.vars;
};

}  // namespace quillo
