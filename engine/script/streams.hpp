#pragma once
// The script streams: reading one statement at a time from the event
// queues, the loops, the functions, the cutscene and the main script, with
// the condition statements evaluated and the statement or block after a
// false condition skipped.

#include <string>
#include <string_view>

#include "common/clock.hpp"
#include "engine/state/mainvars.hpp"

namespace quillo {

// What a stream returns instead of a statement: nothing to run now, and a
// skipped statement or block. Neither is a command.
inline constexpr std::string_view endline = "\"end\"";
inline constexpr std::string_view nextline = "\"next\"";

// The cutscene number passed for every stream but "cut".
constexpr int nocutscene = 4999;

// The next statement of `stream`: "obj" the event queue, "obo" the
// enter/exit queue, "ob2" loop 1, "ob3" loop 2, "obf" + n function n,
// "cut" the script of cutscene `cutscene`, "mai" the main script.
// Conditions read the date and time from `clock`.
std::string nextscriptline(Mainvars& m, const Clock& clock, std::string_view stream,
                           int cutscene = nocutscene);

}  // namespace quillo
