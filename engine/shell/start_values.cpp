/*
 * Puts the game state back to its starting point once the game's data has been read. The steps run
 * one after another on the same `Mainvars`: they place characters on the walking grid, resolve
 * script and cutscene names to indices, and reset variables, texts, inventories, effects, input
 * and queues. They read the loaded definitions, such as rooms, characters and cutscenes, so those
 * must be in place first. A name that cannot be resolved mostly leads to a console note, and the
 * run goes on.
 */
#include "engine/shell/start_values.hpp"

#include <cmath>
#include <numbers>

#include "common/numbers.hpp"
#include "engine/state/sound_files.hpp"
#include "engine/state/console.hpp"
#include "engine/state/lookups.hpp"
#include "engine/state/script_lists.hpp"

namespace quillo {

namespace {

void note(Mainvars& m, const std::string& text) { konsolefault(m, text); }

void general(Mainvars& m) {
  m.lagtesttime = 0;
  m.mousepos = {0, 0};
  // Whole-number division: a screen 720 pixels high gives a step of 14.
  m.taskbarslidestep = m.screenheight / 50;
  for (Rrecentnum& r : m.recentnums) r.name = std::string(25, '-');
  m.entertext.active = false;
  m.textsceneclosing = false;
  m.degtorad = std::numbers::pi / 180;
  m.pendingticks = 0;
  m.warnedvars.clear();
}

// A character's start cell in the grid of its room.
void startcells(Mainvars& m) {
  for (int k = 1; k <= m.roomcharcount; ++k) {
    Rroomchar* rc = m.roomchars.get(k);
    if (!rc) break;
    const Rroom* room = m.rooms.get(roomindex(m, rc->iswhere));
    // A character with no room name is accepted silently; only a name that matches no room is
    // reported. Either way the normal cell size is used below.
    if (!room && !rc->iswhere.empty())
      note(m, "Character " + rc->instance + " is in room " + rc->iswhere + ", which does not exist.");
    const double cell = room && room->doppelwalkmap ? m.finecellsize : m.cellsize;
    // Overwritten for each character, so after the loop it holds the size used for the last one.
    m.currentcellsize = cell;
    // Guards the division below; the character then keeps the cells it had.
    if (cell <= 0) continue;
    // Cells count from 1: with cells of 10, x = 95 gives 9.5, cut to 9, so cell 10.
    rc->walkto = {static_cast<int32_t>(std::trunc(rc->position.x / cell)) + 1,
                  static_cast<int32_t>(std::trunc(rc->position.y / cell)) + 1};
    // Both cells are equal, so the character starts with no way to go.
    rc->lastpos = rc->walkto;
  }
}

void mainscript(Mainvars& m) {
  if (!m.mainscriptname.empty()) {
    m.mainscript = cutsceneindex(m, m.mainscriptname);
    if (m.mainscript == -1) note(m, "The main script " + m.mainscriptname + " does not exist.");
    else cutsceneblocks(m, m.mainscript);
  }
  // A menu room that does not exist only turns the flag off, with no console note.
  if (m.menuisroom && roomindex(m, m.menuroomname) == -1) m.menuisroom = false;
}

void variables(Mainvars& m) {
  m.groups.reset();
  m.gameints.reset();
  for (RTextline& t : m.textlines) {
    t = RTextline{};
    t.pos = {1.0f, 1.0f};
    t.fontnum = 1;
    t.farbe = m.infotextcolor;
    t.sollpos = {1, 1};
  }
}

void charzooms(Mainvars& m) {
  for (Rroomchar& rc : m.roomchars) {
    // A slot without an instance name is unused and must not be reported as lacking a definition.
    if (rc.instance.empty()) continue;
    const Rcharacter* def = m.characters.get(rc.sourcenum);
    if (!def) {
      note(m, "Character " + rc.instance + " has no definition.");
      continue;
    }
    // Both values start equal, so no zoom change is under way at the start.
    rc.charzoom_ist = def->charzoom;
    rc.charzoom_soll = def->charzoom;
  }
}

void slotsandlists(Mainvars& m) {
  for (Rimg& image : m.gameimages) image.name.clear();
  for (std::string& name : m.soundnames) name.clear();
  // loadsound advances this counter before using it, so the first voice goes into the slot after
  // 3.
  m.speechslot = 3;
  for (int k = 1; k <= 5; ++k) {
    m.inventories[k].clear();
    m.inventorycounts[k] = TIntegerList();
    m.inventorycounts[k].Clear();
    m.inventorypos[k] = 1;
  }
  m.hideinterface = true;
  m.focuschar = "none";
  // Has to be emptied before startcutscene, the next step, asks for the start cutscene's sounds.
  m.extractedsounds.clear();
}

void startcutscene(Mainvars& m, Services& s) {
  m.cutmode = Rcutmode{};
  m.cutmode.incutscene = true;
  m.cutmode.name_of_scene = m.startcutscene;
  m.cutmode.position = {0, 1};
  // The index serves only to fetch the sounds; `cutmode` itself refers to the scene by name.
  const int scene = cutsceneindex(m, m.startcutscene);
  if (scene == -1) note(m, "The start cutscene " + m.startcutscene + " does not exist.");
  else extractsounds(m, s.archives, s.cp, SoundList::cutscene, scene);
}

void streams(Mainvars& m) {
  m.mainpos[0] = 0;
  m.mainpos[1] = 1;
  for (int32_t& col : m.streamcol) col = 1;
  for (int32_t& line : m.streamline) line = 0;
  m.loop2running = true;
}

void effects(Mainvars& m, Random& random) {
  // The heat rows keep the size the screen gave them.
  Table<uint8_t> heatrows = std::move(m.effects.heatrows);
  m.effects = Reffects{};
  m.effects.heatrows = std::move(heatrows);
  // The random source is asked only for a positive width; otherwise the scratches all start at 0.
  for (int32_t& x : m.effects.super8scratches) x = m.screenwidth > 0 ? random.below(m.screenwidth) : 0;
  for (Rlightning& bolt : m.lightnings) {
    bolt = Rlightning{};
    bolt.x1 = bolt.y1 = 10.0;
    bolt.x2 = bolt.y2 = 200.0;
    bolt.color = 0xFFFFFF;
    bolt.segments = 5;
    bolt.jag = 20;
    bolt.interval = 2;
    bolt.countdown = 1;
    bolt.points.fill({1.0f, 1.0f});
  }
  m.particleset = Rparticleset{};
  // Only the flag is cleared; the other fields of a particle keep their old values.
  for (Rparticle& particle : m.particles) particle.active = false;
}

void functionsandinput(Mainvars& m) {
  m.functions.reset();
  for (Rkeystate& key : m.keys) key = {0, 0, -1};
  for (Rgamepad& pad : m.gamepads) {
    pad.buttondown.fill(false);
    pad.buttonhold.fill(false);
    pad.up_down = pad.up_hold = pad.down_down = pad.down_hold = false;
    pad.left_down = pad.left_hold = pad.right_down = pad.right_hold = false;
  }
  m.textmode.intextscene = false;
  m.textmode.zwischen.clear();
  // `rows` is indexed by cutscene number, and only the rows of cutscenes that have a name are set
  // to -1.
  for (int k = 1; k <= m.cutscenes.hi(); ++k) {
    if (m.cutscenes[k].name.empty()) continue;
    for (auto& level : m.textmode.rows[k]) level.fill(-1);
  }
}

void queues(Mainvars& m) {
  m.fadestate = FadeState::leer;
  m.eventqueue.clear();
  m.enterexitqueue.clear();
  m.loop1queue.clear();
  m.loop2queue.clear();
  m.timerlines.reset();
  m.timerticks.reset();
  m.movie = Rmovie{};
  // Set separately because the image entries must start at -1, whatever the fresh `Rmovie` holds.
  m.movie.images.fill(-1);
  m.loadedchars.clear();
  m.slideoffset = {0, 0};
  m.slidecount = {0, 0};
}

}  // namespace

// The order matters in places: slotsandlists empties the list of extracted sounds before
// startcutscene extracts. Only startcutscene and effects need anything from `s`: the archives, the
// code page and the random source.
void setstartvalues(Mainvars& m, Services& s) {
  general(m);
  startcells(m);
  mainscript(m);
  variables(m);
  charzooms(m);
  slotsandlists(m);
  startcutscene(m, s);
  streams(m);
  effects(m, s.random);
  functionsandinput(m);
  queues(m);
}

}  // namespace quillo
