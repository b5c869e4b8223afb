/*
 * Keeps a room's walk grid cheap until it is written: reads of an empty store share one blocked
 * cell, edits create the store through editcolumn, and scripts sit apart in a map under the same
 * cell number.
 */
#include "engine/state/walk_map.hpp"

#include <algorithm>
#include <cmath>

namespace quillo {

int32_t cellof(double pixel, double cellsize) {
  constexpr double limit = 1000000;
  if (!(cellsize > 0)) return static_cast<int32_t>(-limit);
  // Clamped before the cast, because converting a double outside the range of int32_t is
  // undefined. Pixel 25 at cell size 10 gives trunc(2.5) + 1 = 3.
  return static_cast<int32_t>(std::clamp(std::trunc(pixel / cellsize) + 1, -limit, limit));
}

namespace {
const Rwalkcell blockedcell{};
const TStringList noscript;
}  // namespace

const Rwalkcell* Rwalkmap::get(int x, int y) const {
  if (!valid(x, y)) return nullptr;
  return cells_.empty() ? &blockedcell : &cells_[cellnumber(x, y)];
}

Rwalkcell* Rwalkmap::edit(int x, int y) {
  if (!valid(x, y)) return nullptr;
  return &editcolumn(x)[static_cast<size_t>(y - 1)];
}

std::span<Rwalkcell> Rwalkmap::editcolumn(int x) {
  if (!valid(x, 1)) return {};
  if (cells_.empty()) cells_.resize(static_cast<size_t>(columns) * rows);
  return std::span<Rwalkcell>(cells_).subspan(cellnumber(x, 1), rows);
}

const TStringList* Rwalkmap::script(int x, int y) const {
  if (!valid(x, y)) return nullptr;
  const auto found = scripts_.find(cellnumber(x, y));
  return found == scripts_.end() ? &noscript : &found->second;
}

TStringList* Rwalkmap::editscript(int x, int y) {
  if (!valid(x, y)) return nullptr;
  return &scripts_[cellnumber(x, y)];
}

void Rwalkmap::clear() {
  // Swapped with an empty vector because clear() alone would keep the capacity allocated.
  std::vector<Rwalkcell>().swap(cells_);
  scripts_.clear();
}

}  // namespace quillo
