#pragma once
// Walk maps drawn as text for the shell tests. A drawing sits at the
// top-left of the 192 x 96 grid: '#' and 'X' are blocked, every other
// character is free, and every cell outside the drawing is blocked. Letters
// mark cells the tests look up ('S' start, 'T' or 'X' target...).

#include <string>
#include <string_view>
#include <vector>

#include "engine/state/geometry.hpp"
#include "engine/state/walk_map.hpp"

namespace quillo::testing {

using Drawing = std::vector<std::string>;

inline Rwalkmap drawwalkmap(const Drawing& rows) {
  Rwalkmap map;
  map.edit(1, 1);  // stores the grid, all blocked
  for (size_t y = 0; y < rows.size(); ++y) {
    for (size_t x = 0; x < rows[y].size(); ++x) {
      const char c = rows[y][x];
      map.edit(static_cast<int>(x) + 1, static_cast<int>(y) + 1)->blocked = c == '#' || c == 'X';
    }
  }
  return map;
}

// The cell showing `mark`; (0, 0) when none does.
inline TPoint findmark(const Drawing& rows, char mark) {
  for (size_t y = 0; y < rows.size(); ++y) {
    const size_t x = rows[y].find(mark);
    if (x != std::string::npos) return {static_cast<int32_t>(x) + 1, static_cast<int32_t>(y) + 1};
  }
  return {};
}

// The drawing with `mark` written on the given cells (inside the drawing).
inline Drawing drawcells(Drawing rows, const std::vector<TPoint>& cells, char mark) {
  for (const TPoint c : cells) {
    if (c.y >= 1 && c.y <= static_cast<int>(rows.size()) && c.x >= 1 &&
        c.x <= static_cast<int>(rows[c.y - 1].size())) {
      rows[c.y - 1][c.x - 1] = mark;
    }
  }
  return rows;
}

inline std::string cellname(TPoint c) { return std::to_string(c.x) + "," + std::to_string(c.y); }

}  // namespace quillo::testing
