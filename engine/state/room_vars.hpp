#pragma once
// Room state: room changes and transitions, the shown rooms and the
// controlled character, the walk-cell sizes and the path-finding grid.

#include <cstdint>
#include <string>
#include <vector>

#include "common/table.hpp"
#include "engine/state/fixed_table.hpp"
#include "engine/state/geometry.hpp"

namespace quillo {

// A room character whose pictures are loaded: its instance name, its
// definition's name and a mark used to unload pictures at room changes:
// "0" in the shown room (or kept loaded), "1" elsewhere, "2" after the next
// room command.
struct Rloadedchar {
  std::string instance;
  std::string source;
  std::string mark;
};

// Path-finding grid by column -2..197 and row -2..99; true = blocked.
using Rpathcolumn = FixedTable<bool, -2, 99>;

// How much of the room is shown: all of it ("voll"), fading out, nothing
// ("leer": the screen is covered), fading in.
enum class FadeState { voll, fadeout, leer, fadein };

struct RoomVars {
  FadeState fadestate = FadeState::leer;
  int32_t fadelevel = 0;  // 0..255
  // 0 direct, 1 fadeblack, 2 rectangle, 3 circle, 4 shutters, 5 clock,
  // 6 blend, 7 blendslow.
  int32_t fadestyle = 0;
  int32_t savedfadestyle = -1;  // style to restore; -1 = none
  // The fade-in after the last room change has run its first step, which
  // queues the room's "enter" block.
  bool fadeinstarted = false;
  std::string pendingcommand;   // run once the covering fade has ended
  int32_t pendingticks = 0;
  int32_t pendingloadslot = 0;
  bool pendingloadrestart = false;  // the restart point is loaded before the deferred slot
  TPoint slideoffset;  // room picture offset during a sliding change
  TPoint slidecount;   // -240..240 per axis
  int32_t jigglex = 0;
  int32_t jiggley = 0;
  int32_t jiggletime = 0;
  int32_t jigglestrength = 10;
  int32_t scrollspeed = 10;  // pixels per tick a room scrolls toward its target
  bool scrollfollow = true;  // the view follows the focused character

  int32_t currentroom = -1;        // -1 = none
  std::string focuschar = "none";  // "none" = none
  std::string lastfocus = "none";
  int32_t selfchar = -1;  // -1 = focuschar
  int32_t roomcount = 0;
  int32_t itemcount = 0;
  int32_t roomcharcount = 0;
  int32_t subroom = -1;  // -1 = none
  bool subroomshown = false;
  uint32_t subroomcolor = 0xFFFFFF;
  uint8_t subroomalpha = 0;
  bool subroomfadein = false;
  int32_t subroomfadeticks = 0;
  int32_t subroomfadepos = 0;
  std::string anyroomname;  // empty = none
  int32_t anyroom = -1;
  std::string startcutscene;
  std::string mainscriptname;
  int32_t mainscript = -1;  // cutscenes element; -1 = none

  int32_t cellsize = 0;
  double finecellsize = 0;
  double currentcellsize = 0;
  double runspeed = 1.0;  // speed factor of running characters, 0.5..3.0

  std::vector<Rloadedchar> loadedchars;

  Table<Rpathcolumn> pathgrid{-2, 197};
};

}  // namespace quillo
