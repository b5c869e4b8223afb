#pragma once
// Holding script streams in time: "wait", "moviewait", "timer", and the
// per-tick countdown that fires the timers.

#include "engine/script/services.hpp"

namespace quillo {

// «wait (seconds)»: the running stream's wait counter takes the ticks; in a
// function the statement ends there.
Flow waitcommand(Mainvars& m, Services& s, const Statement& statement);

// «moviewait (seconds)»: holds the whole tick for that span of the steady
// clock (`moviewaituntil` in days of `Clock::milliseconds`), and every
// stream for two ticks. Nothing while a cutscene is being skipped.
Flow moviewaitcommand(Mainvars& m, Services& s, const Statement& statement);

// «timer (seconds)»: the next statement of the running stream is taken out
// of it and put in the first free timer, to run when the ticks have passed
// (at least one). All timers busy: nothing happens.
Flow timercommand(Mainvars& m, Services& s, const Statement& statement);

// One tick of the timers, while no dialogue or cutscene runs, the room is
// fully shown and the menu room is closed: each counts down and at 0 its
// statement is freed from the slot and run.
void counttimers(Mainvars& m, Services& s);

}  // namespace quillo
