// Lines said aloud: how long their texts stay, which stream waits for them,
// and their voices heard through the mixer rendered offline.

#include "engine/sound/speech.hpp"

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "tests/sound/sound_fixture.hpp"
#include "tests/support/console_lines.hpp"

namespace quillo {
namespace {

// Frames in one second of rendered output.
constexpr size_t kSecond = 44100;
// 20 characters: without a voice, 2 x 10 + 3 x 20 + 50 = 130 ticks.
constexpr const char* twenty = "twenty characters ok";

// A hero and an owl in slots 1 and 2, font 1 fading in and out over 10
// ticks; sfx.dat holds a voice of 3.2 s and a chirp of 0.1 s; "gone" is
// listed but missing from sfx.dat.
struct SpeechRig : SoundRig {
  SpeechRig() {
    list("hoot", "wav");
    list("chirp", "wav");
    list("gone", "wav");
    write_sfx({{"hoot.wav", wav(sine(441, 3.2))}, {"chirp.wav", wav(sine(441, 0.1))}});
    Mainvars& v = *m;
    v.characters[1].name = "hero";
    v.characters[2].name = "owl";
    v.characters[2].defaultfont = 2;
    const char* names[] = {"hero", "owl"};
    // sourcenum ties each room character to the definition of the same number, which is how the
    // owl in slot 2 comes by font 2.
    for (int n = 1; n <= 2; ++n) {
      v.roomchars[n].instance = names[n - 1];
      v.roomchars[n].sourcenum = n;
    }
    v.gamefonts[1].fading = 10;
    v.gamefonts[2].fading = 10;
    v.textspeed = 3;
    v.cellsize = 20;
    v.finecellsize = 10;
  }

  Rroomchar& hero() { return m->roomchars[1]; }
  Rroomchar& owl() { return m->roomchars[2]; }

  // Gives the peak between two moments, counted from now. It renders everything up to to_ms, so
  // the mixer moves on by that much and the next call starts where this one ended: level(0, 50)
  // followed by level(200, 300) listens at 250 to 350 ms.
  float level(size_t from_ms, size_t to_ms) {
    const auto out = device.render(kSecond * to_ms / 1000);
    return peak(out, kSecond * from_ms / 1000, kSecond * to_ms / 1000);
  }
};

TEST(Speech, TheTextStaysTheVoicesLengthOrAsLongAsItsCharactersAsk) {
  // With a voice the time is its length in ticks, both fades and 15 more: 3.2 s is 160 ticks, so
  // 160 + 20 + 15 = 195. Without one it is fades, textspeed times characters and 50. The last two
  // rows go below zero before they are raised to 1: 20 - 200 + 50 = -130 and 160 - 200 + 15 = -25.
  const struct {
    const char* statement;
    int textspeed;
    int fading;
    int32_t time;
    bool voiced;
  } cases[] = {
      {"speech (hero; Hoo; hoot)", 3, 10, 160 + 20 + 15, true},
      {"speech (hero; Hoo; HOOT; ; dontwait)", 3, 10, 195, true},
      {"speech (hero; twenty characters ok)", 3, 10, 20 + 60 + 50, false},
      {"speech (hero; twenty characters ok; dontwait)", 3, 10, 130, false},
      {"speech (hero; twenty characters ok; nosuch)", 3, 10, 130, false},
      // Listed, but not in sfx.dat.
      {"speech (hero; twenty characters ok; gone)", 3, 10, 130, false},
      // Times that would not be positive are 1 tick.
      {"speech (hero; twenty characters ok)", -10, 10, 1, false},
      {"speech (hero; Hoo; hoot)", 3, -100, 1, true},
  };
  for (const auto& c : cases) {
    SpeechRig rig;
    Mainvars& m = *rig.m;
    m.textspeed = c.textspeed;
    m.gamefonts[1].fading = c.fading;
    // Inside a cutscene the wait lands in cutwait, where the last check looks for it.
    m.cutmode.incutscene = true;
    rig.run(c.statement);
    EXPECT_EQ(rig.hero().speaktime, c.time) << c.statement;
    EXPECT_EQ(rig.hero().speakfont, 1) << c.statement;
    EXPECT_EQ(rig.hero().fadetime, 0) << c.statement;
    EXPECT_EQ(m.speechplaying, c.voiced) << c.statement;
    // A lastspeech of 0 means that no voice was started. The ring counter starts at 0, so the
    // first voice takes slot 1.
    EXPECT_EQ(rig.hero().lastspeech, c.voiced ? 1 : 0) << c.statement;
    EXPECT_EQ(m.speechslot, c.voiced ? 1 : 0) << c.statement;
    const bool waits = std::string(c.statement).find("dontwait") == std::string::npos;
    EXPECT_EQ(m.cutwait, waits ? c.time : 0) << c.statement;
  }
}

TEST(Speech, TheLineIsTheCharactersOwnInItsFont) {
  SpeechRig rig;
  Mainvars& m = *rig.m;
  // A name in square brackets is replaced by the value of the game variable so called, here 3,
  // before the text is stored.
  m.gameints[1].name = "coins";
  m.gameints[1].wert = 3;
  rig.run("speech (Owl; I count [coins] coins.)");
  EXPECT_EQ(rig.owl().speaktext, "I count 3 coins.");
  EXPECT_EQ(rig.owl().speakfont, 2) << "the definition's font";
  rig.owl().usefont = 5;
  // "self" stands for the character in focus.
  m.focuschar = "owl";
  rig.run("speech (self; Again.)");
  EXPECT_EQ(rig.owl().speakfont, 5) << "a font set for the character comes first";
  EXPECT_EQ(rig.owl().speaktext, "Again.");

  // The first two name nobody in the room and the third is no spoken line, so the hero must stay
  // silent. The third still does its own work, which the check after the loop confirms.
  for (const char* statement : {"speech (none; Nobody)", "speech (stranger; Who?)", "speechvolume (50)"}) {
    rig.run(statement);
    EXPECT_EQ(rig.hero().speaktime, 0) << statement;
    EXPECT_EQ(rig.hero().speaktext, "") << statement;
  }
  EXPECT_EQ(m.speechvolume, 50);

  m.cutmode.incutscene = true;
  m.cutmode.jumpover = true;
  rig.run("speech (hero; Skipped; hoot)");
  EXPECT_EQ(rig.hero().speaktime, 0) << "nothing while a cutscene is skipped";
  // The voice is not loaded either, or the ring would have moved to slot 1.
  EXPECT_EQ(m.speechslot, 0);
}

// The counters of the streams: the cutscene's, the main script's, loop 1's,
// loop 2's and function 3's.
using Waits = std::array<int32_t, 5>;
Waits waits(const Mainvars& m) { return {m.cutwait, m.mainwait, m.loop1wait, m.loop2wait, m.functions[3].warten}; }

TEST(Speech, TheStreamTheLineCameFromWaitsForItsText) {
  // The function row sets inmain as well: when both hold, the function waits and the main script
  // does not. An event block has no counter, so nothing waits there.
  const struct {
    const char* context;
    std::function<void(Mainvars&)> enter;
    Waits waiting;
  } contexts[] = {
      {"event block", [](Mainvars&) {}, {0, 0, 0, 0, 0}},
      {"cutscene", [](Mainvars& m) { m.cutmode.incutscene = true; }, {130, 0, 0, 0, 0}},
      {"dialogue", [](Mainvars& m) { m.textmode.intextscene = true; }, {130, 0, 0, 0, 0}},
      {"main script", [](Mainvars& m) { m.inmain = true; }, {0, 130, 0, 0, 0}},
      {"loop 1", [](Mainvars& m) { m.inloop1 = true; }, {0, 0, 130, 0, 0}},
      {"loop 2", [](Mainvars& m) { m.inloop2 = true; }, {0, 0, 0, 130, 0}},
      {"function", [](Mainvars& m) { m.infunction = true, m.functionslot = 3, m.inmain = true; }, {0, 0, 0, 0, 130}},
  };
  // "dontwait" counts in whichever optional place it stands, even after empty ones.
  const struct {
    std::string statement;
    bool waits;
  } statements[] = {
      {"speech (hero; " + std::string(twenty) + ")", true},
      {"speech (hero; " + std::string(twenty) + "; dontwait)", false},
      {"speech (hero; " + std::string(twenty) + "; ; dontwait)", false},
      {"speech (hero; " + std::string(twenty) + "; ; ; dontwait)", false},
      {"offspeech (1; 1; " + std::string(twenty) + ")", true},
      {"offspeech (1; 1; " + std::string(twenty) + "; dontwait)", false},
      {"offspeech (1; 1; " + std::string(twenty) + "; ; dontwait)", false},
  };
  // One rig serves all 49 pairs of context and statement, so flags and counters are cleared before
  // each pair. Otherwise a wait of 130 left by one line would show up in the result of the next.
  SpeechRig rig;
  Mainvars& m = *rig.m;
  for (const auto& context : contexts) {
    for (const auto& s : statements) {
      m.cutmode.incutscene = m.textmode.intextscene = m.inmain = m.inloop1 = m.inloop2 = m.infunction = false;
      m.cutwait = m.mainwait = m.loop1wait = m.loop2wait = m.functions[3].warten = 0;
      context.enter(m);
      rig.run(s.statement);
      EXPECT_EQ(waits(m), s.waits ? context.waiting : Waits{}) << context.context << ": " << s.statement;
    }
  }
}

TEST(Speech, TheVoicePlaysAtTheSpeechVolumeWithItsEffect) {
  SpeechRig rig;
  Mainvars& m = *rig.m;
  // The preset's name is written differently from the "CAVE" asked for below: names match whatever
  // their case.
  m.dsps[2].name = "Cave";
  m.dsps[2].typ = 2;  // echo
  m.currentdsp = 2;
  m.speechvolume = 60;
  rig.run("speech (hero; Hoo; hoot; off)");
  // The volume is a percentage, so 60 becomes 0.6. The level of 0.3 checked below is that times
  // the sine's peak of 0.5.
  EXPECT_EQ(rig.mixer.volume(m.speechstreams[1]), 0.6f);
  EXPECT_EQ(m.speechfx[1], 0u) << "no effect";
  EXPECT_NEAR(rig.level(0, 100), 0.3f, 0.01f) << "the voice sounds";
  // Here the fourth place holds "dontwait", which is not taken for the name of an effect, so the
  // current one applies.
  rig.run("speech (owl; Hoo; hoot; dontwait)");
  EXPECT_NE(m.speechfx[2], 0u) << "the current effect";
  rig.run("speech (owl; Hoo; hoot; CAVE)");
  EXPECT_NE(m.speechfx[3], 0u) << "the effect named";
}

TEST(Speech, ANewVoiceOfTheSameSpeakerCutsItsLastOneOff) {
  SpeechRig rig;
  Mainvars& m = *rig.m;
  rig.run("speech (hero; Hoo; hoot)");
  rig.run("speech (owl; Hoo; hoot)");
  // Lets both voices sound for a moment before the hero speaks again.
  rig.level(0, 100);
  rig.run("speech (hero; Chirp; chirp)");
  EXPECT_EQ(rig.hero().lastspeech, 3);
  // The decoders are asked, not the streams, because a stream stays active through its silent tail
  // after its decoder has stopped. The three lines took slots 1, 2 and 3 in order.
  EXPECT_FALSE(rig.mixer.is_active(m.speechdecoders[1])) << "the hero's first voice stopped";
  EXPECT_TRUE(rig.mixer.is_active(m.speechdecoders[2])) << "the owl's goes on";
  EXPECT_TRUE(rig.mixer.is_active(m.speechdecoders[3]));
}

// A voice that cannot be had plays nothing: not the voice of the slot it
// would have taken, nor the one played last.
TEST(Speech, AMissingVoicePlaysNothingAndTheLineIsTimedWithoutOne) {
  SpeechRig rig;
  Mainvars& m = *rig.m;
  rig.run("speech (hero; Chirp; chirp)");
  EXPECT_GT(rig.level(0, 50), 0.4f);
  // The earlier call rendered 50 ms, so this one listens from 250 ms on, well past the chirp's 100
  // ms.
  EXPECT_EQ(rig.level(200, 300), 0.0f) << "the chirp has ended";
  rig.run(std::string("speech (owl; ") + twenty + "; gone)");
  EXPECT_EQ(rig.owl().speaktime, 130);
  EXPECT_EQ(rig.owl().lastspeech, 0);
  EXPECT_EQ(m.speechslot, 1) << "the ring did not move";
  EXPECT_EQ(rig.level(0, 200), 0.0f) << "silence, not the chirp again";
  // The failure is reported in the console under the file's name.
  EXPECT_TRUE(consolehas(m, "gone.wav"));
}

TEST(Speech, OffspeechPlacesTheNarratorByCellsOfTheRoomShown) {
  SpeechRig rig;
  Mainvars& m = *rig.m;
  m.textfont = 2;
  // Column 3 and row 2 become 3 x 20 = 60 and 2 x 20 = 40.
  m.currentroom = -1;  // no room yet: the plain cell size of 20
  rig.run("offspeech (3; 2; Once upon a time)");
  EXPECT_EQ(m.offspeechx, 60);
  EXPECT_EQ(m.offspeechy, 40);
  EXPECT_EQ(m.offspeechtext, "Once upon a time");
  EXPECT_EQ(m.offspeechfont, 2);
  EXPECT_EQ(m.offspeechtime, 20 + 3 * 16 + 50);
  EXPECT_FALSE(m.offspeechvoiced);
  // A signed number counts from the last position, an unsigned one from the origin: 60 + 20 = 80
  // and 40 - 20 = 20.
  rig.run("offspeech (+1; -1; Later)");
  EXPECT_EQ(m.offspeechx, 80) << "one cell right of the last text";
  EXPECT_EQ(m.offspeechy, 20);

  m.rooms[1].name = "cave";
  // With the fine cells one step is 10, so x goes from 80 to 90, while +0 keeps y.
  m.rooms[1].doppelwalkmap = true;  // fine cells of 10
  m.currentroom = 1;
  rig.run("offspeech (+1; +0; Hoo; hoot)");
  EXPECT_EQ(m.offspeechx, 90);
  EXPECT_EQ(m.offspeechy, 20);
  EXPECT_TRUE(m.offspeechvoiced);
  EXPECT_EQ(m.offspeechslot, 1);
  EXPECT_EQ(m.offspeechtime, 195);
  EXPECT_EQ(m.offspeechfade, 0);
}

TEST(Speech, SkippingALineSilencesEveryoneAndEndsTheCutscenesWait) {
  SpeechRig rig;
  Mainvars& m = *rig.m;
  m.cutmode.incutscene = true;
  rig.run("speech (hero; Hoo; hoot)");
  // The narrator does not wait, so the hero's line is what holds the cutscene until the skip
  // clears cutwait.
  rig.run("offspeech (1; 1; Hoo; hoot; dontwait)");
  // Two equal sines of peak 0.5 started together add up to nearly 1, so the narrator's voice has
  // not cut off the hero's.
  EXPECT_GT(rig.level(0, 100), 0.9f) << "two voices";
  // The current room is still -1, so the door stands in a room that is not shown. Skipping must
  // nevertheless put it at its target at once.
  m.rooms[4].name = "hall";
  Rroomobj& door = *m.rooms[4].objekt.edit(1);
  door.instance = "door";
  door.sollpos = {50, 60};
  skipline(m, rig.mixer);
  EXPECT_EQ(rig.hero().speaktime, 0);
  EXPECT_EQ(m.offspeechtime, 0);
  EXPECT_EQ(m.cutwait, 0);
  EXPECT_EQ(door.position, (TPoint2{50, 60}));
  EXPECT_EQ(rig.level(0, 200), 0.0f);
}

}  // namespace
}  // namespace quillo
