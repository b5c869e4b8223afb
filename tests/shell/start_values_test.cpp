/*
 * Fills a fresh Mainvars with a few settings and leftovers, runs setstartvalues once and checks
 * what is reset, what is taken from the settings and what gets a fixed default.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/shell/start_values.hpp"
#include "tests/support/test_services.hpp"

namespace quillo {
namespace {

TEST(StartValues, AFreshRunStartsFromTheseValues) {
  auto m = std::make_unique<Mainvars>();
  size_screen_tables(*m, 640, 480);
  m->screenheight = 480;
  m->screenwidth = 640;
  m->cellsize = 20;
  m->infotextcolor = 0x123456;
  m->cutscenes[2].name = "intro";
  m->startcutscene = "intro";
  // These three must not survive the call: they come back as 0, -1 and false.
  m->gameints[5].wert = 9;
  m->keys[65].count = 10;
  m->effects.noiseon = true;
  TestServices ts;
  setstartvalues(*m, ts.services);

  EXPECT_EQ(m->taskbarslidestep, 9);
  EXPECT_EQ(m->recentnums[1].name, std::string(25, '-'));
  EXPECT_EQ(m->gameints[5].wert, 0);
  EXPECT_EQ(m->textlines[7].fontnum, 1);
  EXPECT_EQ(m->textlines[7].farbe, 0x123456u);
  EXPECT_EQ(m->textlines[7].pos, (TPoint2{1, 1}));
  EXPECT_EQ(m->speechslot, 3);
  EXPECT_EQ(m->inventorypos[5], 1);
  EXPECT_TRUE(m->hideinterface);
  EXPECT_TRUE(m->cutmode.incutscene);
  EXPECT_EQ(m->cutmode.name_of_scene, "intro");
  EXPECT_EQ(m->cutmode.position.column, 1);
  EXPECT_EQ(m->mainpos[1], 1);
  EXPECT_EQ(m->streamcol[106], 1);
  EXPECT_TRUE(m->loop2running);
  EXPECT_FALSE(m->effects.noiseon);
  EXPECT_EQ(m->effects.zoomvalue, 100);
  EXPECT_EQ(m->effects.heatrows.hi(), 480);
  // A generator with the same seed repeats the draws of the run. Two are thrown away, so the third
  // must equal scratch 3; another draw made earlier in setstartvalues would shift the sequence and
  // fail here.
  Random replica(7);
  replica.below(640);
  replica.below(640);
  EXPECT_EQ(m->effects.super8scratches[3], replica.below(640)) << "the third draw";
  EXPECT_EQ(m->lightnings[10].x2, 200.0);
  EXPECT_EQ(m->lightnings[10].color, 0xFFFFFFu);
  EXPECT_EQ(m->lightnings[10].points[20], (TPoint2{1, 1}));
  EXPECT_EQ(m->particleset.speed, -1);
  EXPECT_EQ(m->keys[65].count, -1);
  // Slot 2 holds the cutscene named above, so its rows are filled with -1.
  EXPECT_EQ(m->textmode.rows[2][9][9], -1);
  EXPECT_EQ(m->textmode.rows[3][1][1], 0);  // no cutscene there
  EXPECT_EQ(m->fadestate, FadeState::leer);
  EXPECT_EQ(m->movie.images[500], -1);
}

}  // namespace
}  // namespace quillo
