#pragma once
// Errors raised while statements run: a number argument that is no number,
// an index outside a table. They end the rest of the tick's script work;
// play goes on.

#include <functional>
#include <optional>
#include <string>

#include "engine/state/mainvars.hpp"

namespace quillo {

// Runs `work`. An error it raises is reported ("Script error in" the
// running statement, with reporterror) and the script state made idle; its
// message is returned the first time it is met in the run, so the caller
// shows it in a message box once, never again for the same message.
std::optional<std::string> runcaught(Mainvars& m, const std::function<void()>& work);

}  // namespace quillo
