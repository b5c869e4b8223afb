#pragma once
// The lines of a saved game: the header items and the tagged records, each
// described once for the writer and the reader, and the few lines with a
// layout of their own (dialogue levels, entry lists, walk maps,
// inventories).

#include <string>
#include <vector>

#include "engine/state/mainvars.hpp"
#include "engine/state/save_fields.hpp"

namespace quillo {

// The "f" record: the screen effects with the timer speed and the canvas
// antialias setting, which the platform keeps.
struct SavedEffects {
  Reffects effects;
  double timerspeed = 0;
  bool antialias = false;
};

// Header items 1..10 and 12..14, one line each.
const Lines<Mainvars>& headerlines();
const Lines<Mainvars>& textmodelines();

// Record lines after their tag ("b;" + line): the name is the first field.
const Line<RGamebool>& booleanline();   // "b"
const Line<Rgameint>& variableline();   // "i"
const Line<Rfunction>& functionline();  // "u"
const Line<RTextline>& textline();      // "z", after the text line's number
const Line<RItem>& itemline();          // "m"
const Line<Rroom>& roomline();          // "r"
const Line<Rroomobj>& roomobjline();    // "o", after the room name
const Line<RGroup>& groupline();        // "g", after the group's number
const Line<Rroomchar>& roomcharline();  // "c"
const Line<Mainvars>& languageline();   // "l"
const Line<Mainvars>& runspeedline();   // "d"
const Line<Mainvars>& offspeechline();  // "4"

// Record bodies, the lines after the tag line.
const Lines<Rparticleset>& particlelines();  // "x"
const Lines<SavedEffects>& effectlines();    // "f", after its "-1" line
const Lines<Reffects>& darkzoomlines();      // "1"
const Line<Rlightning>& lightningline();     // "2", one per lightning

// Field positions the record readers look at themselves.
constexpr size_t textline_sollx = 9;  // in textline(), after the number
constexpr size_t textline_align = 12;
constexpr size_t textline_name = 14;
constexpr size_t roomchar_charzoom = 16;  // in roomcharline()
constexpr size_t roomchar_walksound = 17;

// A dialogue level: "2" when no row state is set, else the nine states each
// followed by ";".
std::string levelline(const FixedTable<int8_t, 1, 9>& level);
void readlevel(FixedTable<int8_t, 1, 9>& level, const std::string& line);

// A room object's queue of states to show (255 = empty, written -1) and a
// room character's queue of animation sets, each entry followed by ";".
std::string objectqueueline(const FixedTable<uint8_t, 1, 10>& queue);
void readobjectqueue(FixedTable<uint8_t, 1, 10>& queue, const std::string& line);
std::string charqueueline(const FixedTable<uint8_t, 1, 10>& queue);
void readcharqueue(FixedTable<uint8_t, 1, 10>& queue, const std::string& line);

// The walk-map line: 96 rows, each "2" when all its cells are blocked, else
// a "1" (blocked) or "0" for each of its 192 cells. Reading also takes the
// older 48 rows of 72 cells when the current layout does not fit the line.
std::string walkmapline(const Rwalkmap& walkmap);
void readwalkmap(Rwalkmap& walkmap, const std::string& line);

// Five inventories of name ";" count lines, each ended by "next", then
// "end". `Names` and `Counts` index 1..5.
template <class Names, class Counts>
void writeinventories(std::vector<std::string>& out, const Names& names, const Counts& counts) {
  for (int k = 1; k <= 5; ++k) {
    const TIntegerList& count = counts[k];
    const TStringList& list = names[k];
    for (size_t j = 0; j < list.size(); ++j) {
      const int at = static_cast<int>(j);
      out.push_back(list[j] + ";" + std::to_string(at < count.Count() ? count.Get(at) : 1));
    }
    out.push_back("next");
  }
  out.push_back("end");
}

}  // namespace quillo
