#pragma once
// The developer console: the log with its input line, the history of the
// lines typed, and the lines it executes (queries about rooms, objects,
// characters, functions, variables and texts; anything else runs as a
// script statement).

#include "engine/script/services.hpp"

namespace quillo {

// Opens the console, or closes it with its history and scroll reset.
void togglekonsole(Mainvars& m);

// A key down while the console is open: Page Up and Page Down scroll the
// log, up and down arrows walk the history, Return executes the line.
void konsolekey(Mainvars& m, Services& s, int key);

// A typed character while the console is open: Backspace removes the last
// one; control characters, braces, 127, the paragraph sign, "^" and "\" are
// not taken.
void konsoletype(Mainvars& m, unsigned char character);

// Executes the input line and empties it.
void runkonsoleline(Mainvars& m, Services& s);

}  // namespace quillo
