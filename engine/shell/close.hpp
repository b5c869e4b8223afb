#pragma once
// The end of the program: the close gate, and the clean-up after the loop.

#include "engine/shell/run.hpp"

namespace quillo {

// The close request: refused before "ingame" unless the engine itself
// ended start-up (versionrefused), the window is gone (windowlost) or the
// program is asked to end (SIGTERM, SIGINT). An accepted close sets "closing", stops
// the sound (unless start-up was ended) and a playing video, removes the
// running marker and marks the shell closed. True when accepted.
bool FormClose(Run& run);

// Carries out a close asked for during the frame, or the end the program
// is asked for; called by the loop after each frame, never from inside a
// tick.
void serviceclose(Run& run);

// After the loop: the canvas is released, the temporary game folder is
// deleted (only by the instance that holds the lock), the lock is dropped,
// and the sound output is closed, before the game state is freed.
void FormDestroy(Run& run);

// When the display is lost and the process must end at once: what a close
// and the clean-up after the loop leave on disk goes (the running marker,
// the temporary game folder); nothing else is touched.
void clearupafterlostdisplay(const Run& run);

}  // namespace quillo
