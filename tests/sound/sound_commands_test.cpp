// The sound commands as scripts run them, heard through the mixer rendered
// offline.

#include "engine/sound/sound_commands.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/sound/sound_fixture.hpp"

namespace quillo {
namespace {

constexpr size_t kSecond = 44100;

// A rig whose sfx.dat holds a short beep, a hum that is looped and a long
// tone, each 441 Hz at half the full scale.
struct CommandRig : SoundRig {
  CommandRig() {
    // Each name gets the next entry of the sound list. The archive written below must use the same
    // names with ".wav" for the sounds to be found.
    for (const char* name : {"beep", "hum", "tone", "steps"}) list(name, "wav");
    list("gone", "wav");  // listed, but not in the archive
    write_sfx({{"beep.wav", wav(sine(441, 0.1))},
               {"hum.wav", wav(sine(441, 0.1))},
               {"tone.wav", wav(sine(441, 2.0))},
               {"steps.wav", wav(sine(441, 0.2, 22050))}});
  }

  // Plays the mixer on by to_ms and returns the peak from from_ms to the end. Each call continues
  // where the last one stopped, so a call whose result is dropped just lets time pass.
  float level(size_t from_ms, size_t to_ms) {
    const auto out = device.render(kSecond * to_ms / 1000);
    return peak(out, kSecond * from_ms / 1000, kSecond * to_ms / 1000);
  }

  bool logged(const std::string& text) const {
    return std::ranges::any_of(m->konsole.liste, [&](const std::string& line) { return line.find(text) != std::string::npos; });
  }
};

TEST(SoundCommands, PlaysoundTakesTheNextSlotOrRestartsItsOwn) {
  CommandRig rig;
  Mainvars& m = *rig.m;
  rig.run("playsound (beep)");
  rig.run("playsound (hum)");
  EXPECT_EQ(m.soundnames[1], "beep");
  EXPECT_EQ(m.soundnames[2], "hum");
  // The counter names the slot that the next new sound will take.
  EXPECT_EQ(m.soundslot, 3);
  // Two equal sines started together add up: 0.5 + 0.5 = 1.
  EXPECT_NEAR(rig.level(0, 50), 1.0f, 0.02f) << "both play";
  // The earlier call already used 50 ms, so this one listens from 150 to 250 ms, past the end of
  // both 0.1 s sounds.
  EXPECT_EQ(rig.level(100, 200), 0.0f) << "both have ended";
  const AudioHandle beep = m.soundstreams[1];
  rig.run("playsound (BEEP)");
  EXPECT_EQ(m.soundstreams[1], beep) << "the same slot, not a new one";
  EXPECT_EQ(m.soundslot, 3);
  EXPECT_NEAR(rig.level(0, 50), 0.5f, 0.01f) << "the beep alone again";
}

TEST(SoundCommands, ASoundThatCannotBeHadPlaysNothingNotEvenTheSlotsOldOne) {
  const struct {
    const char* name;
    const char* logged;
  } cases[] = {{"gone", "gone.wav"}, {"nosuch", "nosuch"}};
  for (const auto& c : cases) {
    CommandRig rig;
    Mainvars& m = *rig.m;
    rig.run("playsound (beep)");
    // Lets the beep run out, so that a sound heard later could only come from a restart.
    rig.level(0, 200);
    m.soundslot = 1;  // the next sound would take the beep's slot
    rig.run(std::string("playsound (") + c.name + ")");
    EXPECT_EQ(rig.level(0, 100), 0.0f) << c.name;
    // The failure comes before the slot is touched, so its name and the counter stay as they were.
    EXPECT_EQ(m.soundnames[1], "beep") << c.name;
    EXPECT_EQ(m.soundslot, 1) << c.name;
    EXPECT_TRUE(rig.logged(c.logged)) << c.name;
  }
}

// An empty field means 100, sums are worked out, and the result is kept within 0 and 100 before it
// is scaled: 50 at a soundvolume of 80 gives 0.4.
TEST(SoundCommands, VolumeOfASoundIsItsOwnScaledBySoundvolume) {
  const struct {
    const char* volume;
    int soundvolume;
    float expected;
  } cases[] = {{"", 100, 1.0f}, {"", 80, 0.8f}, {"50", 80, 0.4f},  {"25+25", 100, 0.5f},
               {"150", 100, 1.0f}, {"-5", 100, 0.0f}};
  for (const auto& c : cases) {
    CommandRig rig;
    Mainvars& m = *rig.m;
    m.soundvolume = c.soundvolume;
    rig.run(std::string("playsound (tone; ") + c.volume + ")");
    EXPECT_FLOAT_EQ(rig.mixer.volume(m.soundstreams[1]).value(), c.expected) << c.volume;
    EXPECT_NEAR(rig.level(0, 50), 0.5f * c.expected, 0.01f) << c.volume;
  }
}

TEST(SoundCommands, LoopsLoopChangeTheirVolumeAndStop) {
  CommandRig rig;
  Mainvars& m = *rig.m;
  rig.run("loopsound (hum; 80)");
  EXPECT_EQ(m.loopnames[2], "hum") << "the first loop takes slot 2";
  EXPECT_EQ(m.loopvolumes[2], 80);
  EXPECT_NEAR(rig.level(300, 500), 0.4f, 0.01f) << "still sounding long after its 0.1 s";

  rig.run("loopsound (hum; 40)");
  EXPECT_EQ(m.loopslot, 2) << "a playing loop takes no new slot";
  // The slot keeps the loop's own volume apart from soundvolume, so a new soundvolume can be
  // applied to loops already playing: 40 percent of 50 percent is 0.2.
  EXPECT_FLOAT_EQ(rig.mixer.volume(m.loopstreams[2]).value(), 0.4f);
  rig.run("soundvolume (50)");
  EXPECT_EQ(m.soundvolume, 50);
  EXPECT_FLOAT_EQ(rig.mixer.volume(m.loopstreams[2]).value(), 0.2f);
  rig.run("loopsound (hum; 80)");
  EXPECT_FLOAT_EQ(rig.mixer.volume(m.loopstreams[2]).value(), 0.4f);
  // The loop is at 80 percent of 50 percent, so the half-scale hum peaks at 0.5 * 0.4 = 0.2.
  EXPECT_NEAR(rig.level(0, 200), 0.2f, 0.01f);

  rig.run("soundvolume (101)");
  rig.run("speechvolume (-1)");
  rig.run("speechvolume (70)");
  EXPECT_EQ(m.soundvolume, 50) << "a volume outside 0..100 is ignored";
  EXPECT_EQ(m.speechvolume, 70);

  rig.run("loopstop (HUM)");
  EXPECT_EQ(m.loopnames[2], "");
  rig.level(0, 100);  // what the decoder held
  EXPECT_EQ(rig.level(0, 300), 0.0f);
}

TEST(SoundCommands, StopsoundStopsEverySlotOfTheSound) {
  CommandRig rig;
  Mainvars& m = *rig.m;
  rig.run("playsound (tone)");
  // Only the name is planted here, so the slot has no stream. The search has to cope with that and
  // still stop the tone in slot 1.
  m.soundnames[5] = "tone";  // a second slot with the same name
  rig.run("stopsound (tone)");
  rig.level(0, 100);
  EXPECT_EQ(rig.level(0, 300), 0.0f);
  EXPECT_FALSE(rig.mixer.is_active(m.sounddecoders[1]));
}

TEST(SoundCommands, NothingStartsOrStopsWhileACutsceneIsSkipped) {
  CommandRig rig;
  Mainvars& m = *rig.m;
  rig.run("playsound (tone)");
  m.cutmode.incutscene = m.cutmode.jumpover = true;
  rig.run("stopsound (tone)");
  rig.run("playsound (beep)");
  rig.run("loopsound (hum)");
  // An empty name shows that no slot was taken, so nothing waits to start after the skip.
  EXPECT_EQ(m.soundnames[2], "");
  EXPECT_EQ(m.loopnames[2], "");
  EXPECT_NEAR(rig.level(0, 300), 0.5f, 0.01f) << "the tone plays on";
}

// Presets: 1 "hall" an echo, 2 "crunch" a distortion, 3 "plain" of no kind.
void addpresets(Mainvars& m) {
  // Spelled with a capital although the tests ask for "hall" and "HALL", since preset names are
  // matched without regard to case.
  m.dsps[1].name = "Hall";
  m.dsps[1].typ = 2;
  m.dsps[1].werte[10] = 50;  // the echo's delay
  m.dsps[2].name = "crunch";
  m.dsps[2].typ = 4;
  m.dsps[3].name = "plain";
}

// An empty or unknown field falls back to the default preset in currentdsp, "off" gives no effect
// even when a default is set, and a known name wins over the default. "plain" is found but has no
// kind, so no effect is made.
TEST(SoundCommands, TheEffectFieldChoosesAPreset) {
  const struct {
    int currentdsp;
    const char* field;
    bool echo;
  } cases[] = {{0, "", false}, {1, "", true}, {0, "hall", true}, {1, "off", false}, {1, "nosuch", true}, {0, "plain", false}};
  for (const auto& c : cases) {
    CommandRig rig;
    Mainvars& m = *rig.m;
    addpresets(m);
    m.currentdsp = c.currentdsp;
    rig.run(std::string("playsound (beep; 100; ") + c.field + ")");
    EchoParams echo;
    // The mixer returns true only if the handle has an echo, and then fills in its parameters.
    EXPECT_EQ(rig.mixer.effect_parameters(m.soundfx[1], echo), c.echo) << c.field;
    if (c.echo) {
      EXPECT_FLOAT_EQ(echo.fDelay, 50) << c.field;
    }
  }
}

TEST(SoundCommands, SetwalksoundMakesTheWalkingSoundAtTheGamesSpeedAndVolume) {
  CommandRig rig;
  Mainvars& m = *rig.m;
  addpresets(m);
  m.currentdsp = 1;
  m.soundvolume = 60;
  rig.services.timer.setspeed(75);
  Rroomchar& hero = m.roomchars[2];
  hero.instance = "hero";
  hero.iswalking = true;
  m.focuschar = "hero";
  // "Self" stands for the character named in focuschar.
  rig.run("setwalksound (Self; Steps)");
  EXPECT_EQ(hero.walksound_name, "steps");
  EXPECT_TRUE(hero.walksound_on);
  EXPECT_FALSE(hero.iswalking);
  // The file's own rate is kept beside the one in use. Speed 50 is normal, so speed 75 plays 22050
  // at 22050 * 75 / 50 = 33075.
  EXPECT_EQ(hero.walksound_freq, 22050.0f);
  EXPECT_EQ(rig.mixer.rate(hero.walksound), 33075.0f);
  EXPECT_FLOAT_EQ(rig.mixer.volume(hero.walksound).value(), 0.6f);
  EchoParams echo;
  EXPECT_TRUE(rig.mixer.effect_parameters(hero.walksound_dsp, echo));

  rig.run("setwalksound (none; steps)");
  rig.run("setwalksound (hero; nosuch)");
  // Asking for a sound that is not listed leaves the hero without a walking sound, not with the
  // old one.
  EXPECT_FALSE(hero.walksound_on);
  EXPECT_TRUE(rig.logged("nosuch"));
}

TEST(SoundCommands, SetdspSetsTheDefaultAndGivesWalkingSoundsOnlyTheFirstThreeKinds) {
  CommandRig rig;
  Mainvars& m = *rig.m;
  addpresets(m);
  Rroomchar& hero = m.roomchars[2];
  hero.instance = "hero";
  rig.run("setwalksound (hero; steps)");
  ASSERT_TRUE(hero.walksound_on);
  EchoParams echo;

  rig.run("setdsp (HALL)");
  EXPECT_EQ(m.currentdsp, 1);
  EXPECT_TRUE(rig.mixer.effect_parameters(hero.walksound_dsp, echo));
  const AudioHandle fx = hero.walksound_dsp;
  rig.run("setdsp (off)");
  EXPECT_EQ(m.currentdsp, 0);
  // "off" clears only the default for later sounds. A preset of a kind not meant for walking
  // sounds, as below, removes the effect they have.
  EXPECT_EQ(hero.walksound_dsp, fx) << "the walking sounds keep their effects";
  rig.run("setdsp (crunch)");
  EXPECT_EQ(m.currentdsp, 2);
  EXPECT_EQ(hero.walksound_dsp, 0u) << "a distortion is not for walking sounds";
  rig.run("setdsp (nosuch)");
  // An unknown name leaves the default as it was.
  EXPECT_EQ(m.currentdsp, 2);
  rig.run("setdsp (plain)");
  EXPECT_EQ(hero.walksound_dsp, 0u);
}

TEST(SoundCommands, ExtractsoundExtractsTheFirstFieldAndTheThirdOnToTheFirstEmpty) {
  CommandRig rig;
  // "steps" comes after the unlisted name and is still extracted, so one bad name does not end the
  // list. The empty field does, so "gone" is not reached.
  rig.run("extractsound (beep; hum; tone; nosuch; steps;; gone)");
  const auto there = [&](const char* file) { return std::filesystem::exists(rig.temp.path() / file); };
  EXPECT_TRUE(there("beep.wav"));
  EXPECT_FALSE(there("hum.wav")) << "field 2 is not read";
  EXPECT_TRUE(there("tone.wav"));
  EXPECT_TRUE(there("steps.wav"));
  EXPECT_TRUE(rig.logged("nosuch")) << "an unlisted name is skipped";
}

}  // namespace
}  // namespace quillo
