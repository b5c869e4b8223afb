#include "engine/script/script_errors.hpp"

#include <algorithm>
#include <iostream>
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
    konsoleadd(m, engineconsoleline("Script error in " + m.currentline + ": " + message));
    std::cerr << "Script error in " << m.currentline << ": " << message << '\n';
    // No stream runs between ticks.
    ScriptContext idle;
    idle.currentline = m.currentline;
    restorecontext(m, idle);
    m.functiondepth = 0;
    m.skipchain = false;
    if (std::find(m.boxederrors.begin(), m.boxederrors.end(), message) != m.boxederrors.end())
      return std::nullopt;
    m.boxederrors.push_back(message);
    return message;
  }
}

}  // namespace quillo
