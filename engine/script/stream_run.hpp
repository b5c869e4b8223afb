#pragma once
// The one loop that runs a script stream's statements, for every stream:
// the main script, the cutscene, the enter/exit queue, the functions, the
// event queue and both loops.

#include "engine/script/dispatch.hpp"
#include "engine/script/streams.hpp"

namespace quillo {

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
// functions) ends the pass as the stream's end does.
template <class MayRun>
StreamPass runstream(Mainvars& m, Services& s, Stream stream, bool breakends, MayRun mayrun) {
  StreamPass pass;
  while (mayrun()) {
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
