#pragma once
// The developer console's log.

#include <string>

#include "engine/state/mainvars.hpp"

namespace quillo {

// Marks the engine's own console lines (U+00A6 in the code page).
constexpr char konsolemark = '\xA6';

// Appends a line; beyond 100 lines the oldest is dropped. `maxpos` counts
// the lines that are not the engine's own.
void konsoleadd(Mainvars& m, const std::string& line);

}  // namespace quillo
