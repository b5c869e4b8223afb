#include "engine/world/pathfinding.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "engine/state/lookups.hpp"
#include "engine/state/mainvars.hpp"

namespace quillo {

namespace {

constexpr TPoint deltas[8] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};

int sign(int value) { return (value > 0) - (value < 0); }

TPoint operator+(TPoint a, TPoint b) { return {a.x + b.x, a.y + b.y}; }

TPoint towards(TPoint from, TPoint to) { return {sign(to.x - from.x), sign(to.y - from.y)}; }

// Into 1..8: one wrap for the directions a turn produces (-7..16), and
// safe for any other number.
int wrapdirection(int direction) {
  if (direction > 8) direction -= 8;
  if (direction < 1) direction += 8;
  return direction >= 1 && direction <= 8 ? direction : ((direction - 1) % 8 + 8) % 8 + 1;
}

// Wall followers and hit points start on an orthogonal heading.
int orthogonal(int direction) {
  if (direction % 2 == 0) ++direction;
  return direction == 9 ? 1 : direction;
}

int opposite(int direction) {
  const int turned = direction - 4;
  return orthogonal(turned < 1 ? direction + 4 : turned);
}

// The working grid, columns -2..197 and rows -2..99 of `pathgrid`; cells
// outside read blocked.
class Grid {
 public:
  static constexpr int left = -2;
  static constexpr int right = 197;

  Grid(Table<Rpathcolumn>& cells, int64_t& probes) : probes_(probes) {
    for (int x = left; x <= right; ++x) {
      Rpathcolumn* column = cells.get(x);
      columns_[static_cast<size_t>(x - left)] = column ? column->get(Rpathcolumn::lo()) : nullptr;
    }
  }

  static bool contains(TPoint c) {
    return c.x >= left && c.x <= right && Rpathcolumn::valid(c.y);
  }

  // Rows -2..99 of column x; nullptr outside.
  bool* column(int x) const {
    return x >= left && x <= right ? columns_[static_cast<size_t>(x - left)] : nullptr;
  }

  bool blocked(TPoint c) {
    ++probes_;
    const bool* cell = find(c);
    return !cell || *cell;
  }

  void set(TPoint c, bool value) {
    if (bool* cell = find(c)) *cell = value;
  }

  // A row of cells x1..x2 of row y, clipped to the grid.
  void block(int x1, int x2, int y) {
    for (int x = std::max(x1, left); x <= std::min(x2, right); ++x) set({x, y}, true);
  }

  // Step from p toward `to`; a blocked diagonal slides along a free axis
  // (vertical first). Nothing when the step runs into an obstacle.
  std::optional<TPoint> slide(TPoint p, TPoint to) {
    TPoint d = towards(p, to);
    if (blocked(p + d)) {
      if (d.y != 0 && !blocked({p.x, p.y + d.y})) {
        d.x = 0;
      } else if (d.x != 0 && !blocked({p.x + d.x, p.y})) {
        d.y = 0;
      } else {
        return std::nullopt;
      }
    }
    return d;
  }

 private:
  bool* find(TPoint c) const {
    bool* rows = Rpathcolumn::valid(c.y) ? column(c.x) : nullptr;
    return rows ? rows + (c.y - Rpathcolumn::lo()) : nullptr;
  }

  std::array<bool*, right - left + 1> columns_{};
  int64_t& probes_;
};

enum class Search { met, enclosed, giveup };

// One run of findpath.
class Plan {
 public:
  Plan(PathFinder& finder, Table<Rpathcolumn>& pathgrid, const PathRoom& room, Rroomchar& walker)
      : finder_(finder),
        grid_(pathgrid, finder.probes),
        room_(room),
        walker_(walker) {}

  void run(int sx, int sy, TPoint target) {
    finder_.probes = 0;
    buildgrid();
    target.x = std::clamp(target.x, Grid::left, Grid::right);
    target.y = std::clamp(target.y, Rpathcolumn::lo(), Rpathcolumn::hi());
    const bool targetblocked = grid_.blocked(target);
    start_ = cur_ = {sx, sy};
    if (!grid_.contains(cur_)) return giveup();
    grid_.set(cur_, false);
    walker_.stepcount = 1;
    walker_.steps[1] = target;
    for (;;) {
      straightline(target);
      if (targetblocked) return sendtolastexit();
      if (finder_.exits.empty()) return finish();
      nudgeexits();
      const Search search = followwalls();
      if (search == Search::enclosed) return stayenclosed();
      if (search == Search::giveup) return giveup();
      const std::optional<TPoint> best = farthestreachable();
      if (!best || !newwaypoint(*best) || walker_.stepcount >= walker_.steps.hi()) {
        return giveup();
      }
      ++walker_.stepcount;
      walker_.steps[walker_.stepcount] = *best;
      cur_ = *best;
    }
  }

 private:
  using Follower = PathFinder::Follower;

  void buildgrid() {
    constexpr int rowcount = Rpathcolumn::hi() - Rpathcolumn::lo() + 1;
    for (int x = Grid::left; x <= Grid::right; ++x) {
      bool* rows = grid_.column(x);
      if (!rows) continue;
      std::fill(rows, rows + rowcount, true);
      if (const Rwalkcell* cells = room_.walkmap.column(x)) {
        bool* row1 = rows + (1 - Rpathcolumn::lo());
        for (int y = 0; y < Rwalkmap::rows; ++y) row1[y] = cells[y].blocked != 0;
      }
    }
    for (const Bystander& other : room_.others) {
      const TPoint c = other.cell;
      grid_.block(c.x - 1, c.x + 1, c.y);
      if (room_.doppelwalkmap) {
        grid_.block(c.x - 3, c.x + 3, c.y);
        grid_.block(c.x - 2, c.x + 2, c.y - 1);
        grid_.block(c.x - 2, c.x + 2, c.y + 1);
      }
    }
  }

  // The line from cur toward the target: where it first runs into an
  // obstacle, and each point where it comes out of one.
  void straightline(TPoint target) {
    finder_.exits.clear();
    hit_ = cur_;
    hitdirection_ = 1;
    lowered_ = false;
    bool hashit = false;
    bool inside = false;
    TPoint p = cur_;
    for (;;) {
      TPoint d = towards(p, target);
      if (d == TPoint{}) break;
      if (const std::optional<TPoint> slid = grid_.slide(p, target)) {
        d = *slid;
      } else {
        if (!hashit) {
          hit_ = p;
          hitdirection_ = orthogonal(deltatodir(d.x, d.y));
          hashit = true;
        }
        inside = true;
      }
      p = p + d;
      if (inside && !grid_.blocked(p)) {
        inside = false;
        finder_.exits.push_back({p, opposite(deltatodir(d.x, d.y))});
      }
    }
  }

  // An exit point that touches an obstacle only at a corner moves one row
  // so that the followers start along a wall.
  void nudgeexits() {
    static constexpr TPoint corners[4] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
    for (PathFinder::Exitpoint& exit : finder_.exits) {
      const TPoint e = exit.cell;
      for (const TPoint corner : corners) {
        if (grid_.blocked(e + corner) && !grid_.blocked({e.x + corner.x, e.y}) &&
            !grid_.blocked({e.x, e.y + corner.y})) {
          exit.cell.y += corner.y;
          break;
        }
      }
    }
  }

  static void place(Follower& follower, TPoint position, int heading, int turn) {
    follower.position = position;
    follower.heading = heading;
    follower.initialheading = 0;
    follower.turn = turn;
    follower.balance = 999;
    follower.stepcount = 0;
    follower.trail.clear();
  }

  void startfollowers() {
    const PathFinder::Exitpoint& exit = finder_.exits.back();
    for (int i = 0; i < 2; ++i) {
      const int turn = i == 0 ? 2 : -2;
      place(finder_.setb[i], exit.cell, exit.direction, turn);
      place(finder_.seta[i], hit_, hitdirection_, turn);
    }
  }

  // The step of one follower keeping its wall on one side; nothing when it
  // finds no free neighbour in ten tries.
  std::optional<TPoint> followerstep(Follower& f) {
    for (int tries = 0; tries < 10; ++tries) {
      const TPoint ahead = dirtodelta(f.heading);
      if (!grid_.blocked(f.position + ahead)) {
        f.heading = wrapdirection(f.heading - f.turn);
        if (f.balance != 999) f.balance -= f.turn / 2;
        return ahead;
      }
      const TPoint aside = dirtodelta(f.heading + f.turn);
      if (!grid_.blocked(f.position + aside)) return aside;
      f.heading = wrapdirection(f.heading + f.turn);
      if (f.balance != 999) f.balance += f.turn / 2;
    }
    return std::nullopt;
  }

  // Moves both followers of a set; false when the search must give up.
  bool stepset(Follower (&set)[2]) {
    const std::optional<TPoint> first = followerstep(set[0]);
    const std::optional<TPoint> second = followerstep(set[1]);
    if (!first || !second) return false;
    const TPoint moves[2] = {*first, *second};
    for (int i = 0; i < 2; ++i) {
      Follower& f = set[i];
      f.position = f.position + moves[i];
      if (f.balance == 999) f.balance = 0;
      if (++f.stepcount > PathFinder::maxtrail) return false;
      if (f.stepcount == 1) f.initialheading = f.heading;
      f.trail.push_back(f.position);
    }
    return true;
  }

  static bool closedloop(const Follower& f) {
    return f.stepcount > 1 && f.position == f.trail.front() && f.heading == f.initialheading;
  }

  // Joins the trails of the last pair of followers (B f, A g) standing on
  // the same cell into the detour: the hit point, A g's trail forward, B f's
  // trail backward. False when no pair meets.
  bool meet() {
    const Follower* from = nullptr;
    const Follower* back = nullptr;
    for (const Follower& f : finder_.setb) {
      for (const Follower& g : finder_.seta) {
        if (f.position == g.position) {
          from = &g;
          back = &f;
        }
      }
    }
    if (!from) return false;
    finder_.detour.clear();
    finder_.detour.push_back(hit_);
    finder_.detour.insert(finder_.detour.end(), from->trail.begin(), from->trail.end());
    finder_.detour.insert(finder_.detour.end(), back->trail.rbegin(), back->trail.rend());
    return true;
  }

  Search followwalls() {
    startfollowers();
    for (;;) {
      if (finder_.probes > PathFinder::probebudget || !stepset(finder_.setb)) return Search::giveup;
      if (closedloop(finder_.setb[0])) {
        // Set B walked round an obstacle: try the previous exit point once
        // the balance says it circled the obstacle rather than the room.
        if (finder_.setb[0].balance > 0 && !lowered_) return Search::giveup;
        finder_.exits.pop_back();
        lowered_ = true;
        if (finder_.exits.empty()) return Search::giveup;
        startfollowers();
        continue;
      }
      if (meet()) return Search::met;
      if (!stepset(finder_.seta)) return Search::giveup;
      const Follower& a = finder_.seta[0];
      if (closedloop(a) && a.balance > 0) return Search::enclosed;
      if (meet()) return Search::met;
    }
  }

  // The straight line with slides from `from` reaches `to` without running
  // into an obstacle.
  bool reaches(TPoint from, TPoint to) {
    TPoint p = from;
    while (p != to) {
      const std::optional<TPoint> d = grid_.slide(p, to);
      if (!d) return false;
      p = p + *d;
    }
    return true;
  }

  // The last detour cell a straight line from cur reaches (searched from
  // the end, which finds the same cell).
  std::optional<TPoint> farthestreachable() {
    for (auto cell = finder_.detour.rbegin(); cell != finder_.detour.rend(); ++cell) {
      if (finder_.probes > PathFinder::probebudget) return std::nullopt;
      if (reaches(cur_, *cell)) return *cell;
    }
    return std::nullopt;
  }

  // A waypoint already visited means the plan goes round in circles.
  bool newwaypoint(TPoint cell) const {
    if (cell == start_) return false;
    for (int k = 2; k <= walker_.stepcount; ++k) {
      if (walker_.steps[k] == cell) return false;
    }
    return true;
  }

  void endat(TPoint cell, int lookto) {
    walker_.lookto = lookto;
    walker_.walkto = cell;
    walker_.steps[1] = cell;
    walker_.stepcount = 1;
  }

  // The target is blocked: go as far as the straight line gets.
  void sendtolastexit() {
    endat(finder_.exits.empty() ? hit_ : finder_.exits.back().cell, 999);
  }

  void stayenclosed() { endat(cur_, walker_.startdirection); }

  void giveup() { endat(cur_, 999); }

  // The line reaches the target: the waypoint nearest the start goes last.
  void finish() {
    std::reverse(walker_.steps.begin() + 1, walker_.steps.begin() + walker_.stepcount);
    walker_.lastwalkto = walker_.steps[1];
  }

  PathFinder& finder_;
  Grid grid_;
  const PathRoom& room_;
  Rroomchar& walker_;
  TPoint start_;
  TPoint cur_;
  TPoint hit_;
  int hitdirection_ = 1;
  bool lowered_ = false;  // an exit point was dropped since the straight line
};

}  // namespace

TPoint dirtodelta(int direction) { return deltas[wrapdirection(direction) - 1]; }

int deltatodir(int dx, int dy) {
  for (int i = 0; i < 8; ++i) {
    if (deltas[i] == TPoint{dx, dy}) return i + 1;
  }
  return 0;
}

void findpath(PathFinder& finder, Table<Rpathcolumn>& pathgrid, const PathRoom& room,
              Rroomchar& walker, int sx, int sy, TPoint target) {
  Plan(finder, pathgrid, room, walker).run(sx, sy, target);
}

namespace {

// Where walkstep may step: free cells of the walk map outside the
// footprints of the other characters of slots 1..127.
class Walkway {
 public:
  explicit Walkway(const PathRoom& room) : room_(room) {}

  bool free(TPoint c) const {
    const Rwalkcell* cell = room_.walkmap.get(c.x, c.y);
    if (!cell || cell->blocked != 0) return false;
    for (const Bystander& other : room_.others) {
      if (other.slot <= activeroomchars && onfootprint(c, other.cell)) return false;
    }
    return true;
  }

  // The step d from p, cut to one axis (vertical first) where its cell is
  // not free; nothing when both axes are shut.
  std::optional<TPoint> cut(TPoint p, TPoint d) const {
    if (d == TPoint{} || free(p + d)) return d;
    if (d.y != 0 && free({p.x, p.y + d.y})) return TPoint{0, d.y};
    if (d.x != 0 && free({p.x + d.x, p.y})) return TPoint{d.x, 0};
    return std::nullopt;
  }

 private:
  // Three cells of a row; with fine cells also the rows above and below and
  // one more cell on each side.
  bool onfootprint(TPoint c, TPoint centre) const {
    const int64_t across = std::abs(int64_t{c.x} - centre.x);
    const int64_t down = std::abs(int64_t{c.y} - centre.y);
    if (down == 0 && across <= 1) return true;
    return room_.doppelwalkmap && ((down <= 1 && across <= 1) || (down == 0 && across == 2));
  }

  const PathRoom& room_;
};

bool samesign(int a, int b) { return (a == 1 && b == 1) || (a == -1 && b == -1); }

}  // namespace

TPoint walkstep(PathFinder& finder, Table<Rpathcolumn>& pathgrid, const PathRoom& room,
                Rroomchar& walker, int x, int y, TPoint target) {
  const TPoint here{x, y};
  if (here == target) return {};
  const auto plan = [&] { findpath(finder, pathgrid, room, walker, x, y, target); };
  if (walker.lastwalkto != walker.walkto) plan();
  const TPoint* waypoint = walker.steps.get(walker.stepcount);
  if (waypoint && *waypoint == here) --walker.stepcount;
  if (walker.walkto != here && walker.stepcount == 0) plan();
  waypoint = walker.steps.get(walker.stepcount);
  if (!waypoint) return {};

  const Walkway way(room);
  TPoint d{};
  if (const std::optional<TPoint> cut = way.cut(here, towards(here, *waypoint))) {
    d = *cut;
  } else {
    plan();
    waypoint = &walker.steps[walker.stepcount];
  }
  // The step after this one decides whether one axis takes two cells.
  const TPoint next = here + d;
  const TPoint e = way.cut(next, towards(next, *waypoint)).value_or(TPoint{});
  TPoint result = d;
  if (samesign(d.x, e.x) && ((d.y == 0) != (e.y == 0))) result.x = 2 * d.x;
  if (samesign(d.y, e.y) && ((d.x == 0) != (e.x == 0))) result.y = 2 * d.y;
  // The cell a double step lands on is not always the one the second step
  // tested.
  if (result != d && !way.free(here + result)) result = d;
  return result;
}

namespace {

// The non-ghost characters other than n standing in `room`, every slot.
void gatherothers(Mainvars& m, PathFinder& finder, int n, const Rroom& room) {
  finder.others.clear();
  const double cs = roomcellsize(m, room);
  for (int k = m.roomchars.lo(); k <= m.roomchars.hi(); ++k) {
    const Rroomchar& other = m.roomchars[k];
    if (k == n || other.instance.empty() || other.iswhere != room.name) continue;
    const Rcharacter* definition = m.characters.get(other.sourcenum);
    if (definition && definition->ghost) continue;
    m.currentcellsize = cs;
    finder.others.push_back({k, cellof(other.position, cs)});
  }
}

}  // namespace

void findpath(Mainvars& m, PathFinder& finder, int n, int sx, int sy, int r, TPoint target) {
  const Rroom* room = m.rooms.get(r);
  Rroomchar* walker = m.roomchars.get(n);
  if (!room || !walker) return;
  gatherothers(m, finder, n, *room);
  findpath(finder, m.pathgrid, {room->walkmap, room->doppelwalkmap, finder.others}, *walker, sx,
           sy, target);
}

TPoint walkstep(Mainvars& m, PathFinder& finder, int n, int x, int y, TPoint target) {
  Rroomchar* walker = m.roomchars.get(n);
  if (!walker || TPoint{x, y} == target) return {};
  const int r = roomindex(m, walker->iswhere);
  if (r < 1 || r > m.roomcount) return {};
  const Rroom& room = m.rooms[r];
  gatherothers(m, finder, n, room);
  return walkstep(finder, m.pathgrid, {room.walkmap, room.doppelwalkmap, finder.others}, *walker,
                  x, y, target);
}

PathFinder::PathFinder() {
  for (Follower* set : {seta, setb}) {
    for (int i = 0; i < 2; ++i) set[i].trail.reserve(maxtrail);
  }
  detour.reserve(2 * maxtrail + 1);
  exits.reserve(400);
  others.reserve(300);
}

}  // namespace quillo
