#pragma once
// Finding the handler of an event in a script and queueing its block.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/state/mainvars.hpp"

namespace quillo {

// Looks for the first header `keyword` ("on", "level" or "row") in `script`
// that names `event` (lower case) and takes its handler: the conditions that
// begin it and the statement or block they guard, line ends removed. With
// `single`, "on" handlers go to `actionblock` and "level"/"row" handlers to
// `levelblock`; otherwise the block joins the queue of its event ("loop1",
// "loop2", "enter"/"exit", or the event queue). A "row" header matched by
// its first character also leaves its argument text in `rowargs`. Nothing
// changes when no header matches or the handler is empty.
void findscriptblock(Mainvars& m, const TStringList& script, std::string_view event, bool single,
                     std::string_view keyword);

// The blocks the event queue holds at most. A block that queues itself
// twice (two simulated clicks of its own thing) would grow it without end,
// and every statement read from its front would take longer, until the
// engine stopped answering.
inline constexpr size_t maxeventblocks = 1000;

// Queues a block in the event queue. When the queue is full the block is
// dropped, said on the console once until the queue has run empty.
void queueevent(Mainvars& m, std::string block);

}  // namespace quillo
