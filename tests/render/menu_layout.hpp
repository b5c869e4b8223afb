#pragma once
// The built-in menu of a 640 x 480 game whose font 1 is 20 pixels high,
// laid out as the loader lays it out for buttons 40, slots 120 and
// "Really?" 56 pixels wide.

#include "engine/state/mainvars.hpp"
#include "tests/render/font_fixture.hpp"

namespace quillo {

inline void laymenu(Mainvars& m) {
  m.screenwidth = 640;
  m.screenheight = 480;
  m.fontcount = 1;
  m.gamefonts[1] = fixedfont(10, 20, 8, 8, 1);
  m.menubuttonwidth = 40;
  m.menuslotwidth = 120;
  m.menuconfirmwidth = 56;
  m.menumargin = 20;
  m.menuleft = 210;
  m.menuright = 430;
  m.menutop = 90;
  m.menubottom = 390;
}

}  // namespace quillo
