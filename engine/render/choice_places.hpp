#pragma once
// Where the rows of a dialogue's choice box are shown, for their drawing
// and for the mouse alike. A row whose entry holds no text after its row
// character takes no place and leaves no gap: the rows that remain are
// packed, text rows upward from the bottom of the box beginning with the
// last row, item rows rightward beginning with the first.

#include <vector>

#include "engine/state/mainvars.hpp"

namespace quillo {

// The box of text rows: its left, width and bottom, and the line height of
// the dialogue's font (0 without one). Its height is one line a row,
// shown or not.
struct TextChoiceBox {
  int x = 0;
  int width = 0;
  int bottom = 0;
  int lh = 0;
};
TextChoiceBox textchoicebox(const Mainvars& vars);

// The rows that are shown, in the order of their places: place 1 first.
std::vector<int> choiceplaces(const Mainvars& vars);

// The row shown at game pixel `p`; -1 for none. Text rows are a line high
// and the box's width wide; item rows are columns of 60 pixels (30 in a
// game 320 wide) from 10 pixels right of the box's left, in a band as high
// from its top.
int choiceat(const Mainvars& vars, TPoint p);

}  // namespace quillo
