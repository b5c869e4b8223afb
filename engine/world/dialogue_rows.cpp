#include "engine/world/dialogue_rows.hpp"

#include <exception>
#include <optional>
#include <string>

#include "common/numbers.hpp"
#include "common/text.hpp"
#include "engine/script/event_blocks.hpp"
#include "engine/script/script_step.hpp"
#include "engine/state/console.hpp"
#include "engine/state/expandvars.hpp"
#include "engine/state/language.hpp"
#include "engine/state/lookups.hpp"

namespace quillo {

namespace {

void enddialogue(Mainvars& m, std::string_view why) {
  konsolefault(m, "Dialogue scene " + m.textmode.name_of_scene + " ended: " + std::string(why));
  m.textmode.intextscene = false;
}

// The block of `level` of the scene's script, into `levelblock`; empty when
// there is none.
bool findlevel(Mainvars& m, const Rcutscene& scene, int level) {
  m.levelblock.clear();
  findscriptblock(m, scene.skript, std::to_string(level), true, "level");
  return !m.levelblock.empty();
}

// The arguments of the level's row r, into `rowargs`; empty when there is
// none.
bool findrow(Mainvars& m, int r) {
  m.rowargs.clear();
  findscriptblock(m, m.textmode.zwischen, std::to_string(r), true, "row");
  return !m.rowargs.empty();
}

bool offered(int8_t& state, const std::string& args) {
  if (state == -1) {
    const std::string shown = lowercase(getfield(args, 3));
    state = shown == "true" || shown == "1" ? 1 : 0;
  }
  return state == 1;
}

void buildrows(Mainvars& m, Services& s) {
  Rtextmode& tm = m.textmode;
  tm.mouseover = -1;
  for (std::string& text : m.rowtexts) text.clear();
  const int scene = tm.name_of_scene.empty() ? -1 : cutsceneindex(m, tm.name_of_scene);
  Rdialoguerows* rows = tm.rows.get(scene);
  if (!rows) return enddialogue(m, "no script has its name.");
  // A level from a saved game may lie outside the nine.
  if (!rows->valid(tm.currentlevel)) tm.currentlevel = 1;
  if (!findlevel(m, m.cutscenes[scene], tm.currentlevel)) {
    tm.currentlevel = 1;
    if (!findlevel(m, m.cutscenes[scene], 1)) return enddialogue(m, "its script has no block for level 1.");
  }
  tm.zwischen = {m.levelblock};
  FixedTable<int8_t, 1, 9>& levelrows = (*rows)[tm.currentlevel];
  int count = 0;
  for (int r = 1; r <= 9; ++r) {
    if (!findrow(m, r)) continue;
    const std::string args = m.rowargs;
    const std::string number = getfield(args, 1);
    const std::optional<int32_t> n = parse_int32(number);
    int8_t* state = n ? levelrows.get(*n) : nullptr;
    if (!state || !offered(*state, args)) continue;
    // A row whose language line is missing is left out once, with a
    // console line, rather than failing every tick the dialogue waits.
    std::string rowtext;
    try {
      rowtext = langrow(m, getfield(args, 2));
    } catch (const std::exception& e) {
      konsolefault(m, "Dialogue scene " + tm.name_of_scene + ", row " + number + ": " + e.what());
      continue;
    }
    std::string text = expandvars(m, s.clock, number + rowtext, false);
    m.rowtexts[++count] = m.textsceneitems ? lowercase(text) : std::move(text);
  }
  tm.rowcount = count;
  if (count > 0)
    tm.phase = 2;
  else if (tm.currentlevel == 1)
    tm.intextscene = false;
  else
    tm.currentlevel = 1;
}

}  // namespace

void dialoguestep(Mainvars& m, Services& s) {
  Rtextmode& tm = m.textmode;
  if (!tm.intextscene) return;
  if (!tm.notalk) tm.notalk = !somebodyspeaks(m);
  if (!tm.notalk || m.textsceneclosing) return;
  if (tm.phase == 3 && m.eventqueue.empty()) {
    tm.phase = 1;
    m.textscenefadein = true;
    m.textscenefadepos = 0;
  }
  if (tm.phase == 1) buildrows(m, s);
}

}  // namespace quillo
