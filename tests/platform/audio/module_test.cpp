/*
 * Plays a tiny generated module through the mixer and judges it by the peak level in stretches of
 * the rendered output. ModuleRig writes the module to a file and loads it; a test then sets the
 * start order or looping before play, and renders. Since only order 0 sounds, loud or silent tells
 * which order is playing.
 */
#include <gtest/gtest.h>

#include "tests/platform/audio/audio_fixture.hpp"

namespace quillo {
namespace {

constexpr size_t kSecond = 44100;

// A four-channel module of two orders at the fastest speed (64 rows of one
// tick, 1.28 s an order): order 0 starts a looping square wave, order 1
// silences it at once.
std::string tiny_module() {
  return modfile({{modcell(1, 428, 0xF, 1), modcell(0, 0, 0xF, 1)},    // speed 1
                  {modcell(0, 0, 0xC, 0), modcell(0, 0, 0xF, 1)}});  // volume 0
}

struct ModuleRig : AudioRig {
  AudioHandle module = 0;
  ModuleRig() { module = mixer.load_module(folder.write("tiny.mod", tiny_module()).string()); }
  float level(size_t from_ms, size_t to_ms) {
    // Multiplying before dividing keeps the bounds exact: 50 ms is 44100 * 50 / 1000 = 2205, while
    // 44100 / 1000 alone would truncate to 44.
    auto out = device.render(kSecond * to_ms / 1000);
    return peak(out, kSecond * from_ms / 1000, kSecond * to_ms / 1000);
  }
};

TEST(Module, LoadsAndPlaysAtTheMixRate) {
  ModuleRig rig;
  ASSERT_NE(rig.module, 0u);
  auto info = rig.mixer.info(rig.module);
  EXPECT_EQ(info->rate, kMixRate);
  EXPECT_EQ(info->channels, 2);
  EXPECT_NEAR(rig.mixer.bytes_to_seconds(rig.module, rig.mixer.length_bytes(rig.module)), 2.56, 0.05);
  EXPECT_EQ(rig.mixer.open_decoder(rig.folder.path() / "tiny.mod"), 0u);  // not a sound file
  rig.mixer.play(rig.module, true);
  EXPECT_GT(rig.level(0, 500), 0.05f);
}

TEST(Module, StartsAtTheOrderGiven) {
  // A refused order leaves the start at order 0, so 2 and -1 are still heard.
  const struct {
    int order;
    bool ok, heard;
  } cases[] = {{0, true, true}, {1, true, false}, {2, false, true}, {-1, false, true}};
  for (const auto& c : cases) {
    ModuleRig rig;
    EXPECT_EQ(rig.mixer.set_module_order(rig.module, c.order), c.ok) << c.order;
    rig.mixer.play(rig.module, true);
    EXPECT_EQ(rig.level(50, 500) > 0.05f, c.heard) << c.order;
  }
}

TEST(Module, LoopsOrEnds) {
  const struct {
    bool loop;
    bool heard_again, active;
  } cases[] = {{true, true, true}, {false, false, false}};
  for (const auto& c : cases) {
    ModuleRig rig;
    ASSERT_TRUE(rig.mixer.set_loop(rig.module, c.loop));
    rig.mixer.play(rig.module, true);
    // One pass lasts 2.56 s, so the stretch from 2.7 to 3 s holds either order 0 sounding again or
    // the silence after the end.
    auto out = rig.device.render(kSecond * 3);
    EXPECT_EQ(peak(out, kSecond * 27 / 10, kSecond * 3) > 0.05f, c.heard_again) << c.loop;
    EXPECT_EQ(rig.mixer.is_active(rig.module), c.active) << c.loop;
  }
}

}  // namespace
}  // namespace quillo
