// Music as scripts start it and the tick cross-fades it, heard through the
// mixer rendered offline.

#include "engine/sound/music.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/state/arithmetic.hpp"
#include "tests/sound/sound_fixture.hpp"

namespace quillo {
namespace {

// Frames in one second of the rendered output. Rendered buffers hold two samples a frame, so the
// tests use out.size() / 2 as the end position in frames.
constexpr size_t kSecond = 44100;

// A module of one pattern per order at the fastest speed (64 rows of one
// tick: 1.28 s an order); pattern k plays the looping square wave of 64
// samples at Amiga period periods[k].
std::string ordermodule(const std::vector<int>& periods) {
  std::vector<std::vector<std::string>> patterns;
  // Effect F with parameter 1 sets one tick a row. At the default tempo of 125 a tick lasts 20 ms,
  // so 64 rows take 1.28 s.
  for (int period : periods) patterns.push_back({modcell(1, period, 0xF, 1)});
  return modfile(patterns);
}

// The square wave's pitch at an Amiga period.
double periodhz(int period) { return 7093789.2 / (2.0 * period) / 64.0; }

// Indexed by order. The pitches come to about 129, 259, 173 and 346 Hz, far enough apart for a
// measured frequency to tell which order is playing.
const std::vector<int> tuneperiods = {428, 214, 320, 160};

// A rig with music extracted into the temporary game folder: "a" a sine
// of 441 Hz, "b" of 882 Hz (2 s each, half the full scale), "short" 0.2 s
// of 441 Hz, and "tune" the module above.
struct MusicRig : SoundRig {
  // The base has already made the temporary folder and started the device. The pieces are written
  // straight into the music folder, so no archive is involved.
  MusicRig() {
    std::filesystem::create_directories(temp.path() / "music");
    music("a", "wav", wav(sine(441, 2.0)));
    music("b", "wav", wav(sine(882, 2.0)));
    music("short", "wav", wav(sine(441, 0.2)));
    music("tune", "mod", ordermodule(tuneperiods));
    // The fade position runs from -1000 to 1000, so at 40 a tick a whole cross-fade takes 50
    // ticks. Tests that need an instant change set 2000 instead, which covers the range in one
    // tick.
    m->musicfadespeed = 40;
  }

  void music(const std::string& name, const std::string& endung, const std::string& bytes) {
    // The count is raised first, so the media entries start at 1.
    const int k = ++m->musicmediacount;
    m->musicmedia.name[k] = name;
    m->musicmedia.endung[k] = endung;
    write_file_atomic(temp.path() / "music" / (name + "." + endung), bytes);
  }

  // Runs only the music step. The mixer's own time moves on in render(), so a fade can be finished
  // before a single frame is heard.
  void ticks(int n) {
    for (int i = 0; i < n; ++i) glidemusic(*m, mixer);
  }

  std::vector<float> render(size_t ms) { return device.render(kSecond * ms / 1000); }

  // Handle 0 stands for no channel and is ruled out before the mixer is asked.
  bool active(AudioHandle channel) const { return channel != 0 && mixer.is_active(channel); }
};

// A plain number picks a level from a table, and numbers outside it give 0. With "ms" the step
// spreads the range of 2000 over ticks of 20 ms: 500ms is 25 ticks, so 2000 / 25 = 80. The result
// is kept within 1 and 2000, which is why 80000ms gives 1 and 0ms gives 2000.
TEST(Music, FadespeedSetsTheStepByLevelOrByTheLengthOfAFade) {
  const struct {
    const char* argument;
    int step;
  } cases[] = {{"1", 1},       {"9", 10},      {"13", 40},        {"15", 200},    {"16", 0},
               {"0", 0},       {"500ms", 80},  {"500MS", 80},     {"0ms", 2000},  {"-5ms", 2000},
               {"2000ms", 20}, {"40000ms", 1}, {"80000ms", 1},    {"100000ms", 1}};  // never standing still
  // One rig serves all the cases, so the 0 expected after "15" shows that an out-of-range level
  // replaces the old step instead of leaving 200 in place.
  MusicRig rig;
  for (const auto& c : cases) {
    rig.run(std::string("fadespeed (") + c.argument + ")");
    EXPECT_EQ(rig.m->musicfadespeed, c.step) << c.argument;
  }
  EXPECT_THROW(rig.run("fadespeed (fast)"), ConversionError);
  // The ending "ms" does not excuse the rest of the argument from being a number.
  EXPECT_THROW(rig.run("fadespeed (slowms)"), ConversionError);
}

TEST(Music, MusicvolumeSetsTheTargetInTenthsOfAPercent) {
  MusicRig rig;
  rig.run("musicvolume (45)");
  EXPECT_EQ(rig.m->musicvolume, 450);
  rig.run("musicvolume (101)");
  // A value over 100 is ignored, not clamped: the target stays at 450.
  EXPECT_EQ(rig.m->musicvolume, 450);
}

TEST(Music, PiecesTakeThePairsInTurnAndCrossFade) {
  MusicRig rig;
  Mainvars& m = *rig.m;
  rig.run("playmusic (A)");
  EXPECT_EQ(m.currentmusic, "a");
  // The sign of the target names the pair: -1000 is pair B, index 2, at full volume, and 1000 is
  // pair A, index 1.
  EXPECT_EQ(m.musicfadetarget, -1000) << "the first piece goes to pair B";
  ASSERT_NE(m.musicstreams[2], 0u);
  EXPECT_EQ(m.musicstreams[1], 0u);
  EXPECT_EQ(m.musicfreqs[2], 44100.0f);
  EXPECT_EQ(rig.mixer.volume(m.musicstreams[2]), 0.0f) << "it starts silent";
  rig.ticks(23);  // from -100 to -1000 at 40 a tick
  // After 22 ticks the position is -980. The 23rd would pass the target, so it stops there.
  EXPECT_EQ(m.musicfadepos, -1000);
  EXPECT_EQ(rig.mixer.volume(m.musicstreams[2]), 1.0f);
  auto out = rig.render(100);
  EXPECT_NEAR(frequency(out, 0, out.size() / 2), 441, 15);

  rig.run("playmusic (b)");
  EXPECT_EQ(m.musicfadetarget, 1000);
  ASSERT_NE(m.musicstreams[1], 0u);
  // 25 ticks of 40 bring the position from -1000 to 0, the middle of the fade, where each pair has
  // half the volume.
  rig.ticks(25);
  EXPECT_EQ(m.musicfadepos, 0);
  EXPECT_EQ(rig.mixer.volume(m.musicstreams[1]), 0.5f);
  EXPECT_EQ(rig.mixer.volume(m.musicstreams[2]), 0.5f);
  EXPECT_TRUE(rig.active(m.musicstreams[2]));
  rig.ticks(25);  // lands on the target: the piece faded out stops
  EXPECT_EQ(m.musicfadepos, 1000);
  EXPECT_FALSE(rig.active(m.musicstreams[2]));
  out = rig.render(100);
  EXPECT_NEAR(frequency(out, 0, out.size() / 2), 882, 15);
  // The sine itself peaks at half the full scale, so 0.5 means that b plays at full volume with
  // nothing left of a.
  EXPECT_NEAR(peak(out, 0, out.size() / 2), 0.5f, 0.01f);

  const AudioHandle old = m.musicstreams[2];
  rig.run("playmusic (a)");
  EXPECT_EQ(m.musicfadetarget, -1000);
  EXPECT_NE(m.musicstreams[2], old) << "pair B freed and made anew";
  // The mixer gives no volume for a handle that has been freed, so an empty result proves that the
  // old stream is gone.
  EXPECT_FALSE(rig.mixer.volume(old));
}

TEST(Music, ThePlayingPieceRestartsOnlyWhenTheSecondFieldIsSomethingElse) {
  const struct {
    const char* second;
    bool restarts;
  } cases[] = {{"", false}, {"true", false}, {"True", false}, {"0", true}, {"noloop", true}};
  for (const auto& c : cases) {
    MusicRig rig;
    Mainvars& m = *rig.m;
    rig.run("playmusic (a)");
    const AudioHandle first = m.musicstreams[2];
    rig.run(std::string("playmusic (a; ") + c.second + ")");
    // A restart may show up as a new stream in pair B or as one in pair A, so the test accepts
    // either.
    EXPECT_EQ(m.musicstreams[2] != first || m.musicstreams[1] != 0, c.restarts) << c.second;
  }
}

TEST(Music, AModuleStartsAtTheOrderOfTheSecondField) {
  const struct {
    const char* endung;
    const char* second;
    int order;
  } cases[] = {{"mod", "3", 3}, {"mod", "", 0}, {"mod", "true", 0}, {"mod", "1", 1},
               {"s3m", "3", 3}, {"sm3", "2", 2}};
  for (const auto& c : cases) {
    MusicRig rig;
    Mainvars& m = *rig.m;
    // The same module bytes are stored under each extension, so the cases differ only in the
    // extension and the second field.
    rig.music("song", c.endung, ordermodule(tuneperiods));
    m.musicfadespeed = 2000;
    rig.run(std::string("playmusic (song; ") + c.second + ")");
    // Modules have handles and rates of their own, apart from those of the sampled streams.
    ASSERT_NE(m.musicmodules[2], 0u) << c.endung;
    EXPECT_EQ(m.modulefreqs[2], 44100.0f);
    rig.ticks(1);
    const auto out = rig.render(500);
    // The half second rendered lies within one order of 1.28 s, so a single pitch is heard. For
    // order 3 that is period 160, about 346 Hz.
    EXPECT_NEAR(frequency(out, kSecond / 10, out.size() / 2), periodhz(tuneperiods[c.order]), 6)
        << c.endung << " " << c.second;
  }
}

TEST(Music, NoloopPlaysAPieceOnce) {
  for (const char* statement : {"playmusic (short)", "playmusic (short; noloop)", "playmusic (short; 0; NOLOOP)"}) {
    MusicRig rig;
    Mainvars& m = *rig.m;
    m.musicfadespeed = 2000;
    rig.run(statement);
    rig.ticks(1);
    const bool loops = std::string(statement) == "playmusic (short)";
    const auto out = rig.render(500);
    // The piece lasts 0.2 s, so sound after 0.3 s can only come from a loop. "noloop" counts in
    // the second or the third field and in either case of letters.
    EXPECT_EQ(peak(out, kSecond * 3 / 10, out.size() / 2) > 0.4f, loops) << statement;
  }
}

TEST(Music, AnUnknownPieceFadesTheOldOneOutAndPlaysNothing) {
  MusicRig rig;
  Mainvars& m = *rig.m;
  m.musicfadespeed = 2000;
  rig.run("playmusic (a)");
  rig.ticks(1);
  rig.run("playmusic (nosuch)");
  EXPECT_EQ(m.currentmusic, "nosuch");
  // The fade still heads for pair A although nothing was loaded there. That is what silences the
  // old piece in pair B.
  EXPECT_EQ(m.musicfadetarget, 1000);
  EXPECT_EQ(m.musicstreams[1], 0u);
  EXPECT_EQ(m.musicmodules[1], 0u);
  EXPECT_NE(m.konsole.liste.back().find("nosuch"), std::string::npos);
  rig.ticks(1);
  // The single tick covers the whole range, and a pair whose fade-out has landed is stopped.
  EXPECT_FALSE(rig.active(m.musicstreams[2]));
  EXPECT_EQ(peak(rig.render(100), 0, kSecond / 10), 0.0f);
}

TEST(Music, StopmusicFadesTheAudiblePieceOutOrEndsBothWhileSkipping) {
  MusicRig rig;
  Mainvars& m = *rig.m;
  m.musicfadespeed = 2000;
  rig.run("playmusic (a)");
  rig.ticks(1);
  rig.run("playmusic (b)");
  rig.ticks(1);  // b audible in pair A
  // Set by hand so that the check below can see stopmusic clear the remembered statement.
  m.cutmode.lastmusic = "playmusic (a)";
  rig.run("stopmusic ()");
  EXPECT_EQ(m.currentmusic, "");
  EXPECT_EQ(m.cutmode.lastmusic, "");
  EXPECT_EQ(m.musicstreams[2], 0u) << "the silent pair is freed";
  // The target is the pair just freed, so the cross-fade ends in silence.
  EXPECT_EQ(m.musicfadetarget, -1000);
  rig.ticks(1);
  EXPECT_FALSE(rig.active(m.musicstreams[1]));

  rig.run("playmusic (a)");
  // Both flags together mean that a cutscene is being skipped. playmusic then only remembers its
  // statement, and stopmusic frees both pairs at once without a fade.
  m.cutmode.incutscene = m.cutmode.jumpover = true;
  rig.run("playmusic (b; 0)");
  EXPECT_EQ(m.cutmode.lastmusic, "playmusic (b; 0)") << "kept for the end of the skip";
  EXPECT_EQ(m.currentmusic, "a");
  rig.run("stopmusic ()");
  EXPECT_EQ(m.musicstreams[1], 0u);
  EXPECT_EQ(m.musicstreams[2], 0u);
}

// One tick of the music step from a state, with a piece in each pair.
TEST(Music, TheTickGlidesTheVolumeAndTheCrossFadeAndAppliesTheDucking) {
  const struct {
    const char* what;
    // The factor is applied to each pair's level after the cross-fade. In "fading in" the position
    // moves to 200, which gives A 60 and B 40; times 0.28 that is 16.8, rounded to 17, for A,
    // while B's 11.2 is lifted to 25.
    double damp;
    int pos, target, now, volume, speed;
    // avol and bvol are the levels before ducking, avolout and bvolout the ones last sent to the
    // mixer. In "below the floor" A's own level is 20, so the floor for it is 20 and not 25.
    int avol, bvol, avolout, bvolout;  // before
    int expectpos, expectnow, expectaout, expectbout;
  } cases[] = {
      // A finished fade: the ducking reaches pair A, but never below 25.
      {"duck at rest", 0.28, 1000, 1000, 1000, 1000, 40, 60, 0, 60, 0, 1000, 1000, 25, 0},
      {"undamped", 1.0, 1000, 1000, 1000, 1000, 40, 60, 0, 25, 0, 1000, 1000, 60, 0},
      // Pair A fading in is damped in full; B fading out keeps the floor.
      {"fading in", 0.28, 190, 1000, 1000, 1000, 10, 0, 0, 0, 0, 200, 1000, 17, 25},
      // A volume below the floor is not raised by it.
      {"below the floor", 0.28, -550, -1000, 1000, 1000, 50, 0, 0, 0, 0, -600, 1000, 20, 22},
      // A new volume without a fade: one step, both pairs again.
      {"volume down", 1.0, 1000, 1000, 1000, 500, 40, 100, 0, 100, 0, 1000, 960, 96, 0},
      {"volume up", 1.0, -1000, -1000, 500, 1000, 40, 0, 50, 0, 50, -1000, 540, 0, 54},
      {"no speed", 1.0, -1000, -1000, 500, 1000, 0, 0, 50, 0, 50, -999, 500, 0, 50},
  };
  for (const auto& c : cases) {
    MusicRig rig;
    Mainvars& m = *rig.m;
    // The streams are opened directly, not through playmusic, so that each case can set the state
    // freely.
    m.musicstreams[1] = rig.mixer.open_file_stream((rig.temp.path() / "music" / "a.wav").string());
    m.musicstreams[2] = rig.mixer.open_file_stream((rig.temp.path() / "music" / "b.wav").string());
    for (int p : {1, 2}) rig.mixer.play(m.musicstreams[p], true);
    m.musicdamp = c.damp;
    m.musicfadepos = c.pos;
    m.musicfadetarget = c.target;
    m.musicvolumenow = c.now;
    m.musicvolume = c.volume;
    m.musicfadespeed = c.speed;
    m.musicavol = c.avol;
    m.musicbvol = c.bvol;
    m.musicavolout = c.avolout;
    m.musicbvolout = c.bvolout;
    glidemusic(m, rig.mixer);
    EXPECT_EQ(m.musicfadepos, c.expectpos) << c.what;
    EXPECT_EQ(m.musicvolumenow, c.expectnow) << c.what;
    EXPECT_EQ(m.musicavolout, c.expectaout) << c.what;
    EXPECT_EQ(m.musicbvolout, c.expectbout) << c.what;
    // The mixer was not told the starting level, so its volume is compared only where the tick had
    // to send a new one.
    if (c.avolout != c.expectaout) {
      EXPECT_FLOAT_EQ(rig.mixer.volume(m.musicstreams[1]).value(), c.expectaout / 100.0f) << c.what;
    }
    if (c.bvolout != c.expectbout) {
      EXPECT_FLOAT_EQ(rig.mixer.volume(m.musicstreams[2]).value(), c.expectbout / 100.0f) << c.what;
    }
  }
}

TEST(Music, DuckingUnderSpeechLowersTheAudiblePieceTickByTick) {
  MusicRig rig;
  Mainvars& m = *rig.m;
  m.musicfadespeed = 2000;
  rig.run("playmusic (a)");
  rig.ticks(1);
  const AudioHandle a = m.musicstreams[2];
  const struct {
    double damp;
    float volume;
  } steps[] = {{0.93, 0.93f}, {0.5, 0.5f}, {0.28, 0.28f}, {0.2, 0.25f}, {1.0, 1.0f}};
  for (const auto& step : steps) {
    m.musicdamp = step.damp;
    // One tick is enough for each new factor, as the music step applies it at once. The gradual
    // slope comes from duckunderspeech. At 0.2 the floor of 25 percent holds.
    rig.ticks(1);
    EXPECT_FLOAT_EQ(rig.mixer.volume(a).value(), step.volume) << step.damp;
  }
}

// While a character speaks the damping falls 0.07 a tick and rests at 0.28;
// after the speech it rises 0.004 a tick back to 1.
TEST(Music, SpeechDucksTheMusicAndItComesBackSlowly) {
  // The ducking works on the state alone, so no mixer or rig is needed.
  Mainvars m;
  m.duckmusic = true;
  m.speechplaying = true;
  m.roomchars[2].speaktime = 50;
  m.musicdamp = 1;
  duckunderspeech(m);
  EXPECT_NEAR(m.musicdamp, 0.93, 1e-9);
  // The way from 0.93 to 0.28 takes ten ticks; the other ten show that the value rests there.
  for (int tick = 0; tick < 20; ++tick) duckunderspeech(m);
  EXPECT_DOUBLE_EQ(m.musicdamp, 0.28);
  EXPECT_TRUE(m.speechplaying);
  m.roomchars[2].speaktime = 0;
  // The call that finds the speech over also makes the first step up, from 0.28 to 0.284.
  duckunderspeech(m);
  EXPECT_FALSE(m.speechplaying);
  EXPECT_NEAR(m.musicdamp, 0.284, 1e-9);
  // Coming back takes 0.72 / 0.004 = 180 steps, and one has been made. The sum may miss 1 by a
  // rounding error, so the next call must land on it exactly.
  for (int tick = 0; tick < 179; ++tick) duckunderspeech(m);
  EXPECT_NEAR(m.musicdamp, 1.0, 1e-9);
  EXPECT_LE(m.musicdamp, 1.0);
  duckunderspeech(m);
  EXPECT_DOUBLE_EQ(m.musicdamp, 1.0);

  m.duckmusic = false;
  m.speechplaying = true;
  m.offspeechtime = 5;
  duckunderspeech(m);
  EXPECT_DOUBLE_EQ(m.musicdamp, 1.0) << "a game without ducking keeps its music";
}

}  // namespace
}  // namespace quillo
