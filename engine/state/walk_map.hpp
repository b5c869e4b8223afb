#pragma once
// The walk grid of a room: 192 columns x 96 rows, cells numbered from 1.
// Cell (x, y) covers the room pixels (x - 1) * cell size .. x * cell size - 1
// across and likewise down.

#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "engine/state/geometry.hpp"

namespace quillo {

// The walk-grid cell a pixel coordinate lies in for a cell size:
// trunc(pixel / cellsize) + 1, kept within +-1000000; far outside the grid
// (-1000000) for a size that is not positive.
int32_t cellof(double pixel, double cellsize);
// The cell of a position, axis by axis.
inline TPoint cellof(TPoint2 position, double cellsize) {
  return {cellof(position.x, cellsize), cellof(position.y, cellsize)};
}

// One cell of a walk grid; its script, when it has one, is kept by the grid.
struct Rwalkcell {
  uint8_t blocked = 1;    // 1: characters cannot stand on or pass the cell
  uint8_t hasscript = 0;  // 1: a room character entering the cell runs its script
};

// Every cell reads blocked and without script until the grid is first
// written; only then are the cells stored, one dense array per room. The few
// cell scripts are stored by cell.
class Rwalkmap {
 public:
  static constexpr int columns = 192;
  static constexpr int rows = 96;

  static bool valid(int x, int y) { return x >= 1 && x <= columns && y >= 1 && y <= rows; }

  // The cell, nullptr outside the grid.
  const Rwalkcell* get(int x, int y) const;
  // The cell for writing, nullptr outside the grid; the first write stores
  // the whole grid, blocked.
  Rwalkcell* edit(int x, int y);

  // The cells of column x, rows 1..rows, for writing; empty outside the
  // grid. The first write stores the whole grid, blocked.
  std::span<Rwalkcell> editcolumn(int x);

  // The cell's script (empty when it has none), nullptr outside the grid.
  const TStringList* script(int x, int y) const;
  TStringList* editscript(int x, int y);

  // The cells of column x, rows 1..rows in order; nullptr outside the grid
  // or while the grid is not stored (every cell blocked).
  const Rwalkcell* column(int x) const {
    return !cells_.empty() && x >= 1 && x <= columns ? &cells_[cellnumber(x, 1)] : nullptr;
  }

  // The grid has been written since it was made or cleared.
  bool stored() const { return !cells_.empty(); }

  // Every cell blocked without script again, storage released.
  void clear();

 private:
  static size_t cellnumber(int x, int y) {
    return static_cast<size_t>(x - 1) * rows + static_cast<size_t>(y - 1);
  }

  std::vector<Rwalkcell> cells_;  // column by column, as the game data lists them
  std::map<size_t, TStringList> scripts_;
};

}  // namespace quillo
