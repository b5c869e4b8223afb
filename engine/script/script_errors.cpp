#include "engine/script/script_errors.hpp"

#include <cstdio>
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
    const std::string line = "Script error in " + m.currentline + ": " + message;
    konsoleadd(m, engineconsoleline(line));
    std::fprintf(stderr, "quilloengine: %s\n", line.c_str());
    // No stream runs between ticks.
    Rscriptcontext idle;
    idle.currentline = m.currentline;
    restorecontext(m, idle);
    m.functiondepth = 0;
    m.skipchain = false;
    if (!firstshowing(m, message)) return std::nullopt;
    return message;
  }
}

}  // namespace quillo
