#pragma once
// Errors raised while statements run: a number argument that is no number,
// an index outside a table. They end the rest of the tick's script work;
// play goes on. So does work that met the statement limit of the streams,
// and work that found the program asked to end.

#include <functional>
#include <optional>
#include <string>

#include "engine/state/mainvars.hpp"

namespace quillo {

// Runs `work`, a piece of work with its own count of statements. An error
// it raises is reported ("Script error in" the running statement, with
// reporterror) and the script state made idle; its message is returned the
// first time it is met in the run, so the caller shows it in a message box
// once, never again for the same message. Work that met the statement limit
// says so on the console (once while piece after piece meets it); work that
// found the program asked to end (Stopped) is dropped without a word.
std::optional<std::string> runcaught(Mainvars& m, const std::function<void()>& work);

}  // namespace quillo
