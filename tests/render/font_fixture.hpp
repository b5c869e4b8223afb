#pragma once
// A fixed-width bitmap font of 16 cells a row and 6 rows a page, in
// "westerneurope": every glyph advances `advance` and copies `drawn` pixels.

#include "engine/state/text_vars.hpp"

namespace quillo {

inline Rfont fixedfont(int patwidth, int patheight, int advance, int drawn, int pages) {
  Rfont f;
  f.bmpcount = pages;
  f.patwidth = patwidth;
  f.patheight = patheight;
  f.rowcount = 16;
  f.colcount = 6;
  f.charwidths.fill(advance);
  f.charwidths2.fill(drawn);
  f.images.fill(-1);
  f.charsetname = "westerneurope";
  return f;
}

}  // namespace quillo
