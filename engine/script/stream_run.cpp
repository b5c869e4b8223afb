/*
 * Holds what `runstream` needs outside its template: the exception that ends work at the statement
 * limit, and the switch for the context flag around each statement.
 */
#include "engine/script/stream_run.hpp"

#include <string>

namespace quillo {

StatementLimit::StatementLimit(const Mainvars& m)
    : std::runtime_error("Scripts ran " + std::to_string(maxworkstatements) + " statements without a wait, the last " +
                         m.currentline + "; they go on next tick") {}

void setstreamcontext(Mainvars& m, Stream stream, bool on) {
  switch (stream.kind) {
    case StreamKind::main: m.inmain = on; break;
    case StreamKind::loop1: m.inloop1 = on; break;
    case StreamKind::loop2: m.inloop2 = on; break;
    case StreamKind::enterexit: m.inenterexit = on; break;
    case StreamKind::cut: m.incutscenestep = on; break;
    case StreamKind::function:
      m.infunction = on;
      // Written only when setting, so the slot outlives the cleared flag.
      if (on) m.functionslot = stream.number;
      break;
    case StreamKind::events: break;
  }
}

}  // namespace quillo
