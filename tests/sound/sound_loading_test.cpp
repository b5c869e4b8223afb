/*
 * Checks loadsound, which finds a name in the sound list, extracts its file from sfx.dat if needed
 * and opens it in a slot of one of three rings. The channel number chooses the ring, and each ring
 * has its own counter. The tests follow the counters through their wrap-around, compare handles
 * before and after a load, and look at the temporary folder and the console list for failures. A
 * return value of 0 means that no sound was loaded; otherwise it is the slot.
 */
#include "engine/sound/sound_loading.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/sound/sound_rings.hpp"
#include "tests/sound/sound_fixture.hpp"

namespace quillo {
namespace {

constexpr size_t kSecond = 44100;

// A rig whose sfx.dat holds "beep.wav", listed as "beep".
struct BeepRig : SoundRig {
  // The archive is written here with the given sound, so a test can choose another length or
  // sample rate.
  BeepRig(const Sound& beep = sine(441, 0.1)) {
    list("beep", "wav");
    write_sfx({{"beep.wav", wav(beep)}});
  }
};

// The effect ring uses the slot its counter names and then moves on; the voice and loop rings move
// on first and then use it. The rings hold 40, 20 and 10 slots counted from 1. Ten loops starting
// from counter 1 thus fill 2 to 10 and then 1.
TEST(LoadSound, EachRingTakesItsNextSlot) {
  const struct {
    int channel;
    int32_t start;  // the ring's counter before the first call
    int calls;
    int slot;       // of the last call
    int32_t after;  // the counter after it
  } cases[] = {
      {-1, 1, 1, 1, 2},   {-1, 40, 1, 40, 1},  // sound effects: the slot the counter names
      {5, 3, 1, 4, 4},    {0, 20, 1, 1, 1},    // voices: the next slot, whatever the channel
      {21, 1, 1, 2, 2},   {25, 1, 10, 1, 1},   // loops: the first goes to 2, the tenth to 1
  };
  for (const auto& c : cases) {
    BeepRig rig;
    Mainvars& m = *rig.m;
    // The same split by channel as the cases use: -1 for effects, 0 to 20 for voices, 21 and up
    // for loops.
    const RingKind kind = c.channel == -1 ? RingKind::sound : c.channel <= 20 ? RingKind::speech : RingKind::loop;
    // A reference, so that the counter set here is the one loadsound moves on.
    int32_t& counter = kind == RingKind::sound ? m.soundslot : kind == RingKind::speech ? m.speechslot : m.loopslot;
    counter = c.start;
    int slot = 0;
    for (int i = 0; i < c.calls; ++i) slot = loadsound(m, rig.sound, "beep", c.channel, 50);
    EXPECT_EQ(slot, c.slot) << c.channel;
    EXPECT_EQ(counter, c.after) << c.channel;
    SoundRing ring = soundring(m, kind);
    EXPECT_EQ(rig.mixer.info(ring.decoders[slot])->rate, 44100) << c.channel;
    EXPECT_EQ(rig.mixer.rate(ring.streams[slot]), 44100.0f) << c.channel;
    EXPECT_EQ(ring.freqs[slot], 44100.0f) << c.channel;
    if (kind == RingKind::loop) {
      EXPECT_EQ(m.loopnames[slot], "beep");
    }
  }
}

TEST(LoadSound, The41stSoundEffectReusesSlot1AndFreesItsChannels) {
  BeepRig rig;
  Mainvars& m = *rig.m;
  // Fills slots 1 to 40 and brings the counter back to 1.
  for (int i = 0; i < 40; ++i) loadsound(m, rig.sound, "beep", -1, 50);
  const AudioHandle oldstream = m.soundstreams[1], olddecoder = m.sounddecoders[1];
  m.soundnames[1] = "beep";
  m.soundfx[1] = rig.mixer.add_effect(oldstream, EffectKind::echo, 0);
  // Played as a loop, so it would still sound at the end if reuse of the slot did not free it.
  rig.mixer.play(oldstream, true);
  rig.device.render(1000);

  EXPECT_EQ(loadsound(m, rig.sound, "beep", -1, 50), 1);
  EXPECT_EQ(m.soundslot, 2);
  // No info for a handle means that the mixer no longer knows it. Both the stream and its decoder
  // must go.
  EXPECT_FALSE(rig.mixer.info(oldstream));
  EXPECT_FALSE(rig.mixer.info(olddecoder));
  EXPECT_NE(m.soundstreams[1], oldstream);
  EXPECT_TRUE(rig.mixer.info(m.soundstreams[1]));
  EXPECT_FALSE(rig.mixer.is_active(m.soundstreams[1]));  // loaded, not played
  EXPECT_EQ(m.soundfx[1], 0u);
  EXPECT_EQ(m.soundnames[1], "");
  EXPECT_EQ(peak(rig.device.render(1000), 0, 1000), 0.0f);  // slot 1's old sound was cut off
}

TEST(LoadSound, MissingOrUnsafeSoundLoadsNothing) {
  const struct {
    std::string name;
    std::string listed;  // the sound list's entry ("" = not listed)
  } cases[] = {
      {"ghost", ""},          // not in the sound list
      {"gone", "gone"},       // listed, not in sfx.dat
      {"../beep", "../beep"}, // names that would leave the folder
      {"sub/beep", "sub/beep"},
      {"", ""},
  };
  // One channel for each ring, and -2, which belongs to none.
  const int channels[] = {-1, 5, 21, -2};
  for (const auto& c : cases) {
    for (int channel : channels) {
      BeepRig rig;
      Mainvars& m = *rig.m;
      if (!c.listed.empty()) rig.list(c.listed, "wav");
      // A good sound is loaded first, so there is a used slot that a failed load could disturb.
      loadsound(m, rig.sound, "beep", channel, 50);
      const int32_t counters[] = {m.soundslot, m.speechslot, m.loopslot};
      // Copies, not references, so that they still hold the handles from before the failing call.
      const Table<uint32_t> streams[] = {m.soundstreams, m.speechstreams, m.loopstreams};
      EXPECT_EQ(loadsound(m, rig.sound, c.name, channel, 50), 0) << c.name << " " << channel;
      EXPECT_EQ(m.soundslot, counters[0]) << c.name;
      EXPECT_EQ(m.speechslot, counters[1]) << c.name;
      EXPECT_EQ(m.loopslot, counters[2]) << c.name;
      EXPECT_TRUE(std::ranges::equal(m.soundstreams, streams[0])) << c.name;
      EXPECT_TRUE(std::ranges::equal(m.speechstreams, streams[1])) << c.name;
      EXPECT_TRUE(std::ranges::equal(m.loopstreams, streams[2])) << c.name;
      // Nothing but the first sound reached the temporary folder.
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(rig.temp.path()), {}), 1) << c.name;
    }
  }
}

TEST(LoadSound, FileThatIsNoSoundLeavesItsSlotEmptyAndIsLogged) {
  SoundRig rig;
  Mainvars& m = *rig.m;
  rig.list("noise", "wav");
  rig.write_sfx({{"noise.wav", "no sound at all"}});
  m.loopslot = 4;
  EXPECT_EQ(loadsound(m, rig.sound, "noise", 21, 50), 0);
  // The file was found and extracted but could not be decoded, so the counter has already moved on
  // and slot 5 is used up. A sound that cannot be found leaves the counter alone.
  EXPECT_EQ(m.loopslot, 5);
  EXPECT_EQ(m.loopstreams[5], 0u);
  EXPECT_EQ(m.loopnames[5], "");  // a loop slot without channels is not found by name
  ASSERT_FALSE(m.konsole.liste.empty());
  EXPECT_NE(m.konsole.liste.back().find("noise.wav"), std::string::npos);
}

TEST(LoadSound, ExtractsOnceWithThePasswordIgnoringCase) {
  SoundRig rig;
  Mainvars& m = *rig.m;
  rig.list("beep", "WAV");
  rig.write_sfx({{"Beep.Wav", rig.wav(sine(441, 0.1)), true}}, "secret");
  // The sound list, the archive member and the request each spell the name differently, and the
  // file on disk is in lower case. The note in extractedsounds keeps the spelling of the request.
  EXPECT_EQ(loadsound(m, rig.sound, "BEEP", -1, 50), 1);
  EXPECT_TRUE(std::filesystem::exists(rig.temp.path() / "beep.wav"));
  EXPECT_EQ(m.extractedsounds, TStringList{"BEEP"});
  // Already on disk: not extracted again, even with the archive gone.
  std::filesystem::remove(rig.program.path() / "data" / "sfx.dat");
  // The second load matches "BEEP" in the notes without regard to case and opens the file on disk
  // again, in the next slot.
  EXPECT_EQ(loadsound(m, rig.sound, "beep", -1, 50), 2);
  EXPECT_EQ(m.extractedsounds, TStringList{"BEEP"});
}

TEST(LoadSound, ArchiveOrFolderThatFailsIsLogged) {
  const struct {
    bool archive;
    bool folder_is_file;
    std::string logged;
  } cases[] = {{false, false, "sfx.dat"}, {true, true, "blocked"}};
  for (const auto& c : cases) {
    SoundRig rig;
    rig.list("beep", "wav");
    if (c.archive) rig.write_sfx({{"beep.wav", rig.wav(sine(441, 0.1))}});
    // The temporary folder now names an ordinary file, so nothing can be written inside it.
    if (c.folder_is_file) rig.m->tempfolder = rig.temp.write("blocked", "a file").string();
    EXPECT_EQ(loadsound(*rig.m, rig.sound, "beep", -1, 50), 0) << c.logged;
    const TStringList& lines = rig.m->konsole.liste;
    EXPECT_TRUE(std::ranges::any_of(lines, [&](const std::string& line) { return line.find(c.logged) != std::string::npos; }))
        << c.logged;
    // The sound that could not be had is named too.
    ASSERT_FALSE(lines.empty());
    // The cause is logged first and the sound last, so the final line names the file.
    EXPECT_NE(lines.back().find("beep.wav"), std::string::npos) << lines.back();
  }
}

// The rate is the file's rate times speed / 50, with the speed limited to 125: 22050 * 125 / 50 =
// 55125, and 44100 at speed 25 gives 22050.
TEST(LoadSound, RateFollowsTheTimerSpeed) {
  const struct {
    int filerate;
    double speed;
    float rate;
  } cases[] = {
      {22050, 50, 22050}, {22050, 75, 33075}, {22050, 200, 55125},  // 200 counts as 125
      {22050, 10000, 55125}, {44100, 25, 22050},
  };
  for (const auto& c : cases) {
    BeepRig rig(sine(441, 0.1, c.filerate));
    Mainvars& m = *rig.m;
    ASSERT_EQ(loadsound(m, rig.sound, "beep", -1, c.speed), 1);
    // The table keeps the file's own rate, not the scaled one, so a later change of speed can
    // start from it.
    EXPECT_EQ(m.soundfreqs[1], static_cast<float>(c.filerate));
    EXPECT_EQ(rig.mixer.rate(m.soundstreams[1]), c.rate) << c.speed;
  }
}

}  // namespace
}  // namespace quillo
