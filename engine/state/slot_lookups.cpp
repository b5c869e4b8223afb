/*
 * Looks up picture files, text line slots and room cell sizes in the game state. Only findtextline
 * can change it, by naming a free slot or adding a console line.
 */
#include "engine/state/slot_lookups.hpp"

#include "engine/state/console.hpp"

namespace quillo {

std::string findimagefile(const Mainvars& m, std::string_view name) {
  const int k = firstmedia(m.imagemedia, name);
  if (k == -1) return "-1";
  return m.imagemedia.name[k] + "." + m.imagemedia.endung[k];
}

int findtextline(Mainvars& m, const std::string& name) {
  for (int i = m.textlines.lo(); i <= m.textlines.hi(); ++i)
    if (m.textlines[i].name == name) return i;
  // Runs only after the whole table was searched for the name, so a free slot 2 is not taken when
  // slot 7 already holds it.
  for (int i = m.textlines.lo(); i <= m.textlines.hi(); ++i) {
    if (m.textlines[i].name.empty()) {
      m.textlines[i].name = name;
      return i;
    }
  }
  konsolefault(m, "All 1000 text lines are in use: \"" + name + "\" reuses text line 1");
  return 1;
}

double roomcellsize(const Mainvars& m, const Rroom& room) {
  return room.doppelwalkmap ? m.finecellsize : m.cellsize;
}

}  // namespace quillo
