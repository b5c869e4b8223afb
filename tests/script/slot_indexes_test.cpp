// The lookups of picture slots, media lists and extracted sounds go
// through indexes kept with their tables. Through every path that writes
// those tables (loads, frees, reused slots, keys written straight in, the
// loader's resets, a saved game loaded, a state assigned whole) each
// lookup must answer as the scan of the table it stands in for.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "common/text.hpp"
#include "engine/render/image_cache.hpp"
#include "engine/render/image_slots.hpp"
#include "engine/state/slot_lookups.hpp"
#include "engine/state/sound_files.hpp"
#include "platform/canvas/recording_canvas.hpp"
#include "tests/script/save_game_fixture.hpp"
#include "tests/script/save_rig.hpp"
#include "tests/support/pictures.hpp"

namespace quillo {
namespace {

// The scans, as the tables are documented to be searched.
int scanimage(const ScreenVars& v, const std::string& key) {
  // The search starts at slot 1 and the lowest match wins. Keys are compared exactly, so
  // "roo_hall" and "ROO_HALL" are two pictures, and an empty key finds the first slot without a
  // name.
  for (int slot = 1; slot <= v.gameimages.hi(); ++slot)
    if (v.gameimages[slot].name == key) return slot;
  return -1;
}

// An id of -1 alone makes a slot free, whatever name it still bears. The lowest such slot is the
// answer.
int scanfree(const ScreenVars& v) {
  for (int slot = 1; slot <= v.gameimages.hi(); ++slot)
    if (v.gameimages[slot].id == -1) return slot;
  return -1;
}

// Case is ignored in the search, but the answer keeps the spelling of the table. The empty name is
// turned away first, or it would match a row without a name and give just ".".
std::string scanimagefile(const AudioVars& v, const std::string& name) {
  if (name.empty()) return "-1";
  for (int k = 1; k <= v.imagemedia.name.hi(); ++k)
    if (equals_nocase(v.imagemedia.name[k], name)) return v.imagemedia.name[k] + "." + v.imagemedia.endung[k];
  return "-1";
}

// Unlike the picture search, this one is exact in case. It stops at the count or the end of the
// table, whichever comes first, and gives the extension in lower case: "hall" with "JPG" gives
// ".jpg".
std::optional<std::string> scansoundextension(const AudioVars& v, const std::string& name) {
  if (name.empty()) return std::nullopt;
  for (int k = 1; k <= std::min(v.soundmediacount, v.soundmedia.name.hi()); ++k)
    if (v.soundmedia.name[k] == name) return "." + lowercase(v.soundmedia.endung[k]);
  return std::nullopt;
}

bool scanheld(const NameList& list, const std::string& name) {
  for (const std::string& held : list)
    if (equals_nocase(held, name)) return true;
  return false;
}

// The keys and names hold pairs that differ only in case, some that are not there at every step,
// and the empty string, so hits, misses and ties are all asked after each step.
const std::string keys[] = {"roo_hall", "roo_door", "ROO_HALL", "cha1_hero", "ani_wave", "roo_lamp", "tas_bar", ""};
const std::string names[] = {"door", "Door", "DOOR", "hall", "Hall", "bell", "beep", "late", "none", ""};

// A game saved and loaded around the picture slots, with media lists in
// which names come back in other cases.
struct Play {
  // The services keep a pointer to this object's own canvas, so a Play must stay where it was
  // built and not be copied or moved.
  Play() {
    makegame(m, folder);
    play(m);
    host.services.graphics.canvas = &canvas;
    write_png(folder.path() / "pic.png", 4, 3, 0xFF203040);
  }

  // Every key loads the same small picture, so only the key and the slot tell pictures apart. The
  // state is a parameter because one step loads into a copy.
  int load(Mainvars& into, const std::string& key) {
    return loadimage(into, canvas, key, (folder.path() / "pic.png").string());
  }
  int load(const std::string& key) { return load(m, key); }

  void expectagree(const std::string& step) const {
    for (const std::string& key : keys) EXPECT_EQ(findimage(m, key), scanimage(m, key)) << step << ": " << key;
    EXPECT_EQ(freeimageslot(m), scanfree(m)) << step;
    for (const std::string& name : names) {
      EXPECT_EQ(findimagefile(m, name), scanimagefile(m, name)) << step << ": " << name;
      EXPECT_EQ(soundextension(m, name), scansoundextension(m, name)) << step << ": " << name;
      EXPECT_EQ(m.extractedsounds.holds(name), scanheld(m.extractedsounds, name)) << step << ": " << name;
    }
  }

  TempFolder folder;
  Mainvars m;
  SaveRig host;
  RecordingCanvas canvas;
};

// A plain function pointer, so the lambdas can capture nothing and whatever passes from step to
// step lies in Play.
struct Step {
  const char* what;
  void (*run)(Play&);
};

// The order matters: all steps work on one Play, and the slot numbers they expect follow from what
// the steps before them loaded and freed.
const Step steps[] = {
    {"game.001 fills the media lists",
     [](Play& p) {
       const char* const listed[][2] = {{"Door", "png"}, {"hall", "JPG"}, {"door", "bmp"},
                                        {"DOOR", "gif"}, {"bell", "wav"}, {"door", "ogg"}};
       // Pictures go to rows 2, 4 up to 12 with gaps between them, sounds to rows 4 to 9, so an
       // index that takes the position in the list for the row gives itself away.
       for (int k = 1; k <= 6; ++k) {
         p.m.imagemedia.name[2 * k] = listed[k - 1][0];
         p.m.imagemedia.endung[2 * k] = listed[k - 1][1];
         p.m.soundmedia.name[k + 3] = listed[k - 1][0];
         p.m.soundmedia.endung[k + 3] = listed[k - 1][1];
       }
       p.m.soundmediacount = 8;  // the last "door" lies past the count
       // Row 2, "Door", is the first of several that match when case is ignored. The sound search
       // passes "Door" in row 4 and takes the exact "door" in row 6.
       EXPECT_EQ(findimagefile(p.m, "DOOR"), "Door.png");
       EXPECT_EQ(soundextension(p.m, "door"), ".bmp");
     }},
    {"the restart point frees every slot",
     [](Play& p) {
       // Only the id is written, past freeimage, so the free slot index has to notice a plain
       // write to the table while the names stay as they are.
       for (int slot = 1; slot <= p.m.gameimages.hi(); ++slot) p.m.gameimages[slot].id = -1;
     }},
    {"the start values clear names and extracted sounds",
     [](Play& p) {
       // Here the names are cleared through the table's iterators, another way of writing that the
       // index must follow.
       for (Rimg& image : p.m.gameimages) image.name.clear();
       p.m.extractedsounds.clear();
     }},
    {"pictures load into the lowest free slots",
     [](Play& p) {
       EXPECT_EQ(p.load("roo_hall"), 1);
       EXPECT_EQ(p.load("roo_door"), 2);
       EXPECT_EQ(p.load("cha1_hero"), 3);
       EXPECT_EQ(p.load("ROO_HALL"), 4);
     }},
    {"sounds join a batch once each",
     [](Play& p) {
       NameList batch;
       // Six names give three members, in the order first asked for: "Door" and the second "door"
       // add nothing new, and "none" has no row in the sound list.
       addsoundmembers(p.m, {"door", "Door", "bell", "door", "none", "hall"}, batch);
       EXPECT_EQ(batch, (TStringList{"door.bmp", "bell.wav", "hall.jpg"}));
       for (const std::string member : {"DOOR.BMP", "door.bmp", "Bell.Wav", "door.png", ""})
         EXPECT_EQ(batch.holds(member), scanheld(batch, member)) << member;
     }},
    {"a freed slot is taken again",
     [](Play& p) {
       // Slots 1, 3 and 4 are still taken, so the freed slot 2 is the lowest free one and the next
       // load must get it.
       freeimage(p.m, &p.canvas, 2);
       EXPECT_EQ(findimage(p.m, "roo_door"), -1);
       EXPECT_EQ(p.load("roo_lamp"), 2);
     }},
    {"a picture that cannot be loaded leaves its slot free and unnamed",
     [](Play& p) {
       // Slots 1 to 4 are taken, so 5 is the one this load would use. It gets a name beforehand,
       // and the file asked for was never written.
       p.m.gameimages[5].name = "tas_bar";
       EXPECT_EQ(loadimage(p.m, p.canvas, "roo_door", (p.folder.path() / "none.png").string()), -1);
     }},
    {"a key written straight into a later slot as well",
     [](Play& p) {
       // Now slots 2 and 9 bear the same key. The lower one answers first, and once it is freed
       // the index must still come up with 9 rather than forget the key.
       p.m.gameimages[9] = Rimg{77, "roo_lamp", 1, 1};
       EXPECT_EQ(findimage(p.m, "roo_lamp"), 2);
       freeimage(p.m, nullptr, 2);
       EXPECT_EQ(findimage(p.m, "roo_lamp"), 9);
     }},
    {"a game is saved and play goes on",
     [](Play& p) {
       // What follows the save changes slots and sounds, so the load in the next step has to
       // replace both the tables and what their indexes had learned since.
       savegame(p.m, p.host.services, 4);
       EXPECT_EQ(p.load("ani_wave"), 2);
       freeimage(p.m, &p.canvas, 1);
       p.m.extractedsounds.push_back("Late");
     }},
    {"the saved game is loaded", [](Play& p) { loadgame(p.m, p.host.services, 4); }},
    {"the state is assigned from a copy that went its own way",
     [](Play& p) {
       // The copy must have indexes of its own: what is freed and loaded in it may not show in p.m
       // until the assignment, and after that p.m must answer from the copy's tables, not from its
       // old index.
       auto staged = std::make_unique<Mainvars>(p.m);
       freeimage(*staged, &p.canvas, 3);
       EXPECT_EQ(p.load(*staged, "tas_bar"), 1);
       staged->extractedsounds.clear();
       staged->extractedsounds.push_back("BEEP");
       p.m = *staged;
       EXPECT_EQ(findimage(p.m, "tas_bar"), 1);
       EXPECT_EQ(findimage(p.m, "cha1_hero"), -1);
     }},
    {"the loader frees the slots again", [](Play& p) {
       for (int slot = 1; slot <= p.m.gameimages.hi(); ++slot) p.m.gameimages[slot].id = -1;
       EXPECT_EQ(p.load("roo_hall"), 1);
     }},
};

TEST(SlotIndexes, AnswerAsTheScansThroughEveryWriteOfTheirTables) {
  // One Play goes through all steps, and the comparison after each one names the step, so a
  // failure points at the write that the index missed.
  Play p;
  for (const Step& step : steps) {
    step.run(p);
    p.expectagree(step.what);
  }
}

}  // namespace
}  // namespace quillo
