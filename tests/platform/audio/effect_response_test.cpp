// What the effects do to simple inputs: dry-only settings pass the sound
// unchanged, an echo repeats an impulse after its delay, a reverb rings on
// after its input stops; and a doubled rate plays a sound in half the time.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform/audio/audio_fixture.hpp"

namespace quillo {
namespace {

constexpr size_t kSecond = 44100;

// An output stream at the mix rate, mono, playing `input` (frame i of the
// stream is input(i)), never ending.
AudioHandle generated(Mixer& mixer, std::function<float(size_t)> input) {
  auto frame = std::make_shared<size_t>(0);
  return mixer.create_stream(kMixRate, 1, [input, frame](AudioHandle, float* buffer, uint32_t length) {
    for (uint32_t i = 0; i < length / 4; ++i) buffer[i] = input((*frame)++);
    return length;
  });
}

std::vector<float> render_through(EffectParams params, std::function<float(size_t)> input, size_t frames) {
  AudioRig rig;
  AudioHandle stream = generated(rig.mixer, input);
  AudioHandle fx = rig.mixer.add_effect(stream, static_cast<EffectKind>(params.index() + 1), 0);
  EXPECT_TRUE(rig.mixer.set_effect_parameters(fx, params));
  rig.mixer.play(stream, true);
  return rig.device.render(frames);
}

float tone(size_t i) { return 0.5f * static_cast<float>(std::sin(6.283185307179586 * 441 * i / kSecond)); }

TEST(EffectResponse, DryOnlyIsTheIdentity) {
  const EffectParams cases[] = {
      FreeverbParams{1, 0, 0.8f, 0.3f, 1, 0, -1}, EchoParams{1, 0, 0.5f, 0.1f, true, -1},
      ChorusParams{1, 0, 0.5f, 1, 20, 3, -1},     DistortionParams{4, 1, 0, 0.5f, 1, -1},
      PhaserParams{1, 0, 0.6f, 2, 3, 200, -1},
  };
  for (const auto& params : cases) {
    auto out = render_through(params, tone, kSecond / 2);
    for (size_t i = 0; i < out.size(); ++i)
      ASSERT_NEAR(out[i], tone(i / 2), 1e-6) << "kind " << params.index() + 1 << " sample " << i;
  }
}

TEST(EffectResponse, EchoPlacesAnImpulseAtItsDelay) {
  const float delays[] = {0.1f, 0.25f};
  for (float delay : delays) {
    auto out = render_through(EchoParams{0, 1, 0, delay, false, -1}, [](size_t i) { return i == 0 ? 1.0f : 0.0f; },
                              kSecond / 2);
    const size_t at = static_cast<size_t>(std::lround(delay * kSecond));
    EXPECT_NEAR(left(out, at), 1.0f, 1e-6) << delay;
    EXPECT_EQ(peak(out, 0, at), 0.0f) << delay;
    EXPECT_EQ(peak(out, at + 1, kSecond / 2), 0.0f) << delay;
  }
}

TEST(EffectResponse, ReverbRingsOnAfterTheInputStops) {
  auto burst = [](size_t i) { return i < kSecond / 10 ? tone(i) : 0.0f; };
  auto out = render_through(FreeverbParams{0, 1, 0.8f, 0.3f, 1, 0, -1}, burst, kSecond);
  EXPECT_GT(peak(out, kSecond / 2, kSecond * 6 / 10), 0.001f);
}

TEST(EffectResponse, DoubleRateHalvesTheLength) {
  const struct {
    float rate;  // 0: the file's own
    size_t frames;
  } cases[] = {{0, kSecond / 2}, {88200, kSecond / 4}, {22050, kSecond}};
  for (const auto& c : cases) {
    AudioRig rig;
    AudioHandle sound = rig.mixer.open_file_stream(write_wav(rig.folder, "s.wav", Sound{44100, 1, std::vector<float>(kSecond / 2, 0.25f)}));
    rig.mixer.set_rate(sound, c.rate);
    rig.mixer.play(sound, true);
    auto out = rig.device.render(2 * kSecond);
    size_t heard = 0;
    for (size_t i = 0; i < 2 * kSecond; ++i)
      if (left(out, i) != 0.0f) heard = i + 1;
    EXPECT_NEAR(static_cast<double>(heard), static_cast<double>(c.frames), 2.0) << c.rate;
    EXPECT_FALSE(rig.mixer.is_active(sound)) << c.rate;
  }
}

}  // namespace
}  // namespace quillo
