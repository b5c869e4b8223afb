#pragma once
// Looking for a text in the engine console.

#include <string>
#include <string_view>

#include "engine/state/mainvars.hpp"

namespace quillo {

// True when some console line holds `text`.
inline bool consolehas(const Mainvars& vars, std::string_view text) {
  for (const std::string& line : vars.konsole.liste)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace quillo
