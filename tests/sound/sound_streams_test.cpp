#include "engine/sound/sound_streams.hpp"

#include <gtest/gtest.h>

#include "engine/sound/sound_loading.hpp"
#include "engine/sound/sound_rings.hpp"
#include "tests/sound/sound_fixture.hpp"

namespace quillo {
namespace {

constexpr size_t kSecond = 44100;

// 1000 frames of 0.25: the stream reads 512 frames at a time, so the read
// that finds the end brings the last 488.
Sound flat() { return Sound{44100, 1, std::vector<float>(1000, 0.25f)}; }

struct Played {
  AudioHandle decoder, stream;
};

// Plays `sound` in a sound effect slot, a loop slot or as a walk sound.
enum class Player { effect, loop, walk };

Played start(SoundRig& rig, Player player, const Sound& sound) {
  Mainvars& m = *rig.m;
  Played p{};
  if (player == Player::walk) {
    SoundPair pair = opensoundpair(rig.sound, write_wav(rig.temp, "s.wav", sound), LastRead::drop);
    p = {pair.decoder, pair.stream};
  } else {
    rig.list("s", "wav");
    rig.write_sfx({{"s.wav", rig.wav(sound)}});
    int slot = loadsound(m, rig.sound, "s", player == Player::effect ? -1 : 21, 50);
    SoundRing ring = soundring(m, player == Player::effect ? RingKind::sound : RingKind::loop);
    p = {ring.decoders[slot], ring.streams[slot]};
  }
  rig.mixer.play(p.stream, true);
  return p;
}

TEST(SoundStreams, DataThenEightSecondsOfSilenceThenTheEnd) {
  // Sound effects keep the bytes of the decoder's last read; loop slots and
  // walk sounds drop them.
  const struct {
    Player player;
    size_t heard;
  } cases[] = {{Player::effect, 1000}, {Player::loop, 512}, {Player::walk, 512}};
  for (const auto& c : cases) {
    SoundRig rig;
    Played p = start(rig, c.player, flat());
    auto out = rig.device.render(2000);
    EXPECT_EQ(left(out, c.heard - 1), 0.25f) << c.heard;
    EXPECT_EQ(peak(out, c.heard, 2000), 0.0f) << c.heard;
    rig.device.render(8 * kSecond - 4000);
    EXPECT_TRUE(rig.mixer.is_active(p.stream)) << c.heard;  // still in its tail
    rig.device.render(4000);
    EXPECT_FALSE(rig.mixer.is_active(p.stream)) << c.heard;

    // Rewound with a fresh tail, it plays again.
    rig.mixer.set_position(p.decoder, 0);
    resettail(rig.sound, p.stream);
    rig.mixer.play(p.stream, true);
    EXPECT_EQ(left(rig.device.render(10), 5), 0.25f) << c.heard;
  }
}

TEST(SoundStreams, StoppedLoopingDecoderRingsOutItsTail) {
  SoundRig rig;
  Played p = start(rig, Player::loop, sine(441, 1.0));
  rig.mixer.set_loop(p.decoder, true);
  rig.device.render(3 * kSecond);
  EXPECT_TRUE(rig.mixer.is_active(p.stream));
  rig.mixer.stop(p.decoder);
  rig.device.render(8 * kSecond - 2048);
  EXPECT_TRUE(rig.mixer.is_active(p.stream));
  rig.device.render(4096);
  EXPECT_FALSE(rig.mixer.is_active(p.stream));
}

TEST(SoundStreams, FreedPairForgetsItsTail) {
  SoundRig rig;
  const std::string file = write_wav(rig.temp, "s.wav", sine(441, 0.1));
  SoundPair pair = opensoundpair(rig.sound, file, LastRead::keep);
  EXPECT_EQ(pair.freq, 44100.0f);
  EXPECT_EQ(rig.sound.tails.size(), 1u);
  freesoundpair(rig.sound, pair.stream, pair.decoder);
  EXPECT_TRUE(rig.sound.tails.empty());
  EXPECT_FALSE(rig.mixer.info(pair.stream));
  EXPECT_FALSE(rig.mixer.info(pair.decoder));
  resettail(rig.sound, pair.stream);  // harmless
  EXPECT_EQ(opensoundpair(rig.sound, rig.temp.path() / "none.wav", LastRead::keep).stream, 0u);
}

}  // namespace
}  // namespace quillo
