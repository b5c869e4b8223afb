/*
 * Exercises the planner findpath and the stepper walkstep on small rooms drawn as text, comparing
 * routes and landing cells with expected ones. A Planner turns a drawing into a walk map, a start
 * and a target, and carries the walker, whose walkto, lastwalkto, steps and stepcount pass from
 * plan to step. walkstep plans by itself when lastwalkto differs from walkto, so tests of a single
 * step first store a finished plan, while walk() leaves the planning to it. Later tests add two
 * walkers that see each other, random grids, and the overload that reads room and characters from
 * Mainvars.
 */
#include "engine/world/pathfinding.hpp"

#include <gtest/gtest.h>

#include <random>

#include "engine/state/mainvars.hpp"
#include "tests/world/walk_fixture.hpp"

namespace quillo {
namespace {

using testing::cellname;
using testing::Drawing;
using testing::drawcells;
using testing::drawwalkmap;
using testing::findmark;

// A planner over one drawn room with a single walker: 'S' start, 'T' (or
// the blocked 'X') target, 'C' another character standing there.
struct Planner {
  explicit Planner(const Drawing& rows) : map(drawwalkmap(rows)), start(findmark(rows, 'S')) {
    walker.walkto = findmark(rows, 'T');
    // Cells count from 1, so the TPoint{} that stands for a missing mark can never be a drawn
    // cell.
    if (walker.walkto == TPoint{}) walker.walkto = findmark(rows, 'X');
    if (const TPoint c = findmark(rows, 'C'); c != TPoint{}) others.push_back({2, c});
  }

  // Put together anew for each call, so a test may change doppel or others between two steps and
  // the next step sees it.
  PathRoom room() const { return {map, doppel, others}; }

  void plan() { findpath(finder, pathgrid, room(), walker, start.x, start.y, walker.walkto); }

  // Returns the move, not the new cell; the caller adds it to its own position. The call may also
  // rewrite walker.walkto, so read that member again afterwards.
  TPoint step(TPoint from) {
    return walkstep(finder, pathgrid, room(), walker, from.x, from.y, walker.walkto);
  }

  // Waypoints in walking order, the last being steps[1].
  std::string waypoints() const {
    std::string text;
    // steps holds the route backwards: in the box case steps[2] is 9,5 and steps[1] is 13,3, and
    // counting down gives "9,5 13,3".
    for (int k = walker.stepcount; k >= 1; --k) {
      text += (text.empty() ? "" : " ") + cellname(walker.steps[k]);
    }
    return text;
  }

  Rwalkmap map;
  TPoint start;
  bool doppel = false;
  std::vector<Bystander> others;
  Rroomchar walker;
  PathFinder finder;
  // Columns -2 to 197 reach past the 1 to 192 of a walk map on both sides, which leaves room for
  // footprints at its edge.
  Table<Rpathcolumn> pathgrid{-2, 197};
};

bool standable(const Rwalkmap& map, TPoint c) {
  const Rwalkcell* cell = map.get(c.x, c.y);
  // A null cell counts as not free, so a step off the map fails the check just as one into a wall
  // does.
  return cell && cell->blocked == 0;
}

// Walks the walker with walkstep from its start until it stands at its
// target or stops moving; the cells it lands on, each checked free.
std::vector<TPoint> walk(Planner& p) {
  std::vector<TPoint> cells;
  TPoint c = p.start;
  // walkto is read afresh each tick because a plan may move it, even onto the walker's own cell,
  // which ends the walk. A single empty step may only mean that a new plan was made, so it takes
  // three in a row to give up.
  for (int tick = 0, stalls = 0; tick < 2000 && c != p.walker.walkto && stalls < 3; ++tick) {
    const TPoint d = p.step(c);
    EXPECT_LE(std::abs(d.x), 2);
    EXPECT_LE(std::abs(d.y), 2);
    stalls = d == TPoint{} ? stalls + 1 : 0;
    c = {c.x + d.x, c.y + d.y};
    EXPECT_TRUE(standable(p.map, c)) << "walked into " << cellname(c);
    // A double step adds one entry, its landing cell; the cell passed over shows as a gap in the
    // expected drawings.
    if (d != TPoint{}) cells.push_back(c);
  }
  return cells;
}

// y grows downward, so direction 1, up, is {0, -1}.
TEST(Directions, DeltasClockwiseFromUp) {
  const struct {
    int direction;
    TPoint delta;
  } cases[] = {{1, {0, -1}}, {2, {1, -1}}, {3, {1, 0}},  {4, {1, 1}}, {5, {0, 1}},
               {6, {-1, 1}}, {7, {-1, 0}}, {8, {-1, -1}}, {9, {0, -1}}, {0, {-1, -1}}};
  for (const auto& c : cases) {
    EXPECT_EQ(dirtodelta(c.direction), c.delta) << c.direction;
    // Directions wrap around in eights: 9 has the delta of 1 and 0 that of 8, and deltatodir
    // answers with the number from 1 to 8. For 9 the formula gives 16 % 8 + 1 = 1, for 0 it gives
    // 7 % 8 + 1 = 8.
    EXPECT_EQ(deltatodir(c.delta.x, c.delta.y), (c.direction + 7) % 8 + 1);
  }
  EXPECT_EQ(deltatodir(0, 0), 0);
  // Just the eight neighbouring cells have a direction; a double step of two cells has none and
  // gives 0.
  EXPECT_EQ(deltatodir(2, 0), 0);
}

struct PlanCase {
  const char* name;
  Drawing rows;
  const char* waypoints;  // walking order; the last is steps[1]
  // The walker's target after planning. It differs from the drawn one where that can't be reached:
  // the 'X' at 10,3 becomes 8,3, and the enclosed 'T' becomes the start.
  const char* walkto;
  Drawing walked;  // the cells walkstep lands on marked '*'
};

TEST(Findpath, GoldenPlansAndWalks) {
  // In the box case the walk goes from 2,3 to 3,4, then by a double step to 5,5, along the row to
  // the waypoint 9,5, up to 10,4, by a double step to 12,3 and on to 13,3. That is why 4,5 and
  // 11,3 are unmarked.
  const PlanCase cases[] = {
      {"free line",
       {"..........",
        ".S......T.",
        ".........."},
       "9,2",
       "9,2",
       {"..........",
        ".S*******.",
        ".........."}},
      {"box",
       {"..............",
        "......##......",
        ".S....##....T.",
        "......##......",
        ".............."},
       "9,5 13,3",
       "13,3",
       {"..............",
        "......##......",
        ".S....##...**.",
        "..*...##.*....",
        "....*****....."}},
      {"wall with a gap",
       {".......#.......",
        ".......#.......",
        ".S.....#.....T.",
        ".......#.......",
        "...............",
        ".......#.......",
        ".......#......."},
       "9,5 14,3",
       "14,3",
       {".......#.......",
        ".......#.......",
        ".S.....#...***.",
        "..*....#.*.....",
        "....*****......",
        ".......#.......",
        ".......#......."}},
      {"pocket",
       {"....................",
        "......########......",
        "......#.......#.....",
        ".S....#.....T.#.....",
        "......#.......#.....",
        "......###.#####.....",
        "...................."},
       "10,7 13,4",
       "13,4",
       {"....................",
        "......########......",
        "......#.......#.....",
        ".S....#....**.#.....",
        "..*...#..*....#.....",
        "...*..###.#####.....",
        ".....*****.........."}},
      {"zigzag",
       {"....#.........#.......",
        "....#....#....#....#..",
        ".S..#....#....#....#T.",
        "....#....#....#....#..",
        ".........#.........#.."},
       "6,5 11,1 16,5 21,1 21,3",
       "21,3",
       {"....#.....*...#.....*.",
        "....#...*#.*..#...*#*.",
        ".S..#..*.#..*.#..*.#*.",
        "..*.#.*..#...*#.*..#..",
        "....**...#.....*...#.."}},
      {"cup",
       {"......................",
        ".S.........#.......#..",
        "...........#.......#..",
        "...........#...T...#..",
        "...........#########..",
        "......................"},
       "13,1 16,4",
       "16,4",
       {"...**********.........",
        ".S.........#.*.....#..",
        "...........#..*....#..",
        "...........#...*...#..",
        "...........#########..",
        "......................"}},
      {"two boxes",
       {"....................",
        "....##.......##.....",
        ".S..##.......##...T.",
        "....##.......##.....",
        "...................."},
       "7,5 16,5 19,3",
       "19,3",
       {"....................",
        "....##.......##.....",
        ".S..##.......##...*.",
        "..*.##.......##.*...",
        "....************...."}},
      {"blocked target",
       {"..............",
        "........###...",
        ".S......#X#...",
        "........###...",
        ".............."},
       "8,3",
       "8,3",
       {"..............",
        "........###...",
        ".S******#X#...",
        "........###...",
        ".............."}},
      {"enclosed target",
       {"..............",
        "........####..",
        ".S......#T.#..",
        "........####..",
        ".............."},
       "2,3",
       "2,3",
       {"..............",
        "........####..",
        ".S......#T.#..",
        "........####..",
        ".............."}},
      {"character in the way",
       {"............", ".S....C...T.", "............"},
       "9,3 11,2",
       "11,2",
       {"............", ".S....C...*.", "...******..."}},
      {"maze that leads back to a waypoint",
       {"...#...#....##", "##...#.......#", ".#.......S#...", "......#..##.##",
        ".#.#.#....##..", ".##..#.#....#.", "#..##..#.##..T", "..#.#.#...#..."},
       "10,2",
       "10,2",
       {"...#...#....##", "##...#...*...#", ".#.......S#...", "......#..##.##",
        ".#.#.#....##..", ".##..#.#....#.", "#..##..#.##..T", "..#.#.#...#..."}},
  };
  for (const PlanCase& c : cases) {
    SCOPED_TRACE(c.name);
    Planner plan(c.rows);
    plan.plan();
    EXPECT_EQ(plan.waypoints(), c.waypoints);
    EXPECT_EQ(cellname(plan.walker.walkto), c.walkto);
    // A fresh walker without a plan: walkstep has to make the same plan by itself, and the one
    // planned above keeps its state for the checks.
    Planner walker(c.rows);
    EXPECT_EQ(drawcells(c.rows, walk(walker), '*'), c.walked);
  }
}

// A target inside a wall sends the walker as far as the line gets, to the
// cell before the wall or the last cell where the line left an obstacle,
// and leaves the plan to be made again toward that cell.
TEST(Findpath, BlockedTargetShortensWalkto) {
  // In the first row the wall is at 7, so the line ends at 6. In the second it leaves the obstacle
  // at 5 on cell 6 and meets the next wall at 8; the result is 6, where it left the obstacle, and
  // not 7, the last free cell.
  const struct {
    Drawing rows;
    TPoint walkto;
  } cases[] = {
      {{".S....#X#."}, {6, 1}},
      {{".S..#..#X#."}, {6, 1}},
  };
  for (const auto& c : cases) {
    Planner p(c.rows);
    // Made equal first, so the difference checked below can only come from the plan. That
    // difference is what makes a following walkstep plan again.
    p.walker.lastwalkto = p.walker.walkto;
    p.plan();
    EXPECT_EQ(p.walker.walkto, c.walkto);
    EXPECT_EQ(p.walker.stepcount, 1);
    EXPECT_EQ(p.walker.steps[1], c.walkto);
    EXPECT_NE(p.walker.lastwalkto, p.walker.walkto);
    EXPECT_EQ(p.walker.lookto, 999);
  }
}

// A start outside the working grid gives up at once: the walker stays.
TEST(Findpath, StartOutsideTheGridGivesUp) {
  // One column before the first, one after the last, one row below the last row 99, and a start so
  // far off that using it as an index unchecked would leave the grid by a long way.
  for (const TPoint start : {TPoint{-3, 5}, TPoint{198, 5}, TPoint{5, 100}, TPoint{-1000000, 7}}) {
    Planner p({"..........", "........T."});
    p.start = start;
    // Any value but 999 will do: the 999 below must then have been written by the plan.
    p.walker.lookto = 2;
    p.plan();
    // The target becomes the start even though that lies outside the grid, so the walker counts as
    // arrived.
    EXPECT_EQ(p.walker.walkto, start);
    EXPECT_EQ(p.walker.stepcount, 1);
    EXPECT_EQ(p.walker.steps[1], start);
    EXPECT_EQ(p.walker.lookto, 999);
  }
}

// Footprints of characters at or beyond the border are clipped to the grid.
TEST(Findpath, FootprintsAtTheBorderAreClipped) {
  Planner p({"S.........", "........T."});
  p.doppel = true;
  // The first two stand on opposite corners of the grid, so parts of their footprints fall outside
  // it; others lie wholly beyond it. None is near the line from 1,1 to 9,2, which must stay a
  // single waypoint.
  p.others = {{2, {-2, -2}}, {3, {197, 99}}, {4, {0, 50}}, {5, {-1000000, -1000000}},
              {6, {250, 120}}, {7, {196, 1}}};
  p.plan();
  EXPECT_EQ(p.waypoints(), "9,2");
  EXPECT_TRUE(p.pathgrid[-2][-2]);
  EXPECT_TRUE(p.pathgrid[197][99]);
}

// Walkstep on small maps: its cuts, slides and double steps.
TEST(Walkstep, StepsCutsAndDoubles) {
  // A diagonal followed by a straight move is made in one step: from 1,1 to 3,2 that is {2, 1}. A
  // diagonal shut by a corner is cut to one axis, and the cut move may be doubled, as in {0, 2}.
  // The second half is dropped when it would enter a wall or a footprint, which leaves {1, 0}.
  const struct {
    const char* name;
    Drawing rows;  // 'S' the walker's cell, 'T' its only waypoint, 'C' another character
    bool doppel;
    TPoint step;
    TPoint waypoint = {};  // in place of 'T'
  } cases[] = {
      {"standing on the target", {"S.."}, false, {0, 0}},
      {"straight", {"S..T"}, false, {1, 0}},
      {"diagonal then straight doubles", {"S...", "..T."}, false, {2, 1}},
      {"diagonal then down doubles", {"S..", "...", "...", ".T."}, false, {1, 2}},
      {"diagonal past a blocked corner slides down", {"S...", ".#..", "...T"}, false, {0, 2}},
      {"a cut step does not double into a wall", {"S.#.", "##T."}, false, {1, 0}},
      {"a double step stops before a character", {"S...C", "##T.."}, true, {1, 0}},
      {"a character's footprint is not entered", {"S...", ".C.T"}, false, {1, 0}},
      {"the grid border counts as blocked", {"..", "S."}, false, {0, -1}, {0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Planner p(c.rows);
    // The border case needs a waypoint at column 0, which no drawing can hold. Without any
    // waypoint the walker's own cell is the target, which is the standing case.
    if (c.waypoint != TPoint{}) p.walker.walkto = c.waypoint;
    if (p.walker.walkto == TPoint{}) p.walker.walkto = p.start;
    p.doppel = c.doppel;
    // A finished plan made by hand: with lastwalkto equal to walkto and one step stored, walkstep
    // follows it and the result shows the step alone.
    p.walker.lastwalkto = p.walker.walkto;
    p.walker.steps[1] = p.walker.walkto;
    p.walker.stepcount = 1;
    EXPECT_EQ(p.step(p.start), c.step);
  }
}

// A step shut on both axes makes the walker plan again.
TEST(Walkstep, BlockedStepPlansAgain) {
  // From 1,1 the way to the right, down and diagonally is a wall, so neither axis is left to slide
  // along.
  Planner p({"S#....", "##...T"});
  p.walker.lastwalkto = p.walker.walkto;
  p.walker.steps[1] = p.walker.walkto;
  p.walker.stepcount = 1;
  EXPECT_EQ(p.step(p.start), (TPoint{0, 0}));
  EXPECT_EQ(p.walker.walkto, p.start);  // the plan gave up: the walker is walled in
}

// Two walkers meeting in a corridor too narrow for their fine-cell
// footprints stop before each other; neither enters a wall or the other's
// footprint.
TEST(Walkstep, WalkersMeetingInACorridor) {
  const Drawing rows = {"##############################", "..............................",
                        "S............................T", "..............................",
                        "##############################"};
  Planner a(rows), b(rows);
  // Both planners read the same drawing; b gets its own start and target so that it comes from the
  // other side on the same row.
  b.start = {25, 3};
  b.walker.walkto = {3, 3};
  a.doppel = b.doppel = true;
  TPoint ca = a.start, cb = b.start;
  int tick = 0;
  for (; tick < 200; ++tick) {
    // The walkers move in turn: a sees where b stood after the last tick, and b sees where a has
    // just gone. If both used old positions, they could step into the same gap.
    a.others = {{2, cb}};
    const TPoint da = a.step(ca);
    ca = {ca.x + da.x, ca.y + da.y};
    b.others = {{1, ca}};
    const TPoint db = b.step(cb);
    cb = {cb.x + db.x, cb.y + db.y};
    ASSERT_TRUE(standable(a.map, ca) && standable(b.map, cb));
    // With doppel set a footprint reaches two columns to each side, so a distance of 2 would
    // already be inside it.
    ASSERT_GT(std::abs(ca.x - cb.x), 2);
    // One walker standing still is not enough, as the other may still be coming closer.
    if (da == TPoint{} && db == TPoint{}) break;
  }
  EXPECT_LT(tick, 200);
  // Each target has moved to the cell where its walker stopped, so neither goes on trying to pass.
  EXPECT_EQ(ca, a.walker.walkto);
  EXPECT_EQ(cb, b.walker.walkto);
}

// Dense random grids with characters on and off the grid: every plan ends
// within the probe budget with its waypoints and target inside the grid.
TEST(Findpath, DenseGridsStayBounded) {
  std::mt19937 random(12);
  // Shared by the 500 rounds on purpose: what one plan leaves in the finder and the grid must not
  // disturb the next.
  PathFinder finder;
  Table<Rpathcolumn> pathgrid{-2, 197};
  for (int round = 0; round < 500; ++round) {
    Rwalkmap map;
    // Wall density goes round 0.25, 0.5 and 0.75.
    std::bernoulli_distribution wall(0.25 + 0.25 * (round % 3));
    for (int x = 1; x <= Rwalkmap::columns; ++x) {
      for (int y = 1; y <= Rwalkmap::rows; ++y) map.edit(x, y)->blocked = wall(random);
    }
    // Wider than the grid's -2 to 197 and -2 to 99, so some starts, targets and characters fall
    // outside it.
    std::uniform_int_distribution<int> anyx(-5, 200), anyy(-5, 104);
    std::vector<Bystander> others;
    for (int k = 0; k < 6; ++k) others.push_back({k + 2, {anyx(random), anyy(random)}});
    Rroomchar walker;
    walker.walkto = {anyx(random), anyy(random)};
    const PathRoom room{map, round % 2 == 0, others};
    findpath(finder, pathgrid, room, walker, anyx(random), anyy(random), walker.walkto);
    // The count may pass the budget by a margin, so the budget is not an exact ceiling.
    ASSERT_LE(finder.probes, PathFinder::probebudget + 2000);
    ASSERT_GE(walker.stepcount, 1);
    ASSERT_LE(walker.stepcount, 255);
    // Begins at 2 because steps[1] is the target, and a start outside the grid leaves that start
    // there.
    for (int k = 2; k <= walker.stepcount; ++k) {
      ASSERT_TRUE(pathgrid.valid(walker.steps[k].x) && Rpathcolumn::valid(walker.steps[k].y));
    }
  }
}

// On the game state: others are the non-ghost characters of the same room;
// slots above 127 block plans but not steps.
TEST(Walkstep, GameStateCharacters) {
  Mainvars m;
  m.cellsize = 10;
  m.roomcount = 2;
  for (int r = 1; r <= 2; ++r) {
    m.rooms[r].name = r == 1 ? "hall" : "yard";
    m.rooms[r].walkmap = drawwalkmap({"..........", "..........", ".........."});
  }
  m.characters[1].ghost = true;
  const auto place = [&](int slot, const char* room, TPoint cell, int definition) {
    Rroomchar& c = m.roomchars[slot];
    c.instance = "c" + std::to_string(slot);
    c.iswhere = room;
    // The middle of the cell in pixels: with a cell size of 10, column 3 is at 25.
    c.position = {static_cast<float>(cell.x * 10 - 5), static_cast<float>(cell.y * 10 - 5)};
    c.sourcenum = definition;
  };
  place(1, "hall", {1, 2}, 2);
  Rroomchar& walker = m.roomchars[1];
  walker.walkto = {9, 2};
  PathFinder finder;
  // Slot 0 places nobody. The other character stands at 3,2, two cells ahead on the straight line,
  // so {2, 1} means the plan goes round it and {1, 0} that it was ignored.
  const struct {
    const char* name;
    int slot;
    const char* room;
    int definition;
    TPoint step;
  } cases[] = {
      {"nobody in the way", 0, "hall", 2, {1, 0}},
      {"a character in the way", 2, "hall", 2, {2, 1}},
      {"a ghost", 2, "hall", 1, {1, 0}},
      {"a character in another room", 2, "yard", 2, {1, 0}},
      {"a character beyond slot 127", 200, "hall", 2, {2, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (Rroomchar& other : m.roomchars) {
      // Clears what the case before placed, at slot 200 too, but keeps the walker.
      if (&other != &walker) other = Rroomchar();
    }
    if (c.slot > 0) place(c.slot, c.room, {3, 2}, c.definition);
    // No target equals -1,-1, so each case plans anew instead of following the plan of the last
    // one.
    walker.lastwalkto = {-1, -1};
    walker.stepcount = 0;
    EXPECT_EQ(walkstep(m, finder, 1, 1, 2, walker.walkto), c.step);
  }
  // No room has this name, so there is no walk map to step on and the walker stays.
  walker.iswhere = "cellar";
  EXPECT_EQ(walkstep(m, finder, 1, 1, 2, walker.walkto), (TPoint{0, 0}));
}

}  // namespace
}  // namespace quillo
