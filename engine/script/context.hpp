#pragma once
// The execution context of a statement: which stream it came from and the
// statement itself. Commands that run statements of another stream inside
// their own save it and restore it afterwards.

#include <cstdint>
#include <exception>
#include <string>

#include "engine/script/streams.hpp"
#include "engine/state/mainvars.hpp"

namespace quillo {

inline Rscriptcontext savecontext(const Mainvars& m) { return m; }
inline void restorecontext(Mainvars& m, const Rscriptcontext& context) {
  static_cast<Rscriptcontext&>(m) = context;
}

// Restores the context saved at its making when it goes out of scope. When
// a statement stops with an error the context stays as it was at the error,
// for the report; `runcaught` then clears it.
class ContextGuard {
 public:
  explicit ContextGuard(Mainvars& m)
      : m_(m), saved_(savecontext(m)), exceptions_(std::uncaught_exceptions()) {}
  ~ContextGuard() {
    if (std::uncaught_exceptions() == exceptions_) restorecontext(m_, saved_);
  }
  ContextGuard(const ContextGuard&) = delete;
  ContextGuard& operator=(const ContextGuard&) = delete;

 private:
  Mainvars& m_;
  Rscriptcontext saved_;
  int exceptions_;
};

// Whether the running statement may make its stream wait: it comes from a
// cutscene or dialogue, loop 1, loop 2, the main script or a function, not
// from a plain event block.
bool waitcontext(const Mainvars& m);

// The wait counter of the stream the running statement came from: the
// function's, loop 1's, loop 2's, the main script's, else `cutwait` (event
// and enter/exit queues, cutscene, dialogue). An invalid function slot
// falls back to `cutwait`.
int32_t& waitcounter(Mainvars& m);

// The stream the running statement came from, for fetching the statement
// after it: the function, the enter/exit queue, a loop, the main script, the
// cutscene shown (a minicut's statements come from the event queue), else
// the event queue.
Stream currentstream(const Mainvars& m);

// Whether a cutscene, a dialogue, a character action or the menu room
// interrupts loop 2 and the functions started with "loop2".
bool loop2interrupted(const Mainvars& m);

}  // namespace quillo
