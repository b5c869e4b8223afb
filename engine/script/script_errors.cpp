#include "engine/script/script_errors.hpp"

#include <stdexcept>

#include "engine/script/context.hpp"
#include "engine/state/console.hpp"

namespace quillo {

std::optional<std::string> runcaught(Mainvars& m, const std::function<void()>& work) {
  try {
    work();
    return std::nullopt;
  } catch (const std::exception& error) {
    const std::string message = error.what();
    const bool first = reporterror(m, "Script error in " + m.currentline, message);
    // No stream runs between ticks.
    Rscriptcontext idle;
    idle.currentline = m.currentline;
    restorecontext(m, idle);
    m.functiondepth = 0;
    m.skipchain = false;
    if (!first) return std::nullopt;
    return message;
  }
}

}  // namespace quillo
