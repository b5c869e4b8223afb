/*
 * Checks that applydsp carries the values of a numbered preset into an effect already set on a
 * stream. The tests fill a slot of vars.dsps, add an effect of a chosen kind to a fresh stream,
 * call applydsp with the effect's handle and the slot number, and read the outcome back through
 * effect_parameters. Values arrive when the preset's typ matches the kind of the effect; otherwise
 * the effect keeps its start values.
 */
#include "engine/sound/sound_presets.hpp"

#include <gtest/gtest.h>

#include "tests/sound/sound_fixture.hpp"

namespace quillo {
namespace {

// A playing output stream to set effects on.
AudioHandle stream(Mixer& mixer) {
  // The callback reports the full length without writing samples, which is enough here because no
  // test in this file renders sound.
  return mixer.create_stream(44100, 1, [](AudioHandle, float*, uint32_t length) { return length; });
}

// werte[i] = i / 100, so each field shows which value it took.
Rdsp numbered(int typ) {
  Rdsp d;
  d.typ = typ;
  for (int i = 1; i <= 36; ++i) d.werte[i] = i / 100.0f;
  return d;
}

TEST(ApplyDsp, EachKindTakesItsOwnGroupOfValues) {
  auto v = [](int i) { return i / 100.0f; };
  // The groups begin at 1, 7, 13, 19 and 25, six places apart. Kinds with fewer than six fields
  // leave the end of their group unread: echo takes 7 to 10, so 11 and 12 appear nowhere below.
  FreeverbParams freeverb;
  freeverb.fDryMix = v(1), freeverb.fWetMix = v(2), freeverb.fRoomSize = v(3), freeverb.fDamp = v(4), freeverb.fWidth = v(5);
  EchoParams echo;
  echo.fDryMix = v(7), echo.fWetMix = v(8), echo.fFeedback = v(9), echo.fDelay = v(10);
  ChorusParams chorus;
  chorus.fDryMix = v(13), chorus.fWetMix = v(14), chorus.fFeedback = v(15);
  chorus.fMinSweep = v(16), chorus.fMaxSweep = v(17), chorus.fRate = v(18);
  DistortionParams distortion;
  distortion.fDryMix = v(19), distortion.fWetMix = v(20), distortion.fFeedback = v(21);
  distortion.fVolume = v(22), distortion.fDrive = v(23);
  PhaserParams phaser;
  phaser.fDryMix = v(25), phaser.fWetMix = v(26), phaser.fFeedback = v(27), phaser.fRate = v(28), phaser.fRange = v(29);
  const struct {
    int typ;
    EffectKind kind;
    EffectParams expected;  // fields not in the group keep their start values
  } cases[] = {
      {1, EffectKind::freeverb, freeverb}, {2, EffectKind::echo, echo}, {3, EffectKind::chorus, chorus},
      {4, EffectKind::distortion, distortion}, {5, EffectKind::phaser, phaser},
  };
  for (const auto& c : cases) {
    Mixer mixer;
    AudioVars vars;
    vars.dsps[7] = numbered(c.typ);
    AudioHandle fx = mixer.add_effect(stream(mixer), c.kind, 0);
    applydsp(vars, mixer, fx, 7);
    // Because got starts equal to the expected value, the comparison proves nothing unless
    // effect_parameters succeeded, hence the ASSERT before it.
    EffectParams got = c.expected;
    ASSERT_TRUE(mixer.effect_parameters(fx, got));
    EXPECT_EQ(got, c.expected) << c.typ;
  }
}

TEST(ApplyDsp, ChorusPresetGivesItsRateAndSweep) {
  Mixer mixer;
  AudioVars vars;
  vars.dsps[1].typ = 3;
  // In the order of the chorus group, werte[17] = 2 is the upper sweep and werte[18] = 3 the rate.
  const float group[] = {0.5f, 0.5f, 0.5f, 1.0f, 2.0f, 3.0f};
  for (int i = 0; i < 6; ++i) vars.dsps[1].werte[13 + i] = group[i];
  AudioHandle fx = mixer.add_effect(stream(mixer), EffectKind::chorus, 0);
  applydsp(vars, mixer, fx, 1);
  ChorusParams got;
  ASSERT_TRUE(mixer.effect_parameters(fx, got));
  EXPECT_EQ(got.fRate, 3.0f);
  EXPECT_EQ(got.fMaxSweep, 2.0f);
}

TEST(ApplyDsp, OtherKindsPresetsAndEffectsChangeNothing) {
  const struct {
    int typ;
    int preset;
    EffectKind kind;
  } cases[] = {
      {0, 1, EffectKind::echo}, {6, 1, EffectKind::echo},  // no such kind
      {1, 1, EffectKind::echo},                            // a freeverb preset on an echo
      {2, 0, EffectKind::echo}, {2, 26, EffectKind::echo}, // no such preset
  };
  for (const auto& c : cases) {
    Mixer mixer;
    AudioVars vars;
    // Slots 0 and 26 lie outside the table's 1 to 25, so there is no entry to fill; applydsp
    // itself still gets the number.
    if (vars.dsps.valid(c.preset)) vars.dsps[c.preset] = numbered(c.typ);
    AudioHandle fx = mixer.add_effect(stream(mixer), c.kind, 0);
    applydsp(vars, mixer, fx, c.preset);
    EchoParams got;
    ASSERT_TRUE(mixer.effect_parameters(fx, got));
    EXPECT_EQ(got, EchoParams{}) << c.typ << " " << c.preset;
  }
  Mixer mixer;
  AudioVars vars;
  // The preset is a valid echo, which leaves the handle as the one thing wrong.
  vars.dsps[1] = numbered(2);
  applydsp(vars, mixer, 12345, 1);  // a stale handle is harmless
}

}  // namespace
}  // namespace quillo
