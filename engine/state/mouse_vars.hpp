#pragma once
// Mouse, command and action state (the cursors themselves are a world
// record), the command table, and the items and inventories.

#include <cstdint>
#include <string>

#include "common/table.hpp"
#include "engine/state/fixed_table.hpp"
#include "engine/state/geometry.hpp"
#include "engine/state/integer_list.hpp"

namespace quillo {

// A command of the game: 1 the word (lower-cased), 2 the text shown,
// 3 the game's own text.
using Rcommand = FixedTable<std::string, 1, 3>;

struct MouseVars {
  Table<Rcommand> commandtable{1, 20};

  TPoint mousepos;  // game pixels
  TPoint cursorpos;  // the system cursor in window pixels, as the window last reported it
  // The thing under the mouse: "walk", or a kind and an element number.
  std::string mouseobject;
  std::string lastmouseobject;
  std::string hoverobject;
  std::string clickedobject;
  std::string currentcommand;
  std::string actioncommand;
  std::string actionblock;
  std::string actionobject;
  std::string actioninfo;
  TPoint actiontarget{-1, -1};  // (-1, -1) = none
  std::string infotext;
  std::string actiontext;
  std::string actionline;
  std::string linkword;
  std::string linktext;
  bool charaction = false;
  bool mousevisible = true;
  bool mousedisabled = false;
  bool resetcommand = false;
  bool keepcommand = false;

  // Deferred and replayed clicks, hover refresh, double clicks.
  bool hoverpending = false;
  bool mousedownpending = false;
  bool mouseuppending = false;
  std::string mousedownbutton;
  std::string mouseupbutton;
  int32_t mousedownx = 0;
  int32_t mousedowny = 0;
  int32_t mousedownshift = 0;
  int32_t mouseupx = 0;
  int32_t mouseupy = 0;
  int32_t mouseupshift = 0;
  int32_t mouseidle = 0;
  int32_t doubleclickwait = 0;
  int32_t hoverroom = 0;
  int32_t clickedroom = 0;
  int32_t clickedsubroom = 0;
  int32_t clickedcoinroom = 0;
  TPoint mousewindowpos;
  bool doactionpending = false;
  int32_t skipdelay = 0;
  int32_t hitchar = 0;  // roomchars element; 0 = none

  // Items and the five global inventories.
  Table<TStringList> inventories{1, 5};  // item names in display order
  Table<TIntegerList> inventorycounts{1, 5};
  Table<uint16_t> inventorypos{1, 5};  // scroll position
  int32_t currentinventory = 1;
  bool stackitems = false;
  int32_t delitempos = -1;  // -1 = none
  int32_t delitemticks = 0;
  int32_t linkitem = 0;
  std::string giveitem;
  int32_t clickeditem = 0;
  bool showlinkitem = false;
};

}  // namespace quillo
