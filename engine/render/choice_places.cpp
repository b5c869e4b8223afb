/*
 * Works out which choice rows are visible and which one lies under a point. choiceat first turns
 * the point into a place number by dividing by the row or column size, then looks that place up in
 * the list from choiceplaces.
 */
#include "engine/render/choice_places.hpp"

#include <algorithm>

#include "common/numbers.hpp"
#include "engine/render/bitmap_text.hpp"

namespace quillo {

namespace {

bool shown(const std::string& entry) { return entry.size() >= 2; }

}  // namespace

TextChoiceBox textchoicebox(const Mainvars& vars) {
  const Rtextmode& tm = vars.textmode;
  const Rfont* font = bitmapfont(vars, vars.textfont);
  const int lh = font ? font->patheight : 0;
  // A y below 1 sets the bottom of the box at the bottom of the screen.
  return {tm.x, tm.width < 1 ? vars.screenwidth : tm.width,
          tm.y < 1 ? vars.screenheight : clampint(int64_t{tm.y} + int64_t{tm.rowcount} * lh), lh};
}

std::vector<int> choiceplaces(const Mainvars& vars) {
  const int last = std::min(vars.textmode.rowcount, vars.rowtexts.hi());
  std::vector<int> rows;
  if (vars.textsceneitems) {
    for (int row = 1; row <= last; ++row)
      if (shown(vars.rowtexts[row])) rows.push_back(row);
  } else {
    for (int row = last; row >= 1; --row)
      if (shown(vars.rowtexts[row])) rows.push_back(row);
  }
  return rows;
}

// The box's places are worked out in 64 bits: a script may put the box
// anywhere.
int choiceat(const Mainvars& vars, TPoint p) {
  const Rtextmode& tm = vars.textmode;
  int64_t place = 0;
  if (vars.textsceneitems) {
    const int u = vars.screenwidth == 320 ? 30 : 60;
    // With the box at x 0 and columns of 60, a point at x 135 gives 125 / 60 = 2, so place 3.
    const int64_t t = (int64_t{p.x} - tm.x - 10) / u;
    const int64_t top = tm.y == 0 ? vars.screenheight - u : tm.y;
    if (t < 0 || t >= tm.rowcount || p.y < top || p.y >= top + u) return -1;
    place = t + 1;
  } else {
    const TextChoiceBox box = textchoicebox(vars);
    if (box.lh <= 0) return -1;
    const int64_t u = (int64_t{box.bottom} - p.y) / box.lh;
    if (u < 0 || u >= tm.rowcount || p.x < box.x || p.x > int64_t{box.x} + box.width) return -1;
    place = u + 1;
  }
  const std::vector<int> rows = choiceplaces(vars);
  // Hidden rows leave fewer places than rowcount, so the place is checked again here.
  return place <= static_cast<int>(rows.size()) ? rows[place - 1] : -1;
}

}  // namespace quillo
