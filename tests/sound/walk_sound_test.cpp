/*
 * Checks the loading and playing of walk sounds, which live in the room character and not in a
 * shared ring. loadwalksound looks the name up in the sound list, extracts the file and leaves a
 * stream and its decoder in the character, switched on but silent. The caller then resets the tail
 * and starts the pair with playlooped.
 */
#include <gtest/gtest.h>

#include "engine/sound/sound_loading.hpp"
#include "tests/sound/sound_fixture.hpp"

namespace quillo {
namespace {

// The list says "steps", the archive "Steps.wav" and the first test asks for "STEPS", so the
// lookup has to ignore case at both stages.
struct StepsRig : SoundRig {
  StepsRig() {
    list("steps", "wav");
    write_sfx({{"Steps.wav", wav(sine(441, 0.1, 22050))}});
  }
};

TEST(WalkSound, EachCharacterGetsItsOwnStreamsFromOneExtractedFile) {
  StepsRig rig;
  Mainvars& m = *rig.m;
  Rroomchar& hero = m.roomchars[1];
  Rroomchar& dog = m.roomchars[2];
  hero.walksound_name = dog.walksound_name = "STEPS";
  // A leftover value that loading has to clear to 0.
  hero.walksound_dsp = 77;
  EXPECT_TRUE(loadwalksound(m, rig.sound, hero));
  EXPECT_TRUE(loadwalksound(m, rig.sound, dog));
  // Two loads leave one entry: the second character reuses the file already extracted.
  EXPECT_EQ(m.extractedsounds, TStringList{"steps"});
  EXPECT_TRUE(hero.walksound_on);
  EXPECT_EQ(hero.walksound_dsp, 0u);
  EXPECT_EQ(hero.walksound_freq, 0.0f);  // the caller sets the base rate
  EXPECT_EQ(rig.mixer.info(hero.walksound_decode)->rate, 22050);
  EXPECT_NE(hero.walksound, dog.walksound);
  EXPECT_FALSE(rig.mixer.is_active(hero.walksound));  // made, not played

  // Made again, the old stream and decoder are freed.
  const AudioHandle stream = hero.walksound, decoder = hero.walksound_decode;
  EXPECT_TRUE(loadwalksound(m, rig.sound, hero));
  EXPECT_FALSE(rig.mixer.info(stream));
  EXPECT_FALSE(rig.mixer.info(decoder));
}

TEST(WalkSound, UnknownOrMissingSoundLeavesItOff) {
  const char* names[] = {"", "creak", "../steps"};
  for (const char* name : names) {
    StepsRig rig;
    Mainvars& m = *rig.m;
    rig.list("creak", "wav");  // listed, not in sfx.dat
    rig.list("../steps", "wav");
    Rroomchar& hero = m.roomchars[1];
    hero.walksound_name = name;
    // Set beforehand, so the check below shows that a failed load switches it off.
    hero.walksound_on = true;
    EXPECT_FALSE(loadwalksound(m, rig.sound, hero)) << name;
    EXPECT_FALSE(hero.walksound_on) << name;
    EXPECT_EQ(hero.walksound, 0u) << name;
  }
}

TEST(WalkSound, PlaysLoopedAndStopsWithItsDecoder) {
  StepsRig rig;
  Mainvars& m = *rig.m;
  Rroomchar& hero = m.roomchars[1];
  hero.walksound_name = "steps";
  ASSERT_TRUE(loadwalksound(m, rig.sound, hero));
  resettail(rig.sound, hero.walksound);
  playlooped(rig.mixer, hero.walksound, hero.walksound_decode, 0.5f);
  EXPECT_TRUE(rig.mixer.is_active(hero.walksound));
  EXPECT_EQ(rig.mixer.volume(hero.walksound), 0.5f);
  rig.mixer.stop(hero.walksound_decode);
  // Asking for zero frames takes no data and just reports the decoder's state.
  EXPECT_EQ(rig.mixer.read(hero.walksound_decode, nullptr, 0), -1) << "the decoder has ended";
}

}  // namespace
}  // namespace quillo
