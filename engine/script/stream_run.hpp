#pragma once
// The one loop that runs a script stream's statements, for every stream:
// the main script, the cutscene, the enter/exit queue, the functions, the
// event queue and both loops.

#include <cstdint>
#include <stdexcept>

#include "engine/script/dispatch.hpp"
#include "engine/script/streams.hpp"

namespace quillo {

// The statements one piece of work (a tick, an input event) may run. A
// script that keeps running without a wait (a click block that simulates
// its own click) would otherwise hold the tick, and the engine, for ever.
inline constexpr int32_t maxworkstatements = 100000;

// A stream was to run a statement once the work had run
// `maxworkstatements`; what() is the console line that says so, naming the
// last statement run.
class StatementLimit : public std::runtime_error {
 public:
  explicit StatementLimit(const Mainvars& m);
};

// How a pass over a stream went.
struct StreamPass {
  bool ended = false;  // the stream reached its end
  bool ran = false;    // a statement ran
};

// Sets or clears the context flag of the stream's statements: `inmain`,
// `inloop1`, `inloop2`, `inenterexit`, `incutscenestep`, or `infunction`
// (with `functionslot` the function's slot when set); the event queue has
// none.
void setstreamcontext(Mainvars& m, Stream stream, bool on);

// While `mayrun()` holds: clear `blockskipped`, fetch the stream's next
// statement into `currentline`, stop at "end", else run it with the
// stream's context flag set. With `breakends`, a statement that leaves
// "end" in `currentline` ("break" in the main script, the loops and the
// functions) ends the pass as the stream's end does. Once the work has run
// its statements (`workstatements`, counted by runscriptline) it throws
// StatementLimit, taking nothing from the stream: the stream goes on from
// there in the next piece of work.
template <class MayRun>
StreamPass runstream(Mainvars& m, Services& s, Stream stream, bool breakends, MayRun mayrun) {
  StreamPass pass;
  while (mayrun()) {
    if (m.workstatements >= maxworkstatements) throw StatementLimit(m);
    m.blockskipped = false;
    m.currentline = nextscriptline(m, s.clock, stream);
    pass.ended = m.currentline == endline;
    if (pass.ended) break;
    setstreamcontext(m, stream, true);
    runscriptline(m, s, m.currentline);
    setstreamcontext(m, stream, false);
    pass.ran = true;
    pass.ended = breakends && m.currentline == endline;
    if (pass.ended) break;
  }
  return pass;
}

}  // namespace quillo
