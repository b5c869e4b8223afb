#pragma once
// Small value types shared by the records of the game state: integer and
// single-precision points, rectangles and the string lists scripts and texts
// are kept in.

#include <cstdint>
#include <string>
#include <vector>

namespace quillo {

// A point in whole pixels or cells.
struct TPoint {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const TPoint&) const = default;
};

// A point in single-precision pixels, as the canvas takes them.
struct TPoint2 {
  float x = 0;
  float y = 0;
  bool operator==(const TPoint2&) const = default;
};

struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  bool operator==(const TRect&) const = default;
};

using TStringList = std::vector<std::string>;

}  // namespace quillo
