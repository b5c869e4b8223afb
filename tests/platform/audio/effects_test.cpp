/*
 * Plays a 441 Hz sine through the effects on the offline device and compares the result with the
 * same sine rendered plain. EffectRig renders that plain reference first and then opens the file
 * again as `music`, so both start at frame 0 and can be compared sample by sample. kKinds holds
 * one set of parameters for each kind tested, and the tests looping over it build a new rig per
 * case so that no effect state carries over. An effect is added and set before play, so that it
 * acts from the first frame rendered.
 */
#include "platform/audio/effect_params.hpp"

#include <gtest/gtest.h>

#include "platform/audio/cpu_dispatch.hpp"
#include "tests/platform/audio/audio_fixture.hpp"

namespace quillo {
namespace {

constexpr size_t kFrames = 44100;

// The untouched sine, and the rig playing it through one effect.
struct EffectRig : AudioRig {
  // Opened but not started, so a test can attach effects before the first frame.
  AudioHandle music = 0;
  // Interleaved stereo, 2 * kFrames values; the mono sine is on both sides.
  std::vector<float> dry;
  explicit EffectRig(float seconds = 1.0f) {
    std::string path = write_wav(folder, "s.wav", sine(441, seconds));
    AudioHandle plain = mixer.open_file_stream(path);
    mixer.play(plain, false);
    dry = device.render(kFrames);
    mixer.free(plain);
    music = mixer.open_file_stream(path);
  }
};

// Needed beside peak, which would pass over a NaN: std::max(p, NaN) keeps p.
bool finite(const std::vector<float>& out) {
  return std::all_of(out.begin(), out.end(), [](float v) { return std::isfinite(v); });
}

struct KindCase {
  EffectKind kind;
  EffectParams set;  // values a preset would give
};

const KindCase kKinds[] = {
    {EffectKind::freeverb, FreeverbParams{0.5f, 1.0f, 0.8f, 0.3f, 1.0f, 0, -1}},
    {EffectKind::echo, EchoParams{1.0f, 0.6f, 0.4f, 0.1f, true, -1}},
    {EffectKind::chorus, ChorusParams{0.5f, 0.5f, 0.5f, 1.0f, 2.0f, 3.0f, -1}},
    {EffectKind::distortion, DistortionParams{3.0f, 0.2f, 0.8f, 0.3f, 0.9f, -1}},
    {EffectKind::phaser, PhaserParams{0.5f, 0.5f, 0.6f, 2.0f, 3.0f, 200.0f, -1}},
};

TEST(Effects, StartWithTheirRecordsValuesAndKeepWhatIsSet) {
  for (const auto& c : kKinds) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    EffectRig rig;
    AudioHandle fx = rig.mixer.add_effect(rig.music, c.kind, 0);
    ASSERT_NE(fx, 0u);
    // Must hold the right kind already, as a record of another kind is refused.
    EffectParams params = c.set;
    ASSERT_TRUE(rig.mixer.effect_parameters(fx, params));
    // Visiting c.set yields its record type, and decltype(p){} a default record to compare with.
    EXPECT_EQ(params, std::visit([](auto p) { return EffectParams(decltype(p){}); }, c.set));
    ASSERT_TRUE(rig.mixer.set_effect_parameters(fx, c.set));
    ASSERT_TRUE(rig.mixer.effect_parameters(fx, params));
    EXPECT_EQ(params, c.set);
  }
}

TEST(Effects, EachChangesTheSoundAndStaysFinite) {
  for (const auto& c : kKinds) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    EffectRig rig;
    AudioHandle fx = rig.mixer.add_effect(rig.music, c.kind, 0);
    rig.mixer.set_effect_parameters(fx, c.set);
    rig.mixer.play(rig.music, false);
    auto out = rig.device.render(kFrames);
    EXPECT_TRUE(finite(out));
    double difference = 0;
    for (size_t i = 0; i < out.size(); ++i) difference += std::fabs(out[i] - rig.dry[i]);
    // The mean change per sample must exceed 0.01, which rounding alone does not reach; the peak
    // check rules out an effect that merely mutes the sound.
    EXPECT_GT(difference / out.size(), 0.01);
    EXPECT_GT(peak(out, 0, kFrames), 0.05f);
  }
}

TEST(Effects, ValuesOutOfRangeAreLimited) {
  // NaN fails both comparisons of an ordinary clamp and would slip through it, so it needs
  // handling of its own.
  const float wild[] = {std::nanf(""), 1e30f, -1e30f, INFINITY};
  for (const auto& c : kKinds) {
    for (float v : wild) {
      SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + " " + std::to_string(v));
      EffectRig rig;
      AudioHandle fx = rig.mixer.add_effect(rig.music, c.kind, 0);
      EffectParams params = std::visit(
          [v](auto p) -> EffectParams {
            p.fDryMix = p.fWetMix = v;
            // The requires tests select the fields a record type has; lChannel keeps the value
            // from kKinds.
            if constexpr (requires { p.fFeedback; }) p.fFeedback = v;
            if constexpr (requires { p.fRoomSize; }) p.fRoomSize = p.fDamp = p.fWidth = v;
            if constexpr (requires { p.fDelay; }) p.fDelay = v;
            if constexpr (requires { p.fMaxSweep; }) p.fMinSweep = p.fMaxSweep = p.fRate = v;
            if constexpr (requires { p.fDrive; }) p.fDrive = p.fVolume = v;
            if constexpr (requires { p.fRange; }) p.fRate = p.fRange = p.fFreq = v;
            return p;
          },
          c.set);
      ASSERT_TRUE(rig.mixer.set_effect_parameters(fx, params));
      rig.mixer.play(rig.music, false);
      EXPECT_TRUE(finite(rig.device.render(kFrames / 4)));
    }
  }
}

TEST(Effects, RecordOfAnotherKindIsRefused) {
  EffectRig rig;
  AudioHandle fx = rig.mixer.add_effect(rig.music, EffectKind::chorus, 0);
  EchoParams echo;
  // A mark that shows a refused query leaves the caller's record alone; the 99 below must be
  // overwritten instead.
  echo.fDelay = 3;
  EXPECT_FALSE(rig.mixer.effect_parameters(fx, echo));
  EXPECT_EQ(echo.fDelay, 3.0f);
  EXPECT_FALSE(rig.mixer.set_effect_parameters(fx, echo));
  ChorusParams chorus;
  chorus.fRate = 99;
  EXPECT_TRUE(rig.mixer.effect_parameters(fx, chorus));
  EXPECT_EQ(chorus.fRate, ChorusParams{}.fRate);
  EXPECT_EQ(rig.mixer.add_effect(rig.music, static_cast<EffectKind>(6), 0), 0u);
  EXPECT_EQ(rig.mixer.add_effect(rig.mixer.open_decoder(rig.folder.path() / "s.wav"), EffectKind::echo, 0), 0u);
}

TEST(Effects, ChannelChoiceLeavesTheOtherSideAlone) {
  const struct {
    int lChannel;
    bool left_changed, right_changed;
  } cases[] = {{-1, true, true}, {1, true, false}, {2, false, true}, {0, false, false}};
  // lChannel acts as a bit mask: 1 is left, 2 is right, -1 has both bits set and 0 has none.
  for (const auto& c : cases) {
    EffectRig rig;
    AudioHandle fx = rig.mixer.add_effect(rig.music, EffectKind::distortion, 0);
    DistortionParams d{4.0f, 0.0f, 1.0f, 0.0f, 1.0f, c.lChannel};
    rig.mixer.set_effect_parameters(fx, d);
    rig.mixer.play(rig.music, false);
    auto out = rig.device.render(kFrames);
    bool changed[2] = {false, false};
    // Even samples are left, odd ones right. The comparison is exact, so an unselected side has to
    // pass through unaltered.
    for (size_t i = 0; i < out.size(); ++i) changed[i % 2] |= out[i] != rig.dry[i];
    EXPECT_EQ(changed[0], c.left_changed) << c.lChannel;
    EXPECT_EQ(changed[1], c.right_changed) << c.lChannel;
  }
}

TEST(Effects, RemovedEffectNoLongerPlays) {
  EffectRig rig;
  AudioHandle fx = rig.mixer.add_effect(rig.music, EffectKind::phaser, 0);
  AudioHandle other = rig.mixer.open_file_stream(rig.folder.path() / "s.wav");
  EXPECT_FALSE(rig.mixer.remove_effect(other, fx));  // not that channel's
  EXPECT_TRUE(rig.mixer.remove_effect(rig.music, fx));
  EXPECT_FALSE(rig.mixer.remove_effect(rig.music, fx));
  rig.mixer.play(rig.music, false);
  EXPECT_EQ(rig.device.render(kFrames), rig.dry);
}

TEST(Effects, HigherPriorityRunsFirst) {
  // Distortion then a quieting echo differs from echo then distortion.
  auto render = [](int distortion_priority) {
    EffectRig rig;
    // With no wet part and 0.2 dry this echo is a plain gain. It is added first in both runs, so
    // the priority alone decides the order.
    AudioHandle echo = rig.mixer.add_effect(rig.music, EffectKind::echo, 1);
    rig.mixer.set_effect_parameters(echo, EchoParams{0.2f, 0.0f, 0.0f, 0.1f, false, -1});
    AudioHandle dist = rig.mixer.add_effect(rig.music, EffectKind::distortion, distortion_priority);
    rig.mixer.set_effect_parameters(dist, DistortionParams{5.0f, 0.0f, 1.0f, 0.0f, 1.0f, -1});
    rig.mixer.play(rig.music, false);
    return rig.device.render(kFrames / 10);
  };
  auto distortion_first = render(2), echo_first = render(0);
  // 0.2 * clip(5 * 0.5) against clip(5 * 0.2 * 0.5), clip(x) = x / (1 + |x|).
  EXPECT_NEAR(peak(distortion_first, 0, kFrames / 10), 0.2 * 2.5 / 3.5, 0.005);
  // About 0.143 above and 0.333 here, far apart beside a margin of 0.005.
  EXPECT_NEAR(peak(echo_first, 0, kFrames / 10), 0.5 / 1.5, 0.005);
}

TEST(Effects, BaselineAndWideCopiesSoundTheSame) {
  // Each kind at a played rate not the sound's own, so the resampler runs
  // too; the copies differ only where the wide one fuses a multiply and an
  // add.
  auto render = [](const KindCase& c, bool wide) {
    allow_wide_vectors(wide);
    EffectRig rig;
    rig.mixer.set_effect_parameters(rig.mixer.add_effect(rig.music, c.kind, 0), c.set);
    // A ratio of 33075 / 44100 = 0.75 puts three of four output frames between two source frames.
    rig.mixer.set_rate(rig.music, 33075);
    rig.mixer.play(rig.music, false);
    auto out = rig.device.render(kFrames / 2);
    // The switch outlives the rig, so it is set back for the tests that follow.
    allow_wide_vectors(true);
    return out;
  };
  for (const auto& c : kKinds) {
    auto baseline = render(c, false), wide = render(c, true);
    float worst = 0;
    for (size_t i = 0; i < baseline.size(); ++i) worst = std::max(worst, std::fabs(baseline[i] - wide[i]));
    EXPECT_LT(worst, 1e-5f) << static_cast<int>(c.kind);
  }
}

}  // namespace
}  // namespace quillo
