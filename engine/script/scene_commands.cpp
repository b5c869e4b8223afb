/*
 * Turns the cutscene and dialogue statements of a script into state in m.cutmode, m.textmode and a
 * few flags beside them. The handlers do not step the new scene themselves: runscripts reads that
 * state on the tick and runs the cutscene stream or the event queue. Scene names go through one
 * lookup, where -1 means no such scene and leads to an early return or a null row. Ending a skip
 * is the exception, since it runs script lines at once.
 */
#include "engine/script/scene_commands.hpp"

#include <algorithm>

#include "common/text.hpp"
#include "engine/script/arguments.hpp"
#include "engine/script/dispatch.hpp"
#include "engine/script/script_step.hpp"
#include "engine/state/lookups.hpp"
#include "engine/state/sound_files.hpp"

namespace quillo {

namespace {

// The named script a scene name stands for; -1 for none (an empty name
// names none).
int sceneindex(const Mainvars& m, const std::string& name) {
  return name.empty() ? -1 : cutsceneindex(m, name);
}

// Both kinds of cutscene start reading their stream afresh.
void startcutmode(Mainvars& m) {
  Rcutmode& cut = m.cutmode;
  cut.jumpover = false;
  cut.lastmusic.clear();
  cut.lastroom.clear();
  cut.position = {0, 1};
  cut.notalk = false;
  cut.incutscene = true;
  // Stops the event queue for the rest of this pass in a minicut; eventstep then counts 1 down to
  // 0, so reading goes on in the next tick.
  m.cutwait = 1;
}

// The offer state of a row; nullptr when the scene, level or row is none.
int8_t* rowstate(Mainvars& m, Services& s, const Statement& st) {
  std::string name = expandedname(m, s.clock, st.field(1));
  if (name == "self") name = m.textmode.name_of_scene;
  const int level = numberfield(m, s.clock, st.field(2));
  const int row = numberfield(m, s.clock, st.field(3));
  Rdialoguerows* rows = m.textmode.rows.get(sceneindex(m, name));
  FixedTable<int8_t, 1, 9>* levelrows = rows ? rows->get(level) : nullptr;
  return levelrows ? levelrows->get(row) : nullptr;
}

}  // namespace

Flow cutscenecommand(Mainvars& m, Services& s, const Statement& st) {
  // Must come before startcutmode, which clears jumpover and the held music and room statements;
  // they would be lost unrun.
  stopskip(m, s);
  m.cutmode.fakecut = false;
  m.hideinterface = true;
  const std::string name = expandedname(m, s.clock, st.field(1));
  const int scene = sceneindex(m, name);
  if (scene == -1) return Flow::next;
  extractsounds(m, s.archives, s.cp, SoundList::cutscene, scene);
  if (lowercase(st.field(2)) == "donthide") m.hideinterface = false;
  m.cutmode.name_of_scene = name;
  startcutmode(m);
  // A pending click action is dropped.
  m.actionblock.clear();
  return Flow::next;
}

Flow minicutcommand(Mainvars& m, Services&, const Statement& st) {
  m.hideinterface = lowercase(st.field(1)) != "donthide";
  // Keeps cutscenestep out, so the statements still come from the event queue; eventstep ends the
  // minicut once that queue is used up.
  m.cutmode.fakecut = true;
  startcutmode(m);
  return Flow::next;
}

void stopskip(Mainvars& m, Services& s) {
  // Without this return every call would add the half-second wait, even with no skip running.
  if (!m.cutmode.jumpover) return;
  endskipping(m, s, true);
  runscriptline(m, s, "wait(0.5)");
}

Flow stopskipcommand(Mainvars& m, Services& s, const Statement&) {
  stopskip(m, s);
  return Flow::next;
}

Flow textscenecommand(Mainvars& m, Services& s, const Statement& st) {
  const std::string name = expandedname(m, s.clock, st.field(1));
  if (sceneindex(m, name) == -1) return Flow::next;
  Rtextmode& tm = m.textmode;
  tm.name_of_scene = name;
  tm.x = std::max(numberfrom(m, s.clock, st.field(2), tm.x), 0);
  tm.y = std::max(numberfrom(m, s.clock, st.field(3), tm.y), 0);
  tm.width = std::max(numberfrom(m, s.clock, st.field(4), tm.width), 0);
  const int itemsize = numberfrom(m, s.clock, st.field(5), tm.itemsize);
  // A size of 0 or below falls back to 25 on a screen 320 wide and to 50 on others.
  tm.itemsize = itemsize > 0 ? itemsize : (m.screenwidth == 320 ? 25 : 50);
  tm.currentlevel = 1;
  tm.phase = 1;
  tm.notalk = false;
  tm.intextscene = true;
  m.textscenefadein = true;
  m.textscenefadepos = 0;
  return Flow::next;
}

Flow textscenestylecommand(Mainvars& m, Services& s, const Statement& st) {
  const std::string word = expandedname(m, s.clock, st.field(1));
  if (word == "useitem") m.textsceneitems = true;
  if (word == "usetext") m.textsceneitems = false;
  return Flow::next;
}

Flow activatecommand(Mainvars& m, Services& s, const Statement& st) {
  if (int8_t* state = rowstate(m, s, st)) *state = 1;
  return Flow::next;
}

Flow deactivatecommand(Mainvars& m, Services& s, const Statement& st) {
  if (int8_t* state = rowstate(m, s, st)) *state = 0;
  return Flow::next;
}

Flow gotolevelcommand(Mainvars& m, Services& s, const Statement& st) {
  const int level = numberfield(m, s.clock, st.field(1));
  if (Rdialoguerows::valid(level)) m.textmode.currentlevel = level;
  return Flow::next;
}

Flow endscenecommand(Mainvars& m, Services&, const Statement&) {
  // At position 0, where textscene sets it, no fade is under way and the dialogue ends at once.
  if (m.textscenefadepos != 0)
    m.textsceneclosing = true;
  else
    m.textmode.intextscene = false;
  return Flow::next;
}

}  // namespace quillo
