#pragma once
// One logic tick: the start-up states, and in play the world step.

#include "engine/shell/shell.hpp"

namespace quillo {

// The game-state machine; exactly one branch runs per tick.
void processgame(Shell& shell);

// The world step of a tick in "ingame", in its fixed order.
void worldstep(Shell& shell);

}  // namespace quillo
