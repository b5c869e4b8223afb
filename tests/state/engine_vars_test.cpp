/*
 * Pins down the state of a newly made EngineVars: start values, the bounds of its tables, how they
 * refuse bad indexes, and the tables sized to the screen. Most tests build their own instance on
 * the heap, list expectations as rows and walk them in a loop. Other engine code counts on these
 * values, so changing a default or a bound means changing its row here too.
 */
#include "engine/state/engine_vars.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace quillo {
namespace {

// A heap copy: the tests build several states and keep the stack small.
std::unique_ptr<EngineVars> fresh() { return std::make_unique<EngineVars>(); }

TEST(EngineVars, StartValues) {
  const auto v = fresh();
  // int64_t holds both the -1 of unset numbers and 0xFF000000, which does not fit a signed 32-bit
  // integer, so one comparison serves every row.
  struct Case {
    const char* name;
    int64_t value;
    int64_t start;
  };
  // Neighbouring entries do not share a convention. popupcoinroom and taskbarroom start at 0 where
  // the other room numbers start at -1, and speechslot starts at 0 where soundslot and loopslot
  // start at 1. The music volumes start at 1000, the speech and sound volumes at 100.
  const std::vector<Case> numbers = {
      {"currentroom", v->currentroom, -1},
      {"fadestyle", v->fadestyle, 0},
      {"savedfadestyle", v->savedfadestyle, -1},
      {"selfchar", v->selfchar, -1},
      {"subroom", v->subroom, -1},
      {"anyroom", v->anyroom, -1},
      {"mainscript", v->mainscript, -1},
      {"coinroom", v->coinroom, -1},
      {"popupcoinroom", v->popupcoinroom, 0},
      {"taskbarroom", v->taskbarroom, 0},
      {"jigglestrength", v->jigglestrength, 10},
      {"taskbarslidestep", v->taskbarslidestep, 10},
      {"taskbaralpha", v->taskbaralpha, 0xFF000000},
      {"subroomcolor", v->subroomcolor, 0xFFFFFF},
      {"coincolor", v->coincolor, 0xFFFFFF},
      {"musicvolume", v->musicvolume, 1000},
      {"musicvolumenow", v->musicvolumenow, 1000},
      {"musicfadespeed", v->musicfadespeed, 40},
      {"musicfadetarget", v->musicfadetarget, -100},
      {"musicfadepos", v->musicfadepos, -100},
      {"musicavol", v->musicavol, 100},
      {"musicbvol", v->musicbvol, 100},
      {"speechvolume", v->speechvolume, 100},
      {"soundvolume", v->soundvolume, 100},
      {"soundslot", v->soundslot, 1},
      {"speechslot", v->speechslot, 0},
      {"loopslot", v->loopslot, 1},
      {"currentdsp", v->currentdsp, 0},
      {"sounddevice", v->sounddevice, -1},
      {"textspeed", v->textspeed, 3},
      {"textfont", v->textfont, 1},
      {"language", v->language, 0},
      {"textscenebg", v->textscenebg, 2},
      {"textsceneframe", v->textsceneframe, 1},
      {"textsceneframecolor", v->textsceneframecolor, 0},
      {"textscenecolor", v->textscenecolor, 0x888888},
      {"textscenehighlight", v->textscenehighlight, 0xC0C0C0},
      {"textscenetextcolor", v->textscenetextcolor, 0xF0FBFF},
      {"textevalpos", v->textevalpos, 1},
      {"systemfont", v->systemfont, -1},
      {"renderpage", v->renderpage, 0},
      {"scenetarget", v->scenetarget, -1},
      {"fxshapemask", v->fxshapemask, -1},
      {"fxshapetargets0[3]", v->fxshapetargets0[3], -1},
      {"particleslot", v->particleslot, 1},
      {"particletime", v->particletime, 0},
      {"particleset.speed", v->particleset.speed, -1},
      {"particleset.objnum", v->particleset.objnum, -1},
      {"particleset.layer", v->particleset.layer, 1},
      {"effects.zoomvalue", v->effects.zoomvalue, 100},
      {"effects.slowmotionvalue", v->effects.slowmotionvalue, 255},
      {"effects.monitorcount", v->effects.monitorcount, 1},
      {"effects.super8flicker", v->effects.super8flicker, 1},
      {"effects.super8dustcount", v->effects.super8dustcount, 5},
      {"effects.motionblurslot", v->effects.motionblurslot, 1},
      {"padcursorspeed", v->padcursorspeed, 20},
      {"padcursormaxspeed", v->padcursormaxspeed, 50},
      {"currentinventory", v->currentinventory, 1},
      {"delitempos", v->delitempos, -1},
      {"actiontarget.x", v->actiontarget.x, -1},
      {"actiontarget.y", v->actiontarget.y, -1},
      {"functionslot", v->functionslot, 1},
      {"saveslot", v->saveslot, 1},
      {"gameinfokind", v->gameinfokind, 1},
      {"gameinfopage", v->gameinfopage, 1},
      {"tickcount", v->tickcount, 0},
      {"offspeechtime", v->offspeechtime, 0},
      {"videotime", v->videotime, 0},
      {"instancemutex", v->instancemutex, 0},
  };
  // The trace adds the row's name to a failure, which would otherwise show two bare numbers.
  // EXPECT lets the loop go on, so one run reports all wrong rows.
  for (const Case& c : numbers) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.value, c.start);
  }

  struct Flag {
    const char* name;
    bool value;
    bool start;
  };
  // The rows that start true are the ones a plain zero fill of the state would get wrong.
  const std::vector<Flag> flags = {
      {"textenabled", v->textenabled, true},
      {"offspeechrelative", v->offspeechrelative, true},
      {"antialias", v->antialias, true},
      {"defaultantialias", v->defaultantialias, true},
      {"menuenabled", v->menuenabled, true},
      {"mousevisible", v->mousevisible, true},
      {"fxshapesenabled", v->fxshapesenabled, true},
      {"effects.super8flickerup", v->effects.super8flickerup, true},
      {"effects.druggedrest", v->effects.druggedrest, true},
      {"versionrefused", v->versionrefused, false},
      {"devmode", v->devmode, false},
      {"paused", v->paused, false},
      {"vsync", v->vsync, false},
      {"hideinterface", v->hideinterface, false},
      {"taskbarpopup", v->taskbarpopup, false},
      {"menuopen", v->menuopen, false},
      {"cutmode.incutscene", v->cutmode.incutscene, false},
      {"textmode.intextscene", v->textmode.intextscene, false},
      {"effects.fogon", v->effects.fogon, false},
      {"effects.zoomon", v->effects.zoomon, false},
      {"particleset.active", v->particleset.active, false},
  };
  for (const Flag& f : flags) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(f.value, f.start);
  }

  struct Text {
    const char* name;
    std::string value;
    std::string start;
  };
  // An unset focus is the word "none", not an empty string, so a test for emptiness does not find
  // it. The commands and mouseobject do start empty.
  const std::vector<Text> texts = {
      {"focuschar", v->focuschar, "none"},
      {"lastfocus", v->lastfocus, "none"},
      {"offspeechalign", v->offspeechalign, "center"},
      {"pendingcommand", v->pendingcommand, ""},
      {"currentcommand", v->currentcommand, ""},
      {"mouseobject", v->mouseobject, ""},
  };
  for (const Text& t : texts) {
    SCOPED_TRACE(t.name);
    EXPECT_EQ(t.value, t.start);
  }
  EXPECT_EQ(v->gamestate, GameState::prepreloading);
  EXPECT_EQ(v->fadestate, FadeState::leer) << "nothing of a room is shown before one is loaded";

  struct Real {
    const char* name;
    double value;
    double start;
  };
  // soundspeed starts at 50, the speed at which sounds play at their own rate; other speeds are
  // scaled against it.
  const std::vector<Real> reals = {
      {"gamespeed", v->gamespeed, 1.0},
      {"musicdamp", v->musicdamp, 1.0},
      {"runspeed", v->runspeed, 1.0},
      {"effects.soundspeed", v->effects.soundspeed, 50.0},
      {"ticklength", v->ticklength, 2.3148148148148148e-07},
      {"degtorad", v->degtorad, std::numbers::pi / 180},
  };
  // Compared with a tolerance of a few units in the last place, since pi / 180 may be rounded
  // differently where it is computed.
  for (const Real& r : reals) {
    SCOPED_TRACE(r.name);
    EXPECT_DOUBLE_EQ(r.value, r.start);
  }
}

// Both bounds are inclusive, and the low one may be negative: columns -2 to 197 make 200 entries,
// rows -2 to 99 make 102.
TEST(EngineVars, TableBounds) {
  const auto v = fresh();
  struct Case {
    const char* name;
    int lo;
    int hi;
    int wantlo;
    int wanthi;
  };
  // Tables used side by side need not have the same range. speechstreams runs from 1 to 20 but
  // speechfx from 0 to 41, and gameimages reaches 100 entries beyond the names in imagemedia. A
  // loop over one must not borrow the bounds of another. For tables nested in a record, a
  // temporary record supplies the bounds.
  const std::vector<Case> cases = {
      {"gameimages", v->gameimages.lo(), v->gameimages.hi(), -1, 15100},
      {"pathgrid columns", v->pathgrid.lo(), v->pathgrid.hi(), -2, 197},
      {"pathgrid rows", Rpathcolumn::lo(), Rpathcolumn::hi(), -2, 99},
      {"keys", v->keys.lo(), v->keys.hi(), 0, 255},
      {"soundstreams", v->soundstreams.lo(), v->soundstreams.hi(), 0, 41},
      {"sounddecoders", v->sounddecoders.lo(), v->sounddecoders.hi(), 0, 41},
      {"soundfreqs", v->soundfreqs.lo(), v->soundfreqs.hi(), 0, 41},
      {"soundfx", v->soundfx.lo(), v->soundfx.hi(), 0, 41},
      {"soundnames", v->soundnames.lo(), v->soundnames.hi(), 0, 41},
      {"speechfx", v->speechfx.lo(), v->speechfx.hi(), 0, 41},
      {"speechstreams", v->speechstreams.lo(), v->speechstreams.hi(), 1, 20},
      {"loopstreams", v->loopstreams.lo(), v->loopstreams.hi(), 1, 10},
      {"musicstreams", v->musicstreams.lo(), v->musicstreams.hi(), 1, 2},
      {"gameints", v->gameints.lo(), v->gameints.hi(), 1, 3000},
      {"gamebools", v->gamebools.lo(), v->gamebools.hi(), 1, 1000},
      {"textlines", v->textlines.lo(), v->textlines.hi(), 1, 1000},
      {"gamefonts", v->gamefonts.lo(), v->gamefonts.hi(), 1, 100},
      {"charwidths", Rfont{}.charwidths.lo(), Rfont{}.charwidths.hi(), 32, 255},
      {"langs", v->langs.lo(), v->langs.hi(), 1, 10},
      {"dsps", v->dsps.lo(), v->dsps.hi(), 1, 25},
      {"imagemedia.name", v->imagemedia.name.lo(), v->imagemedia.name.hi(), 1, 15000},
      {"functions", v->functions.lo(), v->functions.hi(), 1, 100},
      {"groups", v->groups.lo(), v->groups.hi(), 1, 25},
      {"streamcol", v->streamcol.lo(), v->streamcol.hi(), 1, 106},
      {"mainpos", v->mainpos.lo(), v->mainpos.hi(), 0, 1},
      {"mainbracecache", v->mainbracecache.lo(), v->mainbracecache.hi(), 1, 200},
      {"loop1bracecache", v->loop1bracecache.lo(), v->loop1bracecache.hi(), 1, 200},
      {"loop2bracecache", v->loop2bracecache.lo(), v->loop2bracecache.hi(), 1, 200},
      {"textmode.rows", v->textmode.rows.lo(), v->textmode.rows.hi(), 1, 5000},
      {"commandtable", v->commandtable.lo(), v->commandtable.hi(), 1, 20},
      {"inventorycounts", v->inventorycounts.lo(), v->inventorycounts.hi(), 1, 5},
      {"particles", v->particles.lo(), v->particles.hi(), 1, 500},
      {"lightnings", v->lightnings.lo(), v->lightnings.hi(), 1, 10},
      {"gamepads", v->gamepads.lo(), v->gamepads.hi(), 1, 2},
      {"buttondown", Rgamepad{}.buttondown.lo(), Rgamepad{}.buttondown.hi(), 0, 11},
      {"savenames", v->savenames.lo(), v->savenames.hi(), 1, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.lo, c.wantlo);
    EXPECT_EQ(c.hi, c.wanthi);
  }
}

// There are two ways in: get returns a null pointer for an index outside the bounds, which the
// caller must test, while the square brackets throw std::out_of_range. The indexes tried lie just
// past an end, such as -2 for a table that begins at -1.
TEST(EngineVars, IndexesOutsideTheBoundsAreRefused) {
  auto v = fresh();
  EXPECT_EQ(v->gameimages.get(-2), nullptr);
  EXPECT_THROW(v->gameimages[15101], std::out_of_range);
  EXPECT_EQ(v->keys.get(256), nullptr);
  EXPECT_THROW(v->soundstreams[42], std::out_of_range);
  // In this line the column is valid and the row one too high; in the next the column is too high
  // and the row valid. Each dimension is thus checked by itself.
  EXPECT_THROW(v->pathgrid[-2][100], std::out_of_range);
  EXPECT_THROW(v->pathgrid[198][0], std::out_of_range);
  // The middle index is one above the 9 that is accepted further down.
  EXPECT_THROW(v->textmode.rows[1][10][1], std::out_of_range);
  EXPECT_EQ(v->effects.druggedcorners.get(0), nullptr);

  // Writes to opposite corners and reads them back. The cell at 0, 0 must stay false: with a low
  // bound of -2 it is an inner cell, not the first.
  v->pathgrid[-2][-2] = true;
  v->pathgrid[197][99] = true;
  v->textmode.rows[5000][9][9] = -1;
  EXPECT_TRUE(v->pathgrid[-2][-2]);
  EXPECT_TRUE(v->pathgrid[197][99]);
  EXPECT_FALSE(v->pathgrid[0][0]);
  EXPECT_EQ(v->textmode.rows[5000][9][9], -1);
}

// A search by name must find nothing in a new state, so the names are checked across whole tables,
// along with some values beside them. Of a command table row, just the entry at index 1 is looked
// at.
TEST(EngineVars, NameTablesStartEmpty) {
  const auto v = fresh();
  for (const auto& i : v->gameints) EXPECT_TRUE(i.name.empty() && !i.isstring && i.wert == 0);
  for (const auto& b : v->gamebools) EXPECT_TRUE(b.name.empty() && !b.checked);
  for (const auto& t : v->textlines) EXPECT_TRUE(t.name.empty() && !t.zeigen);
  for (const auto& f : v->functions) EXPECT_TRUE(f.scriptname.empty() && f.scriptpart.empty());
  for (const auto& g : v->groups) EXPECT_TRUE(g.name.empty());
  for (const auto& img : v->gameimages) EXPECT_TRUE(img.name.empty() && img.id == 0);
  for (const auto& n : v->imagemedia.name) EXPECT_TRUE(n.empty());
  for (const auto& c : v->commandtable) EXPECT_TRUE(c[1].empty());
  for (const auto& d : v->dsps) EXPECT_TRUE(d.name.empty());
  EXPECT_TRUE(v->konsole.liste.empty());
  EXPECT_EQ(v->konsole.maxpos, 0);
}

TEST(EngineVars, ScreenTablesFollowTheScreenSize) {
  auto v = fresh();
  // Until size_screen_tables has run, both tables are without entries and even their first index
  // is invalid.
  EXPECT_FALSE(v->fpsgraph.valid(1));
  EXPECT_FALSE(v->effects.heatrows.valid(0));

  struct Case {
    int width;
    int height;
  };
  // The sizes go up and then down, so the tables have to grow as well as shrink.
  for (const Case& c : std::vector<Case>{{640, 480}, {1920, 1080}, {320, 200}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    // Sizing also clears. After the first round the marks sit at fpsgraph[640] and heatrows[480],
    // both inside the 1920 x 1080 tables, so a resize that kept old contents would fail the zero
    // checks below.
    size_screen_tables(*v, c.width, c.height);
    EXPECT_EQ(v->fpsgraph.lo(), 1);
    // The graph has one entry per column, counted from 1. heatrows counts from 0 and includes the
    // height itself, so 480 rows of screen make 481 entries.
    EXPECT_EQ(v->fpsgraph.hi(), c.width);
    EXPECT_EQ(v->effects.heatrows.lo(), 0);
    EXPECT_EQ(v->effects.heatrows.hi(), c.height);
    for (int32_t sample : v->fpsgraph) EXPECT_EQ(sample, 0);
    for (uint8_t layer : v->effects.heatrows) EXPECT_EQ(layer, 0);
    // Leave marks the next size must not keep.
    v->fpsgraph[c.width] = 7;
    v->effects.heatrows[c.height] = 2;
  }
}

}  // namespace
}  // namespace quillo
