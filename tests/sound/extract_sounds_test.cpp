/*
 * Checks that extractsounds copies the sounds named in a record's exlist from sfx.dat into the
 * temporary folder. The first test gives a cutscene, a room, a room object and a room character
 * the same names and picks one by kind and index, so each valid case must leave the same files.
 * The second pairs a missing member with a present one.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/sound/sound_loading.hpp"
#include "tests/sound/sound_fixture.hpp"

namespace quillo {
namespace {

// The files in the temporary game folder, sorted.
std::vector<std::string> files(const TempFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    names.push_back(entry.path().filename().string());
  // A directory is iterated in no fixed order, so the names are sorted before they are compared
  // with a fixed list.
  std::ranges::sort(names);
  return names;
}

TEST(ExtractSounds, EachListedSoundOnceIntoTheTemporaryFolder) {
  const TStringList sounds = {"rain", "door", "rain", "ghost", "Thunder"};
  const struct {
    SoundList kind;
    int index, object;
    bool found;
  } cases[] = {
      {SoundList::cutscene, 4, 0, true},    {SoundList::room, 2, 0, true},
      {SoundList::roomobject, 2, 3, true},  {SoundList::roomchar, 5, 0, true},
      {SoundList::roomobject, 2, 201, false}, {SoundList::room, 1001, 0, false},
      {SoundList::roomchar, 0, 0, false},
  };
  for (const auto& c : cases) {
    SoundRig rig;
    Mainvars& m = *rig.m;
    rig.list("rain", "OGG");
    rig.list("door", "wav");
    rig.list("Thunder", "wav");
    rig.write_sfx({{"RAIN.ogg", "r"}, {"door.wav", "d"}, {"thunder.WAV", "t"}}, "pw");
    m.cutscenes[4].exlist = sounds;
    m.rooms[2].exlist = sounds;
    m.rooms[2].objekt.write(3).exlist = sounds;
    m.roomchars[5].exlist = sounds;
    m.extractedsounds = {"DOOR"};  // already extracted: not asked for again

    extractsounds(m, rig.archives, rig.sound.cp, c.kind, c.index, c.object);
    if (c.found) {
      // "rain" is listed twice but written once, "door" matches the "DOOR" noted above, and
      // "ghost" is not in the sound list. The files get lower-case names whatever the list or
      // archive uses.
      EXPECT_EQ(files(rig.temp), (std::vector<std::string>{"rain.ogg", "thunder.wav"})) << static_cast<int>(c.kind);
      // The notes keep the spelling of exlist, so "Thunder" stays capitalised here though its file
      // is thunder.wav.
      EXPECT_EQ(m.extractedsounds, (TStringList{"DOOR", "rain", "Thunder"})) << static_cast<int>(c.kind);
    } else {
      EXPECT_TRUE(files(rig.temp).empty()) << static_cast<int>(c.kind) << c.index;
      EXPECT_EQ(m.extractedsounds, TStringList{"DOOR"}) << static_cast<int>(c.kind);
    }
  }
}

TEST(ExtractSounds, MemberMissingFromTheArchiveIsSkippedQuietly) {
  SoundRig rig;
  Mainvars& m = *rig.m;
  rig.list("rain", "ogg");
  rig.list("wind", "ogg");
  rig.write_sfx({{"rain.ogg", "r"}});
  m.rooms[1].exlist = {"wind", "rain"};
  extractsounds(m, rig.archives, rig.sound.cp, SoundList::room, 1);
  EXPECT_EQ(files(rig.temp), std::vector<std::string>{"rain.ogg"});
  EXPECT_TRUE(m.konsole.liste.empty());
}

}  // namespace
}  // namespace quillo
