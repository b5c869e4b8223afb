#pragma once
// Path finding on a room's walk grid of 192 x 96 cells.
//
// `findpath` does not search the grid exhaustively: it draws a straight line
// toward the target, and where the line runs into obstacles it sends two
// pairs of wall followers around them, joins their trails into a detour and
// keeps the farthest detour cell a straight line reaches as the next
// waypoint. `walkstep` walks a character along its waypoints, one or two
// cells per request, and steers around the other characters.
//
// Directions are 1..8 clockwise from up: 1 (0, -1), 2 (1, -1), 3 (1, 0),
// 4 (1, 1), 5 (0, 1), 6 (-1, 1), 7 (-1, 0), 8 (-1, -1); y grows downward.

#include <cstdint>
#include <span>
#include <vector>

#include "common/table.hpp"
#include "engine/state/geometry.hpp"
#include "engine/state/room_vars.hpp"
#include "engine/state/slot_lookups.hpp"
#include "engine/state/walk_map.hpp"
#include "engine/state/world.hpp"

namespace quillo {

struct Mainvars;

// The step of a direction; 9 and 0 mean 1 and 8 (one wrap either way).
TPoint dirtodelta(int direction);
// The direction of one of the eight non-zero steps; 0 for any other step.
int deltatodir(int dx, int dy);

// Another character standing in the room being planned in: its slot in the
// room-character table and its cell.
struct Bystander {
  int slot = 0;
  TPoint cell;
};

// What a plan reads of its room: the walk map, whether the room has fine
// cells (which widens the footprints), and the other non-ghost characters
// standing in it.
struct PathRoom {
  const Rwalkmap& walkmap;
  bool doppelwalkmap = false;
  std::span<const Bystander> others;
};

// Working storage of the path finder, allocated once and reused by every
// plan: the wall followers with their trails, the detour, the exit points of
// the straight line and the characters of the room being planned in.
struct PathFinder {
  // Trail cells of one wall follower; a follower walking farther gives up.
  static constexpr int maxtrail = 5000;
  // Grid probes one plan may make before it gives up (the searches below
  // are otherwise bounded only by their many caps multiplied together).
  static constexpr int64_t probebudget = 400000;

  struct Follower {
    TPoint position;
    int heading = 1;
    int initialheading = 0;
    int turn = 2;       // +2 keeps the wall on one side, -2 on the other
    int balance = 999;  // quarter turns made; 999 = not started
    int stepcount = 0;
    std::vector<TPoint> trail;
  };
  struct Exitpoint {
    TPoint cell;
    int direction = 1;
  };

  PathFinder();

  Follower seta[2];  // start at the point where the straight line hits
  Follower setb[2];  // start at the last point where it leaves an obstacle
  std::vector<TPoint> detour;
  std::vector<Exitpoint> exits;
  std::vector<Bystander> others;
  int64_t probes = 0;  // of the plan in progress
};

// Plans the waypoints of `walker` from cell (sx, sy) toward `target`: fills
// `steps` (entry 1 the final target, the entry in use the last) and
// `stepcount`, and may change `walkto`, `lastwalkto` and `lookto`.
// `pathgrid` (columns -2..197, rows -2..99) is rebuilt as working grid.
void findpath(PathFinder& finder, Table<Rpathcolumn>& pathgrid, const PathRoom& room,
              Rroomchar& walker, int sx, int sy, TPoint target);

// The step (each axis -2..2) `walker` takes from cell (x, y) toward its
// waypoints; plans anew when the target changed, the waypoints ran out or
// the way is blocked.
TPoint walkstep(PathFinder& finder, Table<Rpathcolumn>& pathgrid, const PathRoom& room,
                Rroomchar& walker, int x, int y, TPoint target);

// The same on the game state for room character n: findpath in room r,
// walkstep in the first room bearing the character's `iswhere` (no step
// when there is none).
void findpath(Mainvars& m, PathFinder& finder, int n, int sx, int sy, int r, TPoint target);
TPoint walkstep(Mainvars& m, PathFinder& finder, int n, int x, int y, TPoint target);

}  // namespace quillo
