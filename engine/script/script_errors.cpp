/*
 * Keeps an exception from script work inside the tick, leaving the script state idle and passing
 * on at most a message.
 */
#include "engine/script/script_errors.hpp"

#include <stdexcept>
#include <utility>

#include "common/stop_request.hpp"
#include "engine/script/context.hpp"
#include "engine/script/stream_run.hpp"
#include "engine/state/console.hpp"

namespace quillo {

namespace {

// No stream runs between pieces of work.
void idle(Mainvars& m) {
  Rscriptcontext idle;
  // Carried over so that restoring the blank context does not wipe the running statement's text.
  idle.currentline = m.currentline;
  restorecontext(m, idle);
  m.functiondepth = 0;
  m.skipchain = false;
}

}  // namespace

std::optional<std::string> runcaught(Mainvars& m, const std::function<void()>& work) {
  m.workstatements = 0;
  try {
    work();
    // Work that ran no statement leaves the flag alone, so an empty piece between two that met the
    // limit brings no second console line.
    if (m.workstatements > 0) m.statementlimitmet = false;
    return std::nullopt;
  } catch (const Stopped&) {
    idle(m);
    return std::nullopt;
  } catch (const StatementLimit& limit) {
    if (!std::exchange(m.statementlimitmet, true)) konsolefault(m, limit.what());
    idle(m);
    return std::nullopt;
  } catch (const std::exception& error) {
    const std::string message = error.what();
    const bool first = reporterror(m, "Script error in " + m.currentline, message);
    idle(m);
    if (!first) return std::nullopt;
    return message;
  }
}

}  // namespace quillo
