/*
 * Drives getimage, which turns a prefix and a picture name into a slot of gameimages, against real
 * files and a recording canvas. A request is answered from the table if its key is there, then
 * from the temporary folder, and last from the archive gfx.dat, whose member is extracted into
 * that folder. CacheFolders holds this state for both fixtures: one fills the archive and runs
 * plain and encrypted, the other leaves it to the test to supply a faulty one or none. Results are
 * read from the slot number, the files left behind, the canvas calls and the console.
 */
#include "engine/render/image_cache.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/files.hpp"
#include "engine/render/image_slots.hpp"
#include "engine/state/console.hpp"
#include "platform/archive/zip_writer.hpp"
#include "platform/canvas/recording_canvas.hpp"
#include "tests/support/pictures.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillo {
namespace {

namespace fs = std::filesystem;

// A PNG of the given size, as bytes.
std::string png_bytes(const TempFolder& scratch, int width, int height) {
  const fs::path file = scratch.path() / "scratch.png";
  write_png(file, width, height, 0xFF336699);
  std::string bytes = read_file(file).value();
  // The file lies beside the program and temp folders, not in them, and is removed so that only
  // the bytes in the archive remain.
  fs::remove(file);
  return bytes;
}

// The program folder, the temporary game folder and an empty picture table;
// the run's archives with the cache.
struct CacheFolders {
  CacheFolders() {
    m->programfolder = (root.path() / "program").string();
    m->tempfolder = (root.path() / "temp").string();
    fs::create_directories(m->tempfolder);
    // An id of -1 marks a slot as free, so the first load of a test lands in slot 1.
    for (Rimg& image : m->gameimages) image.id = -1;
    // The graphics and the cache point at members of this struct, so it has to stay where it was
    // built.
    graphics.canvas = &canvas;
    cache.archives = &archives;
  }
  void writegfx(const std::vector<ZipMember>& members, const std::string& password = {}) {
    write_zip_archive(root.path() / "program" / "data" / "gfx.dat", members, password);
  }
  int get(const std::string& prefix, const std::string& name, bool load) {
    return getimage(*m, graphics, cache, prefix, name, load);
  }
  std::string notfound(const std::string& file) const {
    return "Image " + (fs::path(m->tempfolder) / file).string() + " not found.";
  }
  const TStringList& console() const { return m->konsole.liste; }

  // Declared first and so destroyed last: the folder outlives the archive session and the other
  // members that work in it.
  TempFolder root;
  std::unique_ptr<Mainvars> m = std::make_unique<Mainvars>();
  RecordingCanvas canvas;
  Graphics graphics;
  ArchiveSession archives;
  ImageCache cache;
};

// A small game's pictures in gfx.dat, with and without the archive password.
class ImageCacheTest : public testing::TestWithParam<bool>, protected CacheFolders {
 protected:
  // The picture list counts from 1, hence i + 1. "ghost" is listed but has no member in the
  // archive, and "../x" has one whose name leads out of the temporary folder.
  ImageCacheTest() {
    const bool encrypted = GetParam();
    const char* media[][2] = {{"room1", "png"}, {"hero", "png"}, {"ghost", "png"}, {"../x", "png"}};
    for (int i = 0; i < 4; ++i) {
      m->imagemedia.name[i + 1] = media[i][0];
      m->imagemedia.endung[i + 1] = media[i][1];
    }
    const std::string password = encrypted ? "s3cret" : "";
    // The list asks for room1.png, so this spelling is found only if member names are matched
    // without regard to case.
    writegfx({{"Room1.PNG", png_bytes(root, 12, 7), encrypted},
              {"hero.png", png_bytes(root, 3, 4), encrypted},
              {"../x.png", png_bytes(root, 2, 2), encrypted}},
             password);
    if (encrypted) archives.set_password(password);
  }
  size_t loads() const { return canvas.calls_of<recorded::LoadImage>().size(); }
};

TEST_P(ImageCacheTest, FirstRequestExtractsLaterRequestsFindTheSlot) {
  EXPECT_EQ(get("roo", "room1", true), 1);
  EXPECT_TRUE(fs::exists(fs::path(m->tempfolder) / "room1.png"));  // stored as "Room1.PNG"
  EXPECT_EQ(m->gameimages[1].name, "roo_room1");
  EXPECT_EQ(m->gameimages[1].width, 12);
  EXPECT_EQ(m->gameimages[1].height, 7);

  // With the extracted file gone, the slot has to answer by its key; the single load counted below
  // rules out a second extraction.
  fs::remove(fs::path(m->tempfolder) / "room1.png");
  EXPECT_EQ(get("roo", "room1", true), 1);
  EXPECT_EQ(get("roo", "room1", false), 1);
  EXPECT_EQ(loads(), 1u);

  // The same picture under another prefix is another slot.
  EXPECT_EQ(get("cha3", "room1", true), 2);
  EXPECT_TRUE(console().empty());
}

TEST_P(ImageCacheTest, AFileInTheTemporaryFolderIsLoadedWithoutTheArchive) {
  write_png(fs::path(m->tempfolder) / "ghost.png", 5, 5, 0xFFFFFFFF);
  EXPECT_EQ(get("ite", "ghost", true), 1);
  EXPECT_EQ(m->gameimages[1].width, 5);
}

TEST_P(ImageCacheTest, WithoutLoadOnlyLooksUp) {
  EXPECT_EQ(get("cha1", "hero", false), -1);
  EXPECT_EQ(loads(), 0u);
  EXPECT_FALSE(fs::exists(fs::path(m->tempfolder) / "hero.png"));
}

TEST_P(ImageCacheTest, AnEmptyNameIsNoPicture) {
  EXPECT_EQ(get("roo", "", true), -1);
  EXPECT_TRUE(console().empty());
}

// Both slots still have the id -1, so the lookup goes by name alone. Whoever frees a slot must
// therefore clear its name, or the key would go on matching a slot without a picture.
TEST_P(ImageCacheTest, TheFirstSlotWithTheKeyWins) {
  m->gameimages[7].name = "roo_hero";
  m->gameimages[3].name = "roo_hero";
  EXPECT_EQ(get("roo", "hero", true), 3);
  EXPECT_EQ(get("ROO", "hero", false), -1);  // keys compare exactly
}

// The first miss puts the file name, without the prefix, into cache.missing. The second request
// finds it there and skips the archive, but still writes its console line. Neither takes a slot.
TEST_P(ImageCacheTest, AMissingPictureIsReportedEveryTimeButSoughtInTheArchiveOnce) {
  const std::string line = notfound("ghost.png");
  EXPECT_EQ(get("roo", "ghost", true), -1);
  EXPECT_EQ(get("roo", "ghost", true), -1);
  EXPECT_EQ(console(), (TStringList{line, line}));
  EXPECT_EQ(cache.missing, (std::set<std::string>{"ghost.png"}));
  EXPECT_EQ(freeimageslot(*m), 1);
}

TEST_P(ImageCacheTest, ANameThePictureListLacksNamesOnlyTheFolder) {
  EXPECT_EQ(get("roo", "nowhere", true), -1);
  EXPECT_EQ(console(), (TStringList{notfound("")}));
}

// The member exists and holds a valid picture, so following its name would write x.png into the
// root, one level above the temporary folder.
TEST_P(ImageCacheTest, AMemberNamedOutsideTheFolderWritesNothing) {
  EXPECT_EQ(get("roo", "../x", true), -1);
  EXPECT_FALSE(fs::exists(root.path() / "x.png"));
  EXPECT_TRUE(fs::is_empty(m->tempfolder));
  EXPECT_EQ(console().back(), notfound("../x.png"));
}

// The missing set has to stay empty here: an entry would keep the picture from being sought once
// the folder is set.
TEST_P(ImageCacheTest, NothingIsSoughtBeforeTheTemporaryFolderIsSet) {
  m->tempfolder.clear();
  EXPECT_EQ(get("roo", "room1", true), -1);
  EXPECT_EQ(loads(), 0u);
  EXPECT_TRUE(cache.missing.empty());
}

INSTANTIATE_TEST_SUITE_P(Password, ImageCacheTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "Encrypted" : "Plain";
                         });

class ImageCacheFaultTest : public testing::Test, protected CacheFolders {
 protected:
  ImageCacheFaultTest() {
    m->imagemedia.name[1] = "room1";
    m->imagemedia.endung[1] = "png";
  }
};

TEST_F(ImageCacheFaultTest, AMissingArchiveIsLoggedAndTheRequestFails) {
  EXPECT_EQ(get("roo", "room1", true), -1);
  ASSERT_EQ(console().size(), 2u);
  EXPECT_EQ(console()[0][0], konsolemark);
  EXPECT_EQ(console()[1], notfound("room1.png"));
}

// Nothing may be left of the failed extraction, because a file in the temporary folder is loaded
// on the next request without asking the archive.
TEST_F(ImageCacheFaultTest, AWrongPasswordIsLoggedAndTheRequestFails) {
  writegfx({{"room1.png", png_bytes(root, 2, 2), true}}, "right");
  archives.set_password("wrong");
  EXPECT_EQ(get("roo", "room1", true), -1);
  ASSERT_EQ(console().size(), 2u);
  EXPECT_EQ(console()[0][0], konsolemark);
  EXPECT_FALSE(fs::exists(fs::path(m->tempfolder) / "room1.png"));
}

TEST_F(ImageCacheFaultTest, APictureThatCannotBeDecodedOrIsTooLargeIsNamedOnTheConsole) {
  writegfx({{"room1.png", "not a picture"}});
  std::string huge = png_bytes(root, 2, 2);
  // A PNG stores its width in bytes 16 to 19, high byte first: 00 00 00 02 becomes 00 7F 00 02,
  // which is 127 x 65536 + 2.
  huge[17] = 0x7F;  // the header claims a width of 8323074 pixels
  // The first pass extracts the text from the archive. The end of that pass overwrites it in the
  // temporary folder with the huge picture, which the second pass finds there. Clearing the
  // console in between keeps the count of one line valid for both.
  for (const std::string why : {"cannot be decoded", "8323074 x 2 pixels"}) {
    EXPECT_EQ(get("roo", "room1", true), -1);
    ASSERT_EQ(console().size(), 1u) << why;
    EXPECT_NE(console()[0].find("room1.png could not be loaded: "), std::string::npos) << console()[0];
    EXPECT_NE(console()[0].find(why), std::string::npos) << console()[0];
    EXPECT_EQ(freeimageslot(*m), 1);
    m->konsole.liste.clear();
    std::ofstream(fs::path(m->tempfolder) / "room1.png", std::ios::binary | std::ios::trunc) << huge;
  }
}

}  // namespace
}  // namespace quillo
