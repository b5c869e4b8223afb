#include "engine/script/saved_games.hpp"

#include <filesystem>
#include <string>

#include "common/text.hpp"
#include "engine/script/arguments.hpp"
#include "engine/script/dispatch.hpp"
#include "engine/state/console.hpp"

namespace quillo {

namespace {

// The load waits for the screen to be covered; the fade calls it again
// with slot -1.
void defer(Mainvars& m, int slot) {
  if (slot != -1) m.pendingloadslot = slot;
  m.fadelevel = 255;
  m.fadestyle = 0;
  m.fadestate = FadeState::fadeout;
  m.pendingcommand = deferredload;
}

void runroom(Mainvars& m, Services& s) {
  if (const Rroom* room = m.rooms.get(m.currentroom))
    runscriptline(m, s, "loadroom (" + room->name + ")");
}

// Whether the slot's file reads whole. The read draws from a copy of the
// random source: the game's own draws stay as they were.
bool readswhole(const Mainvars& m, const Services& s, int slot) {
  Random scratch = s.random;
  return static_cast<bool>(readsavegame(m, scratch, savefile(slot, m.savefolder, m.tempfolder)));
}

// The restart point goes under a slot only when the slot will load: a
// damaged slot leaves the game as it was.
void loadrestartunder(Mainvars& m, Services& s, int slot) {
  if (readswhole(m, s, slot)) loadgame(m, s, restartslot);
}

// The speech and sound-effect streams stop; loops and music go on.
void stopsounds(const Mainvars& m, Mixer& mixer) {
  for (uint32_t stream : m.soundstreams) mixer.stop(stream);
  for (uint32_t stream : m.speechstreams) mixer.stop(stream);
}

// Slot -1 stands for a load a fade deferred, and below it there are no
// files: a script may name slots from 0 up.
bool scriptslot(Mainvars& m, int slot) {
  if (slot >= 0) return true;
  konsolefault(m, "Saveslot " + std::to_string(slot) + " refused: slots begin at 0.");
  return false;
}

}  // namespace

void savegame(Mainvars& m, Services& s, int slot) {
  writesavegame(m, s.timer.speed(), slot);
  // The menu room is opened as a subroom, so saving from it closes it.
  if (m.subroomshown) runscriptline(m, s, "return()");
  m.menufadein = false;
  m.menuroomopen = false;
}

bool slotsaved(const Mainvars& m, int slot) {
  return slot == restartslot ||
         (slot >= 0 && std::filesystem::exists(savefile(slot, m.savefolder, m.tempfolder)));
}

void loadgame(Mainvars& m, Services& s, int slot) {
  if (slot >= 0 && !slotsaved(m, slot)) return;
  if (m.fadestate != FadeState::leer) {
    defer(m, slot);
    return;
  }
  const bool deferred = slot == -1;
  if (deferred) {
    slot = m.pendingloadslot;
    if (m.pendingloadrestart) {
      m.pendingloadrestart = false;
      loadrestartunder(m, s, slot);
    }
  }
  const std::string slotname = std::to_string(slot);

  ReadResult<StagedGame> staged = readsavegame(m, s.random, savefile(slot, m.savefolder, m.tempfolder));
  if (!staged) {
    konsolefault(m, "Saveslot " + slotname + " not loaded: " + staged.error + ".");
    m.afterloadfunction.clear();
    // The fade-out has left the screen black: show the room it left.
    if (deferred) runroom(m, s);
    return;
  }

  // Assigned, not moved: table elements keep their addresses for callers
  // that hold them across the load.
  m = staged->state;
  stopsounds(m, s.mixer);
  if (staged->timerspeed) s.timer.setspeed(*staged->timerspeed);
  if (staged->antialias) m.antialias = *staged->antialias;
  for (const std::string& line : staged->scriptlines) runscriptline(m, s, line);
  konsoleadd(m, engineconsoleline("Saveslot " + slotname + " loaded."));
  if (m.subroomshown) runscriptline(m, s, "return()");
  m.menufadein = false;
  m.menuroomopen = false;
  if (slot != restartslot) runroom(m, s);
  if (!m.afterloadfunction.empty()) {
    runscriptline(m, s, "function (" + m.afterloadfunction + ")");
    m.afterloadfunction.clear();
  }
}

void loadoverrestart(Mainvars& m, Services& s, int slot) {
  if (slot < 0 || !std::filesystem::exists(savefile(slot, m.savefolder, m.tempfolder))) return;
  if (m.fadestate != FadeState::leer) {
    defer(m, slot);
    m.pendingloadrestart = true;
    return;
  }
  loadrestartunder(m, s, slot);
  loadgame(m, s, slot);
}

// The function named after the slot runs once the load is done; it is kept
// only when the load goes ahead.
Flow loadgamecommand(Mainvars& m, Services& s, const Statement& st) {
  const int slot = numberfield(m, s.clock, lowercase(st.field(1)));
  if (!scriptslot(m, slot) || !slotsaved(m, slot)) return Flow::next;
  const std::string function = st.field(2);
  if (!function.empty()) m.afterloadfunction = lowercase(function);
  loadgame(m, s, slot);
  return Flow::next;
}

Flow savegamecommand(Mainvars& m, Services& s, const Statement& st) {
  const int slot = numberfield(m, s.clock, lowercase(st.argument));
  if (scriptslot(m, slot)) savegame(m, s, slot);
  return Flow::next;
}

// The game as it was when it had loaded, with the start cutscene armed to
// run again. Every loop falls silent and forgets its sound, so a loop
// started again afterwards plays.
Flow restartcommand(Mainvars& m, Services& s, const Statement&) {
  runscriptline(m, s, "stopmusic()");
  for (int k = m.loopstreams.lo(); k <= m.loopstreams.hi(); ++k) {
    s.mixer.stop(m.loopstreams[k]);
    m.loopnames[k].clear();
  }
  loadgame(m, s, restartslot);
  Rcutmode& cut = m.cutmode;
  cut.jumpover = false;
  cut.incutscene = true;
  cut.lastmusic.clear();
  cut.lastroom.clear();
  cut.name_of_scene = m.startcutscene;
  cut.position = {0, 1};
  m.streamcol[1] = 1;
  m.streamcol[2] = 1;
  m.eventqueue.clear();
  m.cutwait = 3;
  return Flow::next;
}

}  // namespace quillo
