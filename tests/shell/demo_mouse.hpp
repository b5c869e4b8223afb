#pragma once
// The player's mouse over a run of the demo: game pixels shown in the
// window, and moves and clicks as the window passes them to the engine.

#include <string_view>

#include "engine/input/mouse_input.hpp"
#include "tests/shell/demo_run.hpp"
#include "tests/support/engine_run.hpp"

namespace quillo {

struct DemoMouse {
  EngineRun& run;

  // The window pixel that shows game pixel (x, y).
  TPoint window(int x, int y) const {
    return windowpoint(run.vars, x, y);
  }

  void move(int x, int y) {
    const TPoint p = window(x, y);
    run.vars.cursorpos = p;
    mousemove(run.vars, p.x, p.y);
  }

  void click(int x, int y, std::string_view button = "mbleft") {
    const TPoint p = window(x, y);
    mousedown(run.vars, run.engine.services, button, p.x, p.y);
    mouseup(run.vars, run.engine.services, button, p.x, p.y);
  }
};

}  // namespace quillo
