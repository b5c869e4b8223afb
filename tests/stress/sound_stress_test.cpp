// The main thread loads, plays, changes and frees sounds of every ring while
// another thread mixes without pause, as the device's callback does. Built
// and run under ThreadSanitizer (QUILLO_TSAN), which fails the test on any
// data race.

#include <gtest/gtest.h>

#include "engine/sound/sound_loading.hpp"
#include "engine/sound/sound_presets.hpp"
#include "engine/sound/sound_rings.hpp"
#include "tests/sound/sound_fixture.hpp"
#include "tests/stress/mixing_thread.hpp"

namespace quillo {
namespace {

TEST(SoundStress, RingsChangeWhileTheMixerRuns) {
  SoundRig rig;
  Mainvars& m = *rig.m;
  rig.list("s", "wav");
  rig.write_sfx({{"s.wav", rig.wav(sine(441, 0.05, 22050))}});
  for (int k = 1; k <= 5; ++k) {
    m.dsps[k].typ = k;
    for (int i = 1; i <= 36; ++i) m.dsps[k].werte[i] = 0.3f;
  }
  Rroomchar& hero = m.roomchars[1];
  hero.instance = "hero";
  hero.walksound_name = "s";

  MixingThread audio(rig.mixer);

  Mixer& mixer = rig.mixer;
  for (int i = 0; i < 400; ++i) {
    const int slot = loadsound(m, rig.sound, "s", -1, 50 + i % 100);
    mixer.set_volume(m.soundstreams[slot], 0.5f);
    m.soundfx[slot] = mixer.add_effect(m.soundstreams[slot], static_cast<EffectKind>(i % 5 + 1), 0);
    applydsp(m, mixer, m.soundfx[slot], i % 5 + 1);
    mixer.play(m.soundstreams[slot], true);
    if (i % 3 == 0) {
      const int voice = loadsound(m, rig.sound, "s", 0, 50);
      mixer.set_position(m.speechdecoders[voice], 0);
      resettail(rig.sound, m.speechstreams[voice]);
      mixer.play(m.speechstreams[voice], true);
    }
    if (i % 5 == 0) {
      const int loop = loadsound(m, rig.sound, "s", 21, 50);
      mixer.set_loop(m.loopdecoders[loop], true);
      mixer.play(m.loopstreams[loop], true);
      mixer.stop(m.loopdecoders[nextslot(loop, 10)]);
    }
    if (i % 7 == 0) {
      loadwalksound(m, rig.sound, hero);
      mixer.set_position(hero.walksound_decode, 0);
      resettail(rig.sound, hero.walksound);
      mixer.play(hero.walksound, true);
    }
    if (i % 11 == 0) followsoundspeed(m, mixer, 25 + i % 150);
  }
  audio.stop();
  EXPECT_GT(audio.blocks(), 0);
  EXPECT_TRUE(audio.finite());
}

}  // namespace
}  // namespace quillo
