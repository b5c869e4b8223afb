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

// The script streams: the event queue ("obj"), the enter/exit queue
// ("obo"), loop 1 ("ob2"), loop 2 ("ob3"), a function ("obf" and its slot),
// a cutscene's script ("cut") and the main script ("mai").
enum class StreamKind { events, enterexit, loop1, loop2, function, cut, main };

// A stream; `number` is the function's slot or the cutscene.
struct Stream {
  StreamKind kind;
  int number = 0;
  bool operator==(const Stream&) const = default;
};

// The next statement of a stream; nothing ("end") for a function slot or a
// cutscene that does not exist. Conditions read the date and time from
// `clock`.
std::string nextscriptline(Mainvars& m, const Clock& clock, Stream stream);

}  // namespace quillo
