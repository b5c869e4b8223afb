/*
 * Plays short sounds through feed_from_decoder on the offline device and checks when the stream
 * falls silent and when it ends. AudioRig::load opens the decoder and makes a stream whose
 * callback reads it; after the decoder ends, voice.tail counts down the bytes of silence still to
 * be played before the stream ends too. load sets that tail to 8 seconds, so a test wanting
 * another length must set it after load. The callback refers to the Voice, which therefore has to
 * stay alive while the stream plays.
 */
#include "platform/audio/decoder_feed.hpp"

#include <gtest/gtest.h>

#include "tests/platform/audio/audio_fixture.hpp"

namespace quillo {
namespace {

constexpr size_t kSecond = 44100;

TEST(DecoderFeed, SilenceTailKeepsTheStreamEightSecondsThenItEnds) {
  AudioRig rig;
  AudioRig::Voice voice;
  rig.load(voice, write_wav(rig.folder, "click.wav", sine(441, 0.1)));
  // Mono float frames take 4 bytes each: 8 * 44100 * 4 = 1411200.
  EXPECT_EQ(voice.tail, 8 * kSecond * 4);
  rig.mixer.play(voice.stream, true);
  auto out = rig.device.render(kSecond * 81 / 10);  // 8.1 seconds
  EXPECT_GT(peak(out, 0, kSecond / 10), 0.4f);
  EXPECT_EQ(peak(out, kSecond / 10, kSecond * 81 / 10), 0.0f);
  // Ended after the sound and 8 seconds less the last call's share.
  EXPECT_FALSE(rig.mixer.is_active(voice.stream));
  EXPECT_LE(voice.tail, 0);
}

TEST(DecoderFeed, StreamStillPlaysJustBeforeItsTailRunsOut) {
  AudioRig rig;
  AudioRig::Voice voice;
  rig.load(voice, write_wav(rig.folder, "click.wav", sine(441, 0.1)));
  rig.mixer.play(voice.stream, true);
  // Sound and tail make 8.1 seconds, so about 0.1 second of tail is left here.
  rig.device.render(kSecond * 8);
  EXPECT_TRUE(rig.mixer.is_active(voice.stream));
}

TEST(DecoderFeed, EchoRingsOutInTheTail) {
  const struct {
    double tail_seconds;
    bool echo_heard;
  } cases[] = {{8.0, true}, {0.0, false}};
  // The 0.05 second click comes back after 0.5 second at half level and after 1 second at a
  // quarter. Without a tail the stream ends with the click, and the echo has nothing left to drive
  // it.
  for (const auto& c : cases) {
    AudioRig rig;
    AudioRig::Voice voice;
    rig.load(voice, write_wav(rig.folder, "click.wav", sine(441, 0.05)));
    voice.tail = rig.mixer.seconds_to_bytes(voice.stream, c.tail_seconds);
    AudioHandle fx = rig.mixer.add_effect(voice.stream, EffectKind::echo, 0);
    EchoParams echo;
    echo.fDryMix = 1, echo.fWetMix = 1, echo.fFeedback = 0.5f, echo.fDelay = 0.5f;
    ASSERT_TRUE(rig.mixer.set_effect_parameters(fx, echo));
    rig.mixer.play(voice.stream, true);
    auto out = rig.device.render(kSecond * 2);
    EXPECT_EQ(peak(out, kSecond / 10, kSecond * 45 / 100), 0.0f);
    float first = peak(out, kSecond / 2, kSecond * 55 / 100);
    float second = peak(out, kSecond, kSecond * 105 / 100);
    if (c.echo_heard) {
      EXPECT_NEAR(first, 0.5f, 0.01f);
      EXPECT_NEAR(second, 0.25f, 0.01f);
      EXPECT_TRUE(rig.mixer.is_active(voice.stream));
    } else {
      EXPECT_EQ(first, 0.0f);
      EXPECT_FALSE(rig.mixer.is_active(voice.stream));
    }
  }
}

TEST(DecoderFeed, BytesOfTheLastReadAreKeptOrDropped) {
  // 1000 frames read 512 at a time: the second read finds the end with 488.
  const struct {
    bool drop_last_read;
    size_t heard;
  } cases[] = {{false, 1000}, {true, 512}};
  for (const auto& c : cases) {
    AudioRig rig;
    AudioRig::Voice voice;
    voice.drop_last_read = c.drop_last_read;
    // At a constant level the first zero marks the frame where the feed stopped.
    rig.load(voice, write_wav(rig.folder, "flat.wav", Sound{44100, 1, std::vector<float>(1000, 0.25f)}));
    rig.mixer.play(voice.stream, true);
    auto out = rig.device.render(2000);
    EXPECT_EQ(left(out, c.heard - 1), 0.25f) << c.drop_last_read;
    EXPECT_EQ(peak(out, c.heard, 2000), 0.0f) << c.drop_last_read;
  }
}

TEST(DecoderFeed, StoppedDecoderEndsItsStreamAfterTheTail) {
  AudioRig rig;
  AudioRig::Voice voice;
  rig.load(voice, write_wav(rig.folder, "s.wav", sine(441, 1.0)));
  rig.mixer.set_loop(voice.decoder, true);
  voice.tail = rig.mixer.seconds_to_bytes(voice.stream, 0.5);
  rig.mixer.play(voice.stream, true);
  rig.device.render(kSecond * 3);
  EXPECT_TRUE(rig.mixer.is_active(voice.stream));  // a looping decoder never ends
  rig.mixer.stop(voice.decoder);
  auto out = rig.device.render(kSecond * 6 / 10);
  // The first 2048 frames go unchecked, leaving room for sound read before the stop.
  EXPECT_EQ(peak(out, 2048, kSecond / 2), 0.0f);
  EXPECT_FALSE(rig.mixer.is_active(voice.stream));

  // Rewound, with a fresh tail, it plays again from the start.
  rig.mixer.set_position(voice.decoder, 0);
  voice.tail = rig.mixer.seconds_to_bytes(voice.stream, 8.0);
  rig.mixer.play(voice.stream, true);
  EXPECT_GT(peak(rig.device.render(1000), 0, 1000), 0.4f);
}

TEST(DecoderFeed, FreedDecoderCountsAsEnded) {
  AudioRig rig;
  AudioRig::Voice voice;
  rig.load(voice, write_wav(rig.folder, "s.wav", sine(441, 1.0)));
  // With no tail, ending on the first read shows that the freed handle's -1 is taken as an end,
  // not as nothing yet.
  voice.tail = 0;
  rig.mixer.free(voice.decoder);
  rig.mixer.play(voice.stream, true);
  rig.device.render(100);
  EXPECT_FALSE(rig.mixer.is_active(voice.stream));
}

}  // namespace
}  // namespace quillo
