/*
 * Turns a statement's seconds into ticks or a clock time kept in the game state, and later runs
 * the statements put off by a timer. timercommand fills a slot, and counttimers empties it through
 * runscriptline. The two timer arrays share their slot numbers, and an empty line marks a free
 * slot.
 */
#include "engine/script/waits_timers.hpp"

#include <algorithm>

#include "engine/script/arguments.hpp"
#include "engine/script/context.hpp"
#include "engine/script/dispatch.hpp"
#include "engine/script/streams.hpp"

namespace quillo {

Flow waitcommand(Mainvars& m, Services& s, const Statement& statement) {
  waitcounter(m) = secondsfield(m, s.clock, statement.field(1));
  return m.infunction ? Flow::stop : Flow::next;
}

Flow moviewaitcommand(Mainvars& m, Services& s, const Statement& statement) {
  if (m.cutmode.incutscene && m.cutmode.jumpover) return Flow::next;
  const int ticks = secondsfield(m, s.clock, statement.field(1));
  m.moviewaiting = true;
  // A tick counts as 20 ms here: 50 ticks from 10000 ms end at 11000 ms.
  m.moviewaituntil = millisecondstodays(static_cast<double>(s.clock.milliseconds()) + ticks * 20.0);
  m.cutwait = 2;
  m.mainwait = 2;
  m.loop1wait = 2;
  m.loop2wait = 2;
  return Flow::next;
}

Flow timercommand(Mainvars& m, Services& s, const Statement& statement) {
  const auto free = std::find_if(m.timerlines.begin(), m.timerlines.end(),
                                 [](const std::string& line) { return line.empty(); });
  // Leaving before nextscriptline keeps the statement in its stream.
  if (free == m.timerlines.end()) return Flow::next;
  const int slot = m.timerlines.lo() + static_cast<int>(free - m.timerlines.begin());
  const int ticks = secondsfield(m, s.clock, statement.field(1));
  const Stream stream = currentstream(m);
  m.timerticks[slot] = std::max(ticks, 1);
  m.timerlines[slot] = nextscriptline(m, s.clock, stream);
  return m.infunction ? Flow::stop : Flow::next;
}

void counttimers(Mainvars& m, Services& s) {
  if (m.textmode.intextscene || m.cutmode.incutscene || m.fadestate != FadeState::voll || m.menuroomopen)
    return;
  // A statement run here may fill a later slot, which this same pass still counts down.
  for (int k = m.timerlines.lo(); k <= m.timerlines.hi(); ++k) {
    if (m.timerlines[k].empty()) continue;
    if (m.timerticks[k] > 0) --m.timerticks[k];
    if (m.timerticks[k] > 0) continue;
    // The slot is free before its statement runs, which may start a timer.
    const std::string line = std::move(m.timerlines[k]);
    // A moved-from string need not be empty, and only an empty line frees the slot.
    m.timerlines[k].clear();
    runscriptline(m, s, line);
  }
}

}  // namespace quillo
