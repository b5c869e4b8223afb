#pragma once
// One logic tick: the start-up states, and in play the world step.

#include <functional>

#include "engine/shell/run.hpp"

namespace quillo {

// The game-state machine; exactly one branch runs per tick. The loader,
// run in the tick that leaves "loading", repaints the loading screen
// through `repaint`, which the frame hands down.
void processgame(Run& run, const std::function<void()>& repaint);

// Runs script work (statements and what runs them): an error it raises is
// logged, the script state is made idle again, and its message is shown to
// the player the first time it is met.
void runscriptwork(Run& run, const std::function<void()>& work);

// The world step of a tick in "ingame", in its fixed order.
void worldstep(Run& run);

}  // namespace quillo
