/*
 * Checks how a ring's slot counter advances and how the rates of loaded sounds follow the timer
 * speed. The second test puts one 22050 Hz file into an effect, voice, loop and music slot and a
 * walk sound, calls followsoundspeed once and compares the mixer's rates with the speed it
 * recorded.
 */
#include "engine/sound/sound_rings.hpp"

#include <gtest/gtest.h>

#include "engine/sound/sound_loading.hpp"
#include "tests/sound/sound_fixture.hpp"

namespace quillo {
namespace {

TEST(SoundRings, NextSlotWrapsAndMendsACounterOutsideTheRing) {
  // The result stays within 1 to size: -7 and 99 would step to -6 and 100, so both give 1 instead.
  const struct {
    int32_t slot, size, next;
  } cases[] = {{1, 40, 2}, {39, 40, 40}, {40, 40, 1}, {20, 20, 1}, {0, 20, 1}, {-7, 10, 1}, {99, 10, 1}};
  for (const auto& c : cases) EXPECT_EQ(nextslot(c.slot, c.size), c.next) << c.slot;
}

TEST(SoundRings, SoundsFollowTheTimerSpeedUnlessACutsceneIsSkipped) {
  // Rates scale from the starting speed of 50: 75 gives 22050 x 1.5 = 33075. At 150 the factor is
  // 2.5, not 3, although soundspeed still records 150.
  const struct {
    double speed;
    bool skipping;
    float rate;        // of every sound made at 22050
    double soundspeed;  // after
  } cases[] = {
      {75, false, 33075, 75}, {150, false, 55125, 150}, {25, false, 11025, 25},
      {50, false, 22050, 50},   // unchanged speed: nothing to do
      {10000, true, 22050, 50}, // a skip leaves the rates alone
  };
  for (const auto& c : cases) {
    SoundRig rig;
    Mainvars& m = *rig.m;
    rig.list("s", "wav");
    rig.write_sfx({{"s.wav", rig.wav(sine(441, 0.1, 22050))}});
    // The fourth argument picks the ring: -1 a sound effect, 0 a voice, 21 a loop.
    const int effect = loadsound(m, rig.sound, "s", -1, 50);
    const int voice = loadsound(m, rig.sound, "s", 0, 50);
    const int loop = loadsound(m, rig.sound, "s", 21, 50);
    // Opened without the loader, so the base rate has to be entered by hand for the music to be
    // rescaled.
    m.musicstreams[2] = rig.mixer.open_file_stream((rig.temp.path() / "s.wav").string());
    m.musicfreqs[2] = 22050;
    // A walk sound made by the loader keeps the base rate 0: its own rate.
    Rroomchar& hero = m.roomchars[3];
    hero.instance = "hero";
    hero.walksound = opensoundpair(rig.sound, rig.temp.path() / "s.wav", LastRead::drop).stream;
    m.cutmode.incutscene = m.cutmode.jumpover = c.skipping;

    followsoundspeed(m, rig.mixer, c.speed);
    EXPECT_EQ(rig.mixer.rate(m.soundstreams[effect]), c.rate) << c.speed;
    EXPECT_EQ(rig.mixer.rate(m.speechstreams[voice]), c.rate) << c.speed;
    EXPECT_EQ(rig.mixer.rate(m.loopstreams[loop]), c.rate) << c.speed;
    EXPECT_EQ(rig.mixer.rate(m.musicstreams[2]), c.rate) << c.speed;
    EXPECT_EQ(rig.mixer.rate(hero.walksound), 22050.0f) << c.speed;
    EXPECT_EQ(m.effects.soundspeed, c.soundspeed) << c.speed;
  }
}

}  // namespace
}  // namespace quillo
