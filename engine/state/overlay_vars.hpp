#pragma once
// State of the rooms drawn over the current one and of the menus: the verb
// coin, the taskbar, the menu room and the built-in save and load menu.

#include <cstdint>
#include <string>

#include "common/table.hpp"
#include "engine/state/geometry.hpp"

namespace quillo {

struct OverlayVars {
  // Verb coin: a room shown at the mouse as a command wheel.
  bool usecoin = false;
  bool coinrightclick = false;
  std::string popupcoinname;
  int32_t popupcoinroom = 0;
  int32_t popupcoinfade = 0;  // milliseconds
  int32_t popupcoinoffx = 0;
  int32_t popupcoinoffy = 0;
  TRect popupcoinbounds;
  bool coinpopped = false;
  int32_t coinroom = -1;  // -1 = none
  uint32_t coincolor = 0xFFFFFF;
  uint8_t coinalpha = 0;
  bool coinshown = false;
  TPoint coinpos;
  std::string coinobject;  // element under the mouse when the coin opened
  bool coinfadein = false;
  int32_t coinfadeticks = 0;
  int32_t coinfadepos = 0;

  // Taskbar: a room drawn at the top or bottom edge.
  std::string taskbarname;  // empty = no taskbar
  int32_t taskbarroom = 0;
  bool taskbarshown = false;
  bool taskbartop = false;
  int32_t taskbary = 0;
  int32_t taskbarbasey = 0;
  int32_t taskbaroffset = 0;
  int32_t taskbarslide = 0;
  int32_t taskbarmode = 0;  // 1 fixed; 2 and above it slides
  bool taskbarpopup = false;
  int32_t taskbarhandle = 0;
  int32_t taskbarslidestep = 10;
  bool autotaskbar = false;
  int64_t taskbaralpha = 0xFF000000;
  uint8_t barroomalpha = 0;

  // Menu room and built-in menu.
  bool menuisroom = false;
  std::string menuroomname;
  bool menuenabled = true;
  bool menuroomopen = false;
  bool menuopen = false;
  int32_t menufadeticks = 0;
  int32_t menufadepos = 0;
  bool menufadein = false;
  uint32_t menuboxcolor = 0;
  uint32_t menutextcolor = 0;
  uint32_t menuframecolor = 0;
  int32_t saveslot = 1;
  bool menuconfirm = false;
  std::string menuitem;
  std::string menuconfirmitem;
  bool menuopened = false;
  int32_t menubuttonwidth = 0;
  int32_t menuslotwidth = 0;
  int32_t menuconfirmwidth = 0;  // of "Really?" in font 1, for the box's halves
  int32_t menuleft = 0;
  int32_t menutop = 0;
  int32_t menuright = 0;
  int32_t menubottom = 0;
  int32_t menumargin = 0;
  int32_t menuframealpha = 0;
  int32_t menuboxalpha = 0;
  uint8_t menutextalpha = 0;
  Table<std::string> savenames{1, 10};  // names of the save slots
};

}  // namespace quillo
