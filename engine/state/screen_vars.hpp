#pragma once
// Screen and rendering state: game and monitor geometry, the render-target
// indexes of each group, loaded pictures and what the sprite drawers draw.

#include <cstdint>
#include <string>

#include "common/table.hpp"
#include "engine/state/fixed_table.hpp"
#include "engine/state/geometry.hpp"
#include "engine/state/image_slot_table.hpp"

namespace quillo {

// A room object: the object slot of a room.
struct Rroomobjref {
  int32_t room = 0;  // 0 = none
  int32_t slot = 0;
};

struct ScreenVars {
  int32_t screenwidth = 0;
  int32_t screenheight = 0;
  bool widescreen = false;
  int32_t screenmode = 0;  // 0 full screen, n = window of n times the game size
  TRect viewport;          // window area the game picture is drawn into
  int32_t monitorwidth = 0;
  int32_t monitorheight = 0;
  int32_t monitorsetting = 0;
  int32_t monitorindex = 0;
  int32_t providerid = 0;
  int32_t gameaspect = 0;
  int32_t monitoraspect = 0;

  std::string devicetech;
  bool devicefaultshown = false;
  bool vsync = false;
  int32_t systemfont = -1;  // -1 = not loaded
  int32_t systemlineheight = 0;
  int32_t renderpage = 0;  // member of each double-buffered pair drawn this frame

  // First render-target index of each group; -1 = none.
  int32_t scenetarget = -1;
  int32_t interfacetarget = -1;
  int32_t noisetargets = -1;
  int32_t colornoisetargets = -1;
  int32_t scanlinetarget = -1;
  int32_t pixelatetarget1 = -1;
  int32_t pixelatetarget2 = -1;
  int32_t pixelatetarget3 = -1;
  int32_t motionblurtargets = -1;
  int32_t effecttargets = -1;
  int32_t snapshottarget = -1;
  int32_t fxshapemask = -1;
  FixedTable<int32_t, 1, 3> fxshapetargets0{-1};  // floor reflections
  FixedTable<int32_t, 1, 3> fxshapetargets1{-1};  // wall mirrors
  int32_t fxshapekind = 0;                        // 0 floor reflection, 1 wall mirror
  int32_t fxshapepass = 0;                        // area 1..3 being drawn

  bool antialias = true;
  bool defaultantialias = true;

  ImageSlotTable gameimages{-1, 15100};
  Rimg loadingimage;
  Rimg holeimage;  // the iris-transition mask

  // What the sprite drawers draw; the caller sets them before each call.
  Rroomobjref drawobj;
  int32_t drawchar = 0;  // roomchars element; 0 = none
};

}  // namespace quillo
