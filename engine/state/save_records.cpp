/*
 * Describes the lines of a saved game as ordered field lists that serve both writing and reading,
 * and converts by hand the level, queue and walk-map lines, which need shorthands or remapped
 * values. Each list is a function-local static, built on the first call and returned by const
 * reference. The order of the add calls is the file format: a field is known only by its place, so
 * inserting or swapping one changes what existing saves load into. Numbers that do not convert or
 * leave their range raise BrokenSave through parsevalue, while Empty::keep lets shorter lines
 * pass.
 */
#include "engine/state/save_records.hpp"

#include <algorithm>
#include <array>

namespace quillo {

namespace {

// The three light channels of a member, read only when given.
template <class R, class B, class T>
void addlights(Line<R>& line, T B::*member) {
  // Empty::keep matters for short lines: fields they lack read as empty, and the channel then
  // keeps the value the record already holds.
  for (int channel = 1; channel <= 3; ++channel)
    line.add(member, channel, Form::integer, Empty::keep);
}

// A line of entries, each followed by ";".
template <class T, class Write>
std::string entryline(const FixedTable<T, 1, 10>& queue, Write write) {
  // The tenth entry ends in ";" too, so splitting the line gives eleven parts with an empty last
  // one; readentries fits them to ten fields, which drops it.
  std::string line;
  for (const T& entry : queue) line += std::to_string(write(entry)) + ";";
  return line;
}

// Reads entries 1..10 of a line, each an integer within `range`.
template <class Store>
void readentries(const std::string& line, Range range, Store store) {
  const std::vector<std::string> texts = fitfields(splitfields(line), std::vector<bool>(10, false));
  for (int k = 1; k <= 10; ++k) {
    // A missing entry becomes empty text and goes through the same conversion, with no default.
    // Values are stored one by one, so when an entry throws, those before it are already in the
    // queue.
    const std::string text =
        k <= static_cast<int>(texts.size()) ? texts[static_cast<size_t>(k - 1)] : "";
    int32_t value = 0;
    parsevalue(value, text, Form::integer, range);
    store(k, value);
  }
}

// Reads a walk-map line laid out as `rows` entries of `columns` cells into
// the top-left of the grid; false, with the grid untouched, when the line
// does not consist of exactly that.
bool readwalkrows(Rwalkmap& walkmap, const std::string& line, int columns, int rows) {
  // The first pass only notes where rows begin and the second writes, which is what leaves the
  // grid untouched on failure. With 3 columns and 2 rows, "2010" gives the starts npos and 1 and
  // ends at 4, the line's size; "20101" has one character left over and is refused.
  std::vector<size_t> starts;  // where each row's cells begin; npos = the row is "2"
  size_t at = 0;
  for (int y = 1; y <= rows; ++y) {
    // Cells are written as "0" or "1", so a "2" where a row begins can only be the one-character
    // form of a blocked row.
    if (at < line.size() && line[at] == '2') {
      starts.push_back(std::string::npos);
      at += 1;
    } else if (line.size() - std::min(at, line.size()) >= static_cast<size_t>(columns)) {
      starts.push_back(at);
      at += static_cast<size_t>(columns);
    } else {
      return false;
    }
  }
  if (at != line.size()) return false;
  for (int y = 1; y <= rows; ++y) {
    const size_t start = starts[static_cast<size_t>(y - 1)];
    // Grid coordinates start at 1 but line offsets at 0, hence the x - 1. Any character other than
    // "1" reads as an open cell.
    for (int x = 1; x <= columns; ++x)
      walkmap.edit(x, y)->blocked =
          start == std::string::npos || line[start + static_cast<size_t>(x - 1)] == '1' ? 1 : 0;
  }
  return true;
}

}  // namespace

// Ten lines, each with a single field except l[2]. The two names are free text and alone on their
// lines, so a ";" inside one is put back by fitfields instead of cutting the name short.
const Lines<Mainvars>& headerlines() {
  static const Lines<Mainvars> lines = [] {
    Lines<Mainvars> l(10);
    l[0].add(&Mainvars::focuschar, Form::freetext);
    l[1].add(&Mainvars::lastfocus, Form::freetext);
    // The room has to be given, -1 included; volume and inventory may be absent and then stay as
    // they are. The inventory bounds are those of the inventory tables in MouseVars, 1 to 5.
    l[2].add(&Mainvars::currentroom, Form::integer, Empty::convert, {-1, 1000})
        .add(&Mainvars::musicvolume, Form::integer, Empty::keep)
        .add(&Mainvars::currentinventory, Form::integer, Empty::keep, {1, 5});
    l[3].add(&Mainvars::textfont, Form::integer);
    // The bounds cover the eight fade styles numbered in RoomVars.
    l[4].add(&Mainvars::fadestyle, Form::integer, Empty::convert, {0, 7});
    l[5].add(&Mainvars::textenabled, Form::boolean);
    l[6].add(&Mainvars::textspeed, Form::integer);
    // Form::unsigned32 writes 0xFFFFFFFF as 4294967295, where Form::integer would write -1.
    l[7].add(&Mainvars::offtextcolor, Form::unsigned32);
    l[8].add(&Mainvars::taskbarshown, Form::boolean);
    l[9].add(&Mainvars::actiontextshown, Form::boolean);
    return l;
  }();
  return lines;
}

const Lines<Mainvars>& textmodelines() {
  static const Lines<Mainvars> lines = [] {
    Lines<Mainvars> l(3);
    l[0].add(&Mainvars::textmode, &Rtextmode::intextscene, Form::boolean);
    l[1].add(&Mainvars::textmode, &Rtextmode::currentlevel, Form::integer, Empty::convert, {0, 9});
    l[2].add(&Mainvars::textmode, &Rtextmode::name_of_scene, Form::freetext);
    return l;
  }();
  return lines;
}

// Neither field is free text, so a name must not contain ";": the part after it would be taken for
// the boolean.
const Line<RGamebool>& booleanline() {
  static const auto line =
      Line<RGamebool>().add(&RGamebool::name, Form::text).add(&RGamebool::checked, Form::boolean);
  return line;
}

// Only `text` can absorb surplus parts. "score;5;yes;a;b;1.5" has six parts for five fields, so
// `text` becomes "a;b" and `kommawert` still reads 1.5. `isstring` is true for exactly "yes";
// other text reads as false without an error.
const Line<Rgameint>& variableline() {
  static const auto line = Line<Rgameint>()
                               .add(&Rgameint::name, Form::text)
                               .add(&Rgameint::wert, Form::integer)
                               .add(&Rgameint::isstring, Form::yesno)
                               .add(&Rgameint::text, Form::freetext)
                               .add(&Rgameint::kommawert, Form::real);
  return line;
}

const Line<Rfunction>& functionline() {
  static const auto line = Line<Rfunction>()
                               .add(&Rfunction::scriptname, Form::text)
                               .add(&Rfunction::loopcount, Form::integer);
  return line;
}

// Two free-text fields share the surplus evenly, which suits texts with equally many semicolons:
// with one in each, 17 parts for 15 fields give each its own back. `align` is written, but reading
// leaves the member alone; its text is still among the fields that Line::read returns, for the
// record's reader to convert.
const Line<RTextline>& textline() {
  static const auto line = Line<RTextline>()
                               .add(&RTextline::zeigen, Form::yesno)
                               .add(&RTextline::realtext, Form::freetext)
                               .add(&RTextline::showntext, Form::freetext)
                               .add(&RTextline::pos, &TPoint2::x, Form::rounded)
                               .add(&RTextline::pos, &TPoint2::y, Form::rounded)
                               .add(&RTextline::fontnum, Form::integer)
                               .add(&RTextline::farbe, Form::integer)
                               .add(&RTextline::binded, Form::integer, Empty::keep, {0, 4})
                               .add(&RTextline::bindtext, Form::text)
                               .add(&RTextline::sollpos, &TPoint::x, Form::integer, Empty::keep)
                               .add(&RTextline::sollpos, &TPoint::y, Form::integer, Empty::keep)
                               .add(&RTextline::goesdown, Form::yesno)
                               .add(&RTextline::align, Form::writeonly)
                               .add(&RTextline::movespeed, Form::real, Empty::keep)
                               .add(&RTextline::name, Form::text);
  return line;
}

const Line<RItem>& itemline() {
  static const auto line = Line<RItem>()
                               .add(&RItem::name, Form::text)
                               .add(&RItem::zustand, Form::integer, Empty::convert, {0, 10});
  return line;
}

// Everything after the name may be absent, so a line holding only a name leaves position and light
// unchanged. Here `lightist` is the second light group, while the object and character lines put
// it first, before `lightsoll`.
const Line<Rroom>& roomline() {
  static const auto line = [] {
    Line<Rroom> l;
    l.add(&Rroom::name, Form::text)
        .add(&Rroom::position, &TPoint::x, Form::integer, Empty::keep)
        .add(&Rroom::position, &TPoint::y, Form::integer, Empty::keep)
        .add(&Rroom::sollpos, &TPoint::x, Form::integer, Empty::keep)
        .add(&Rroom::sollpos, &TPoint::y, Form::integer, Empty::keep);
    addlights(l, &Rroom::light);
    addlights(l, &Rroom::lightist);
    return l;
  }();
  return line;
}

// `inst_zustand` admits -1, which `zustand` does not. The position is written rounded to whole
// numbers, so its fraction is lost in a save, unlike that of a character.
const Line<Rroomobj>& roomobjline() {
  static const auto line = [] {
    Line<Rroomobj> l;
    l.add(&Rroomobj::instance, Form::text)
        .add(&Rroomobj::zustand, Form::integer, Empty::convert, {0, 10})
        .add(&Rroomobj::inst_zustand, Form::integer, Empty::convert, {-1, 10})
        .add(&Rroomobj::sollpos, &TPoint::x, Form::integer, Empty::keep)
        .add(&Rroomobj::sollpos, &TPoint::y, Form::integer, Empty::keep)
        .add(&Rroomobj::position, &TPoint2::x, Form::rounded, Empty::keep)
        .add(&Rroomobj::position, &TPoint2::y, Form::rounded, Empty::keep);
    addlights(l, &Rroomobj::lightist);
    addlights(l, &Rroomobj::lightsoll);
    l.add(&Rroomobj::movespeed, Form::real, Empty::keep)
        .add(&Rroomobj::alphaist, Form::integer, Empty::keep)
        .add(&Rroomobj::alphasoll, Form::integer, Empty::keep);
    return l;
  }();
  return line;
}

// The twenty entries are written even when empty, so each keeps its slot number. They lack
// Empty::keep: a slot missing from a short line is overwritten with empty text, not left as it
// was.
const Line<RGroup>& groupline() {
  static const auto line = [] {
    Line<RGroup> l;
    l.add(&RGroup::name, Form::text);
    for (int k = 1; k <= 20; ++k) l.add(&RGroup::objs, k, Form::text);
    return l;
  }();
  return line;
}

// Position uses Form::real to keep its fraction between walk steps. The fields up to `aktion` are
// converted even when empty, and the `aktion` bounds are the same 0 to 36 that readcharqueue
// accepts.
const Line<Rroomchar>& roomcharline() {
  static const auto line = [] {
    Line<Rroomchar> l;
    l.add(&Rroomchar::instance, Form::text)
        .add(&Rroomchar::iswhere, Form::text)
        .add(&Rroomchar::position, &TPoint2::x, Form::real)
        .add(&Rroomchar::position, &TPoint2::y, Form::real)
        .add(&Rroomchar::walkto, &TPoint::x, Form::integer)
        .add(&Rroomchar::walkto, &TPoint::y, Form::integer)
        .add(&Rroomchar::lookto, Form::integer)
        .add(&Rroomchar::startdirection, Form::integer, Empty::convert, {0, 4})
        .add(&Rroomchar::aktion, Form::integer, Empty::convert, {0, 36});
    addlights(l, &Rroomchar::lightist);
    addlights(l, &Rroomchar::lightsoll);
    // From here on a line may end early: the fields use Empty::keep, or are write-only as
    // `walksound_name` is. An empty `linkedto` therefore also keeps the name already held, so a
    // reader that needs it cleared must do that beforehand.
    l.add(&Rroomchar::usefont, Form::integer, Empty::keep)
        .add(&Rroomchar::charzoom_soll, Form::integer, Empty::keep)
        .add(&Rroomchar::walksound_name, Form::writeonly)
        .add(&Rroomchar::alphaist, Form::integer, Empty::keep)
        .add(&Rroomchar::alphasoll, Form::integer, Empty::keep)
        .add(&Rroomchar::islinked, Form::boolean, Empty::keep)
        .add(&Rroomchar::linkedto, Form::text, Empty::keep)
        .add(&Rroomchar::linkx, Form::integer, Empty::keep)
        .add(&Rroomchar::linky, Form::integer, Empty::keep);
    return l;
  }();
  return line;
}

const Line<Mainvars>& languageline() {
  static const auto line =
      Line<Mainvars>().add(&Mainvars::language, Form::integer, Empty::convert, {0, 10});
  return line;
}

// A Range given here would have no effect, since parsevalue applies it to integers only; a real is
// checked just against the limits of its type.
const Line<Mainvars>& runspeedline() {
  static const auto line = Line<Mainvars>().add(&Mainvars::runspeed, Form::real);
  return line;
}

// The second field may be absent, so a line with the alignment alone is accepted.
const Line<Mainvars>& offspeechline() {
  static const auto line = Line<Mainvars>()
                               .add(&Mainvars::offspeechalign, Form::text)
                               .add(&Mainvars::offspeechrelative, Form::boolean, Empty::keep);
  return line;
}

// One value per line, so the index in the vector pairs a line with its member; a new value belongs
// at the end unless the layout itself is to change.
const Lines<Rparticleset>& particlelines() {
  static const Lines<Rparticleset> lines = [] {
    using P = Rparticleset;
    Lines<P> l(13);
    l[0].add(&P::active, Form::boolean);
    l[1].add(&P::interval, Form::integer);
    l[2].add(&P::speed, Form::integer);
    l[3].add(&P::rotation, Form::integer);
    l[4].add(&P::size, Form::integer);
    l[5].add(&P::objnum, Form::integer);
    l[6].add(&P::statecount, Form::integer, Empty::convert, {0, 10});
    l[7].add(&P::spin, Form::integer);
    l[8].add(&P::spawncount, Form::integer);
    l[9].add(&P::dirx, Form::real);
    l[10].add(&P::diry, Form::real);
    l[11].add(&P::windx, Form::real);
    l[12].add(&P::windy, Form::real);
    return l;
  }();
  return lines;
}

const Lines<SavedEffects>& effectlines() {
  static const Lines<SavedEffects> lines = [] {
    using S = SavedEffects;
    using E = Reffects;
    // `fx` selects the effects inside SavedEffects, so these calls use the overload taking a
    // member and a part of it. `timerspeed` and `antialias` are members of SavedEffects itself and
    // are added directly.
    constexpr auto fx = &S::effects;
    // Bounds are inclusive: frame 15 is accepted and 16 throws.
    constexpr Range frames{0, 15};
    Lines<S> l(14);
    l[0].add(fx, &E::fogon, Form::boolean)
        .add(fx, &E::fogtarget, Form::unsigned32)
        .add(fx, &E::fogalpha, Form::unsigned32)
        .add(fx, &E::fogfade, Form::boolean);
    l[1].add(fx, &E::noiseon, Form::boolean)
        .add(fx, &E::noisetarget, Form::unsigned32)
        .add(fx, &E::noisealpha, Form::unsigned32)
        .add(fx, &E::noisefade, Form::boolean)
        .add(fx, &E::noiseframe, Form::integer, Empty::convert, frames);
    l[2].add(fx, &E::colornoiseon, Form::boolean)
        .add(fx, &E::colornoisetarget, Form::unsigned32)
        .add(fx, &E::colornoisealpha, Form::unsigned32)
        .add(fx, &E::colornoisefade, Form::boolean)
        .add(fx, &E::colornoiseframe, Form::integer, Empty::convert, frames);
    l[3].add(fx, &E::scanlineson, Form::boolean).add(fx, &E::scanlinesalpha, Form::unsigned32);
    l[4].add(fx, &E::monitoron, Form::boolean)
        .add(fx, &E::monitoralpha, Form::unsigned32)
        .add(fx, &E::monitoroffset, Form::integer)
        .add(fx, &E::monitorcount, Form::integer);
    l[5].add(fx, &E::super8on, Form::boolean)
        .add(fx, &E::super8flicker, Form::integer, Empty::convert, {0, 5});
    // The last field, `timerspeed`, has to be present as well: it lacks Empty::keep, as do the
    // others on this line.
    l[6].add(fx, &E::slowmotionon, Form::boolean)
        .add(fx, &E::slowmotiontarget, Form::integer)
        .add(fx, &E::slowmotionvalue, Form::integer)
        .add(fx, &E::slowmotionfade, Form::boolean)
        .add(fx, &E::soundspeed, Form::real)
        .add(&S::timerspeed, Form::real);
    l[7].add(fx, &E::flip, Form::boolean).add(fx, &E::mirror, Form::boolean);
    l[8].add(fx, &E::pixelateon, Form::boolean)
        .add(fx, &E::pixelatelevel, Form::integer, Empty::convert, {0, 3})
        .add(&S::antialias, Form::boolean);
    l[9].add(fx, &E::bloomon, Form::boolean)
        .add(fx, &E::bloomtarget, Form::unsigned32)
        .add(fx, &E::bloomkind, Form::integer, Empty::convert, {0, 5})
        .add(fx, &E::bloomfade, Form::boolean)
        .add(fx, &E::bloomrising, Form::boolean)
        .add(fx, &E::bloomvalue, Form::real);
    l[10].add(fx, &E::heaton, Form::boolean).add(fx, &E::heatfade, Form::boolean);
    l[11].add(fx, &E::motionbluron, Form::boolean).add(fx, &E::motionblurcolor, Form::unsigned32);
    l[12].add(fx, &E::druggedon, Form::boolean).add(fx, &E::druggedstrength, Form::integer);
    // Older saves lack the last three fields; the reader sets their defaults.
    l[13]
        .add(fx, &E::underwateron, Form::boolean)
        .add(fx, &E::negative, Form::boolean, Empty::keep)
        .add(fx, &E::warpspeedon, Form::boolean, Empty::keep)
        .add(fx, &E::warpspeedalpha, Form::integer, Empty::keep);
    return l;
  }();
  return lines;
}

// These two lines take a plain Reffects, not SavedEffects, because they need nothing besides the
// effects.
const Lines<Reffects>& darkzoomlines() {
  static const Lines<Reffects> lines = [] {
    using E = Reffects;
    Lines<E> l(2);
    l[0].add(&E::classicdark, Form::boolean);
    l[1].add(&E::zoomon, Form::boolean)
        .add(&E::zoomx, Form::integer)
        .add(&E::zoomy, Form::integer)
        .add(&E::zoomtarget, Form::integer)
        .add(&E::zoomvalue, Form::integer);
    return l;
  }();
  return lines;
}

// The end points keep their fractions as reals. Segments above 20 or an interval above 10 refuse
// the save instead of being clamped.
const Line<Rlightning>& lightningline() {
  static const auto line = Line<Rlightning>()
                               .add(&Rlightning::active, Form::boolean)
                               .add(&Rlightning::x1, Form::real)
                               .add(&Rlightning::y1, Form::real)
                               .add(&Rlightning::x2, Form::real)
                               .add(&Rlightning::y2, Form::real)
                               .add(&Rlightning::segments, Form::integer, Empty::convert, {0, 20})
                               .add(&Rlightning::jag, Form::integer)
                               .add(&Rlightning::interval, Form::integer, Empty::convert, {0, 10})
                               .add(&Rlightning::color, Form::unsigned32);
  return line;
}

std::string levelline(const FixedTable<int8_t, 1, 9>& level) {
  // "2" stands for nine times -1. It cannot be mistaken for a first entry, because readlevel
  // accepts only -1 to 1 as a state.
  if (std::all_of(level.begin(), level.end(), [](int8_t state) { return state == -1; })) return "2";
  std::string line;
  for (const int8_t state : level) line += std::to_string(state) + ";";
  return line;
}

void readlevel(FixedTable<int8_t, 1, 9>& level, const std::string& line) {
  // A full line ends in ";" and splits into ten parts; fitting to nine drops the empty last one
  // and trims blanks, so the test for "2" sees bare text.
  const std::vector<std::string> texts = fitfields(splitfields(line), std::vector<bool>(9, false));
  // Has to come before the entries are parsed, since 2 lies outside their range and would throw.
  if (!texts.empty() && texts[0] == "2") {
    level.fill(-1);
    return;
  }
  for (int row = 1; row <= 9; ++row)
    parsevalue(level[row],
               row <= static_cast<int>(texts.size()) ? texts[static_cast<size_t>(row - 1)] : "",
               Form::integer, {-1, 1});
}

// The signed cast writes the stored 255 as -1: a queue starting 3, 255 gives "3;-1;".
// readobjectqueue turns -1 back into 255.
std::string objectqueueline(const FixedTable<uint8_t, 1, 10>& queue) {
  return entryline(queue, [](uint8_t state) { return static_cast<int8_t>(state); });
}

void readobjectqueue(FixedTable<uint8_t, 1, 10>& queue, const std::string& line) {
  readentries(line, {-1, 10}, [&](int k, int32_t state) {
    queue[k] = state < 0 ? 255 : static_cast<uint8_t>(state);
  });
}

// No signed cast here, as these entries have no -1 form; readcharqueue takes 0 to 36 only.
std::string charqueueline(const FixedTable<uint8_t, 1, 10>& queue) {
  return entryline(queue, [](uint8_t set) { return static_cast<uint32_t>(set); });
}

void readcharqueue(FixedTable<uint8_t, 1, 10>& queue, const std::string& line) {
  readentries(line, {0, 36}, [&](int k, int32_t set) { queue[k] = static_cast<uint8_t>(set); });
}

std::string walkmapline(const Rwalkmap& walkmap) {
  // A row of blocked cells is written as "2"; a grid never written is all
  // blocked.
  if (!walkmap.stored()) return std::string(Rwalkmap::rows, '2');
  // Cells are reached by column but written row by row, so the column pointers are fetched once up
  // front. column() counts from 1, while the cells behind its pointer are indexed from 0.
  std::array<const Rwalkcell*, Rwalkmap::columns> columns;
  for (int x = 1; x <= Rwalkmap::columns; ++x) columns[static_cast<size_t>(x - 1)] = walkmap.column(x);
  std::string line;
  // One buffer serves all rows; the inner loop overwrites each of its characters, so nothing
  // carries over from the row before.
  std::string row(Rwalkmap::columns, '0');
  for (int y = 0; y < Rwalkmap::rows; ++y) {
    bool allblocked = true;
    for (int x = 0; x < Rwalkmap::columns; ++x) {
      const bool blocked = columns[static_cast<size_t>(x)][y].blocked != 0;
      allblocked = allblocked && blocked;
      row[static_cast<size_t>(x)] = blocked ? '1' : '0';
    }
    // Views give both branches one type without copying the row.
    line += allblocked ? std::string_view("2") : std::string_view(row);
  }
  return line;
}

// The current layout is tried first, then one of 72 by 48; the second try depends on readwalkrows
// not having touched the grid. An old line without blocked rows has 3456 characters, and one with
// three such rows has 45 * 72 + 3 = 3243, so length alone does not identify a layout and the rows
// must be walked.
void readwalkmap(Rwalkmap& walkmap, const std::string& line) {
  constexpr int oldcolumns = 72;
  constexpr int oldrows = 48;
  if (!readwalkrows(walkmap, line, Rwalkmap::columns, Rwalkmap::rows) &&
      !readwalkrows(walkmap, line, oldcolumns, oldrows))
    throw BrokenSave("walk map of " + std::to_string(line.size()) + " characters fits no layout");
}

}  // namespace quillo
