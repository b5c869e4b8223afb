/*
 * Drives a Mixer through the offline device and checks playing, seeking, looping, ending and the
 * handling of bad input. Sound moves on only when a test calls render or read, so the checks can
 * name exact frames. Decoders are pulled with read, while output streams are started with play and
 * heard in what render returns. Many tests use the ramp, whose frame i holds i / frames, so that a
 * single value tells the position it came from. A refused call answers with false, 0, -1 or an
 * empty value, depending on its return type.
 */
#include "platform/audio/mixer.hpp"

#include <gtest/gtest.h>

#include "common/files.hpp"

#include "tests/platform/audio/audio_fixture.hpp"

namespace quillo {
namespace {

TEST(Mixer, SinePlaysAtItsOwnRateOrTheRateSet) {
  const struct {
    int file_rate;
    float rate;  // 0: the stream's own
    double hz;
  } cases[] = {{44100, 0, 441},       {44100, 22050, 220.5}, {44100, 88200, 882},
               {22050, 0, 441},       {22050, 11025, 220.5}, {44100, 44100 * 0.02f, 8.82},
               {44100, 44100 * 2.5f, 1102.5}};
  // The pitch scales with the rate set over the file's own: 441 * 22050 / 44100 = 220.5. At 2.5
  // times the rate the 3 seconds still last 1.2, enough for the second rendered. The margin of 1.5
  // Hz allows for counting whole crossings, such as 8 or 9 for 8.82 Hz.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.file_rate) + " at " + std::to_string(c.rate));
    AudioRig rig;
    AudioRig::Voice voice;
    rig.load(voice, write_wav(rig.folder, "sine.wav", sine(441, 3.0, c.file_rate)));
    ASSERT_TRUE(rig.mixer.set_rate(voice.stream, c.rate));
    ASSERT_TRUE(rig.mixer.play(voice.stream, true));
    auto out = rig.device.render(44100);
    EXPECT_NEAR(frequency(out, 0, 44100), c.hz, 1.5);
    EXPECT_NEAR(peak(out, 0, 44100), 0.5, 0.01);
  }
}

TEST(Mixer, RateIsKeptWithinItsLimits) {
  AudioRig rig;
  AudioHandle stream = rig.mixer.create_stream(22050, 1, [](AudioHandle, float*, uint32_t) { return 0u; });
  const struct {
    float set;
    bool ok;
    float rate;
  } cases[] = {{30000, true, 30000},
               {0, true, 22050},
               {1, true, Mixer::kLowestRate},
               {1e9f, true, Mixer::kHighestRate},
               {-5, false, Mixer::kHighestRate},
               {std::nanf(""), false, Mixer::kHighestRate},
               {INFINITY, false, Mixer::kHighestRate}};
  // The cases share one stream and build on each other: a refused rate keeps the one before it,
  // here the highest rate left by 1e9. Zero is no rate but a return to the stream's own 22050.
  for (const auto& c : cases) {
    EXPECT_EQ(rig.mixer.set_rate(stream, c.set), c.ok) << c.set;
    EXPECT_EQ(rig.mixer.rate(stream), c.rate) << c.set;
  }
}

TEST(Mixer, VolumeScalesTheSamples) {
  const float volumes[] = {1.0f, 0.5f, 0.0f};
  std::vector<float> full;
  // Full volume comes first because its output is the reference for the others.
  for (float volume : volumes) {
    AudioRig rig;
    AudioHandle music = rig.mixer.open_file_stream(write_wav(rig.folder, "s.wav", sine(441, 0.5)));
    ASSERT_TRUE(rig.mixer.set_volume(music, volume));
    EXPECT_EQ(rig.mixer.volume(music), volume);
    rig.mixer.play(music, false);
    auto out = rig.device.render(4000);
    if (full.empty()) full = out;
    for (size_t i = 0; i < out.size(); ++i) ASSERT_FLOAT_EQ(out[i], full[i] * volume) << i;
  }
  AudioRig rig;
  AudioHandle music = rig.mixer.open_file_stream(write_wav(rig.folder, "s.wav", sine(441, 0.5)));
  EXPECT_TRUE(rig.mixer.set_volume(music, 7.0f));
  EXPECT_EQ(rig.mixer.volume(music), 1.0f);
  EXPECT_FALSE(rig.mixer.set_volume(music, std::nanf("")));
}

TEST(Mixer, StopPlayRestartAndPosition) {
  AudioRig rig;
  const size_t n = 10000;
  AudioHandle music = rig.mixer.open_file_stream(write_wav(rig.folder, "ramp.wav", ramp(n)));
  auto at = [&](size_t frame) { return static_cast<float>(frame) / n; };
  Mixer& m = rig.mixer;

  ASSERT_TRUE(m.play(music, false));
  auto out = rig.device.render(100);
  EXPECT_FLOAT_EQ(left(out, 0), at(0));
  EXPECT_FLOAT_EQ(left(out, 99), at(99));

  ASSERT_TRUE(m.stop(music));
  EXPECT_FALSE(m.is_active(music));
  // The stopped channel does not move on during these 100 frames, so the next play resumes at
  // frame 100 and not 200.
  EXPECT_EQ(peak(rig.device.render(100), 0, 100), 0.0f);

  m.play(music, false);  // goes on where it stopped
  EXPECT_FLOAT_EQ(left(rig.device.render(1), 0), at(100));
  m.play(music, true);  // from the beginning
  EXPECT_FLOAT_EQ(left(rig.device.render(1), 0), at(0));

  ASSERT_TRUE(m.set_position(music, 5000 * kBytesPerSample));  // while playing
  EXPECT_FLOAT_EQ(left(rig.device.render(1), 0), at(5000));
  m.stop(music);
  m.set_position(music, 7000 * kBytesPerSample);
  m.play(music, true);  // starts where the position was set
  EXPECT_FLOAT_EQ(left(rig.device.render(1), 0), at(7000));
  m.play(music, true);  // and the next restart from the beginning
  EXPECT_FLOAT_EQ(left(rig.device.render(1), 0), at(0));

  EXPECT_FALSE(m.set_position(music, -4));
  EXPECT_FALSE(m.set_position(music, 20000 * kBytesPerSample));
}

TEST(Mixer, LoopWrapsAndWithoutLoopTheSoundEnds) {
  const struct {
    bool loop;
    float after_end;  // frame 1500 of a 1000-frame ramp
    bool active;
  } cases[] = {{true, 0.5f, true}, {false, 0.0f, false}};
  // With the loop, frame 1500 is frame 500 of the second pass, 500 / 1000 = 0.5; frame 999 has to
  // be heard either way.
  for (const auto& c : cases) {
    AudioRig rig;
    AudioHandle music = rig.mixer.open_file_stream(write_wav(rig.folder, "ramp.wav", ramp(1000)));
    ASSERT_TRUE(rig.mixer.set_loop(music, c.loop));
    rig.mixer.play(music, false);
    auto out = rig.device.render(2500);
    EXPECT_FLOAT_EQ(left(out, 999), 0.999f);
    EXPECT_FLOAT_EQ(left(out, 1500), c.after_end) << c.loop;
    EXPECT_EQ(rig.mixer.is_active(music), c.active);
  }
}

TEST(Mixer, EndedSoundFilePlaysAgainFromTheStart) {
  AudioRig rig;
  AudioHandle music = rig.mixer.open_file_stream(write_wav(rig.folder, "ramp.wav", ramp(1000)));
  rig.mixer.play(music, false);
  rig.device.render(2000);
  ASSERT_FALSE(rig.mixer.is_active(music));
  // No restart is asked for, but an ended sound has nothing to go on with and begins again. Frame
  // 10 is checked, since frame 0 of a ramp is 0 and looks like silence.
  rig.mixer.play(music, false);
  EXPECT_FLOAT_EQ(left(rig.device.render(11), 10), 0.01f);
}

TEST(Mixer, DecoderReadsWholeFramesThenEnds) {
  AudioRig rig;
  AudioHandle decoder = rig.mixer.open_decoder(write_wav(rig.folder, "ramp.wav", ramp(1000)));
  Mixer& m = rig.mixer;
  std::vector<float> buffer(600);
  EXPECT_EQ(m.read(decoder, buffer.data(), 2050), 2048);  // 512 frames, a partial one not
  EXPECT_TRUE(m.is_active(decoder));
  EXPECT_EQ(m.read(decoder, buffer.data(), 2048), 488 * 4);  // the read that finds the end
  EXPECT_FLOAT_EQ(buffer[487], 0.999f);
  EXPECT_FALSE(m.is_active(decoder));
  EXPECT_EQ(m.read(decoder, buffer.data(), 2048), -1);

  EXPECT_TRUE(m.set_position(decoder, 0));  // makes it readable again
  EXPECT_TRUE(m.is_active(decoder));
  EXPECT_EQ(m.read(decoder, buffer.data(), 400), 400);
  EXPECT_TRUE(m.stop(decoder));
  EXPECT_FALSE(m.is_active(decoder));
  EXPECT_EQ(m.read(decoder, buffer.data(), 400), -1);

  EXPECT_FALSE(m.play(decoder, true));  // decoders are read, not played
  m.set_position(decoder, 0);
  m.set_loop(decoder, true);
  // Five reads of 600 frames cover the 1000-frame ramp three times, and those crossing its end
  // still come back full.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(m.read(decoder, buffer.data(), 2400), 2400);
  EXPECT_TRUE(m.is_active(decoder));
}

TEST(Mixer, FormatLengthAndByteCounts) {
  AudioRig rig;
  Sound stereo{22050, 2, std::vector<float>(2 * 11025, 0.1f)};
  AudioHandle decoder = rig.mixer.open_decoder(write_wav(rig.folder, "st.wav", stereo));
  auto info = rig.mixer.info(decoder);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->rate, 22050);
  EXPECT_EQ(info->channels, 2);
  // 11025 frames of two floats, 8 bytes a frame, make 88200 bytes, which is half a second at
  // 22050.
  EXPECT_EQ(rig.mixer.length_bytes(decoder), 11025 * 8);
  EXPECT_DOUBLE_EQ(rig.mixer.bytes_to_seconds(decoder, rig.mixer.length_bytes(decoder)), 0.5);
  EXPECT_EQ(rig.mixer.seconds_to_bytes(decoder, 8.0), 8 * 22050 * 8);
  EXPECT_EQ(rig.mixer.seconds_to_bytes(decoder, -1.0), -1);
  EXPECT_EQ(rig.mixer.seconds_to_bytes(decoder, std::nan("")), -1);
  AudioHandle stream = rig.mixer.create_stream(22050, 2, [](AudioHandle, float*, uint32_t) { return 0u; });
  // A procedure decides as it runs when the stream ends, so no length is known beforehand.
  EXPECT_EQ(rig.mixer.length_bytes(stream), -1);
  EXPECT_EQ(rig.mixer.rate(stream), 22050.0f);
}

TEST(Mixer, BadStreamsAreRefused) {
  Mixer m;
  // Valid, so that a bad rate or channel count is the sole reason for the first three refusals.
  auto proc = [](AudioHandle, float*, uint32_t) { return 0u; };
  EXPECT_EQ(m.create_stream(0, 2, proc), 0u);
  EXPECT_EQ(m.create_stream(44100, 0, proc), 0u);
  EXPECT_EQ(m.create_stream(44100, 9, proc), 0u);
  EXPECT_EQ(m.create_stream(44100, 2, nullptr), 0u);
}

TEST(Mixer, StreamProcedureResultsAreTakenSafely) {
  const struct {
    const char* what;
    std::function<uint32_t(uint32_t length)> result;
    bool active;  // after a second
    float level;
  } cases[] = {
      {"too many bytes", [](uint32_t length) { return length * 4; }, true, 0.25f},
      {"nothing yet", [](uint32_t) { return 0u; }, true, 0.0f},
      {"ends at once", [](uint32_t) { return kStreamEnd; }, false, 0.0f},
      {"throws", [](uint32_t) -> uint32_t { throw std::runtime_error("x"); }, false, 0.0f},
  };
  for (const auto& c : cases) {
    AudioRig rig;
    AudioHandle stream = rig.mixer.create_stream(44100, 1, [&](AudioHandle, float* buffer, uint32_t length) {
      // The whole buffer is filled whatever is returned, so the level shows whether only the bytes
      // claimed are played: for a result of 0 it must stay silent. The first case claims four
      // times the space there is, and the mixer must not read beyond it.
      std::fill(buffer, buffer + length / 4, 0.25f);
      return c.result(length);
    });
    rig.mixer.play(stream, true);
    // An exception from the procedure must end its stream and not leave render.
    auto out = rig.device.render(44100);
    EXPECT_EQ(rig.mixer.is_active(stream), c.active) << c.what;
    EXPECT_EQ(peak(out, 1000, 44100), c.level) << c.what;
  }
}

TEST(Mixer, PausedDeviceHoldsEveryChannel) {
  AudioRig rig;
  AudioHandle music = rig.mixer.open_file_stream(write_wav(rig.folder, "ramp.wav", ramp(1000)));
  rig.mixer.play(music, false);
  rig.device.render(10);
  rig.device.pause();
  // Had the channel moved on unheard, the value after the restart would be 0.51 for frame 510, not
  // 0.01 for frame 10.
  EXPECT_EQ(peak(rig.device.render(500), 0, 500), 0.0f);
  EXPECT_TRUE(rig.mixer.is_active(music));
  rig.device.start();
  EXPECT_FLOAT_EQ(left(rig.device.render(1), 0), 0.01f);
}

TEST(Mixer, PausedOutputHoldsEveryChannel) {
  AudioRig rig;
  AudioHandle music = rig.mixer.open_file_stream(write_wav(rig.folder, "ramp.wav", ramp(1000)));
  rig.mixer.play(music, false);
  rig.device.render(10);
  // Here the device stays started and the mixer itself withholds the sound, again without moving
  // the channel on.
  rig.mixer.pause_output();
  EXPECT_TRUE(rig.mixer.output_paused());
  EXPECT_EQ(peak(rig.device.render(500), 0, 500), 0.0f);
  EXPECT_TRUE(rig.mixer.is_active(music));
  rig.mixer.resume_output();
  EXPECT_FLOAT_EQ(left(rig.device.render(1), 0), 0.01f);
}

TEST(Mixer, StaleAndWrongHandlesAreHarmless) {
  AudioRig rig;
  Mixer& m = rig.mixer;
  std::string path = write_wav(rig.folder, "s.wav", sine(441, 0.2));
  AudioHandle music = m.open_file_stream(path);
  AudioHandle effect = m.add_effect(music, EffectKind::echo, 0);
  m.play(music, false);
  ASSERT_TRUE(m.free(music));
  AudioHandle reused = m.open_file_stream(path);  // takes the freed slot
  // The slot is the same, so the handle must differ in some other way for the old one to be told
  // apart.
  EXPECT_NE(reused, music);

  float buffer[16];
  EchoParams echo;
  // A freed channel, no handle, a number not handed out, and an effect that went with its channel.
  const AudioHandle stale[] = {music, 0, 0x7FFFFFFFu, effect};
  for (AudioHandle h : stale) {
    SCOPED_TRACE(h);
    EXPECT_FALSE(m.free(h));
    EXPECT_EQ(m.read(h, buffer, sizeof buffer), -1);
    EXPECT_FALSE(m.is_active(h));
    EXPECT_FALSE(m.info(h));
    EXPECT_EQ(m.seconds_to_bytes(h, 8.0), -1);
    EXPECT_EQ(m.bytes_to_seconds(h, 100), -1);
    EXPECT_EQ(m.length_bytes(h), -1);
    EXPECT_FALSE(m.set_rate(h, 0));
    EXPECT_FALSE(m.rate(h));
    EXPECT_FALSE(m.set_volume(h, 1));
    EXPECT_FALSE(m.volume(h));
    EXPECT_FALSE(m.set_loop(h, true));
    EXPECT_FALSE(m.play(h, true));
    EXPECT_FALSE(m.stop(h));
    EXPECT_FALSE(m.set_position(h, 0));
    EXPECT_FALSE(m.set_module_order(h, 0));
    EXPECT_EQ(m.add_effect(h, EffectKind::echo, 0), 0u);
    EXPECT_FALSE(m.remove_effect(h, effect));
    EXPECT_FALSE(m.effect_parameters(h, echo));
    EXPECT_FALSE(m.set_effect_parameters(h, echo));
  }
  EXPECT_FALSE(m.effect_parameters(reused, echo));  // a channel is no effect
  EXPECT_EQ(peak(rig.device.render(1000), 0, 1000), 0.0f);  // the freed one is silent
  EXPECT_TRUE(m.play(reused, false));
}

TEST(Mixer, SamplesThatAreNoNumbersPlayAsSilence) {
  AudioRig rig;
  Sound bad{44100, 2, {0.25f, std::nanf(""), INFINITY, -INFINITY, 1e30f, -0.5f}};
  AudioHandle music = rig.mixer.open_file_stream(write_wav(rig.folder, "bad.wav", bad));
  // An echo stores what it is given, so a NaN reaching it could be heard again later.
  rig.mixer.add_effect(music, EffectKind::echo, 0);
  rig.mixer.play(music, false);
  auto out = rig.device.render(3);
  // NaN and the infinities become 0, but 1e30 is a number and is limited to 1.
  EXPECT_EQ(out, (std::vector<float>{0.25f, 0, 0, 0, 1, -0.5f}));
}

TEST(Mixer, UnreadableFilesGiveNoHandle) {
  AudioRig rig;
  std::string wav_header_only = write_wav(rig.folder, "empty.wav", Sound{});
  std::string truncated = (rig.folder.path() / "cut.wav").string();
  {
    std::string bytes = *read_file(write_wav(rig.folder, "full.wav", sine(441, 0.1)));
    // 30 bytes end inside the fmt chunk, before any sample data.
    rig.folder.write("cut.wav", bytes.substr(0, 30));
  }
  // The .xm file begins like a real module and breaks off after that; the last path is a folder.
  const std::string paths[] = {
      rig.folder.write("junk.wav", "this is no sound at all").string(),
      rig.folder.write("junk.ogg", std::string(5000, '\xff')).string(),
      rig.folder.write("junk.xm", "Extended Module: broken").string(),
      truncated,
      (rig.folder.path() / "missing.wav").string(),
      rig.folder.path().string(),
  };
  for (const auto& path : paths) {
    SCOPED_TRACE(path);
    EXPECT_EQ(rig.mixer.open_decoder(path), 0u);
    EXPECT_EQ(rig.mixer.open_file_stream(path), 0u);
    EXPECT_EQ(rig.mixer.load_module(path), 0u);
  }
  // A valid file without frames opens, and ends at once.
  AudioHandle empty = rig.mixer.open_decoder(wav_header_only);
  ASSERT_NE(empty, 0u);
  float buffer[4];
  // The first read already reports the end, with no short count before it.
  EXPECT_EQ(rig.mixer.read(empty, buffer, sizeof buffer), -1);
  EXPECT_FALSE(rig.mixer.is_active(empty));
}

}  // namespace
}  // namespace quillo
