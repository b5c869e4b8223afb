#pragma once
// One frame: the render device's state, the draw passes into the targets
// of this frame's page, the present pass, then the logic ticks that are
// due and the page flip; and the pass of the frame loop around it.

#include "engine/input/window_input.hpp"
#include "engine/shell/run.hpp"

namespace quillo {

// The frame routine. The loader repaints the loading screen from inside a
// tick through the repaint it is handed, which runs this again (the ticks
// of that nested frame find "isloading" and do nothing).
void TimerEvent(Run& run);

// One pass of the frame loop, as the program, the tests and the soak run
// it: the window's pending events into `input` (an error one of them raised
// is shown to the player), the frame timer advanced by `elapsedms`, then
// the frame with the ticks that are due; once the program is asked to end
// (`services.stop`), no frame. The close gate (serviceclose) follows the
// pass.
void framepass(Run& run, WindowInput& input, double elapsedms);

// One logic tick: tickcount moves on (0..49), then processgame. An error
// inside the tick loses the rest of it and is shown (showerror). After a
// tick whose scripts met the statement limit no further tick is due this
// frame.
void processevent(Run& run, const std::function<void()>& repaint);

}  // namespace quillo
