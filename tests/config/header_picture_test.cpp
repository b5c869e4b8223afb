/*
 * Checks which picture heads the settings dialog and at what size. FormCreate lists the candidates
 * of the data folder, and loadheaderpicture takes the last of them that decodes, scaled to fit 494
 * by 105. The test pictures have different proportions, so the size shown tells which one was
 * used.
 */
#include "config/header_picture.hpp"

#include <gtest/gtest.h>

#include <string>

#include "config/gameconfig.hpp"
#include "tests/support/pictures.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillo {
namespace {

namespace fs = std::filesystem;

// A GIF of one white pixel.
const std::string onepixelgif{
    "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
    ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
    35};

// The smaller of the two ratios scales both sides: 200x50 grows by 105 / 50 = 2.1 to 420x105, and
// 988x105 is halved to 494x52. A side that would shrink to nothing stays 1, as for 4000x1, but a
// picture without width gives an empty size.
TEST(HeaderPictureTest, PicturesFitTheHeaderKeepingTheirProportions) {
  struct Case {
    PictureSize picture, fitted;
  };
  const Case cases[] = {
      {{200, 50}, {420, 105}},   // grows to the header's height
      {{988, 105}, {494, 52}},   // shrinks to its width
      {{494, 105}, {494, 105}},
      {{1, 1}, {105, 105}},
      {{4000, 1}, {494, 1}},
      {{0, 10}, {0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fitpicture(c.picture, {494, 105}), c.fitted) << c.picture.width << "x" << c.picture.height;
  }
}

class HeaderPictureFiles : public testing::Test {
 protected:
  // The pictures of the data folder as the dialog finds them.
  std::vector<fs::path> found() {
    program.write("data/game.nfo", "Test Game\r\n480\r\n640\r\n");
    ConfigInput input{program.path(), home.path() / "Documents", {}, {}};
    return FormCreate(input, codepage(1252)).config.pictures;
  }
  // No image at all is told as an empty size, so it compares like any other result.
  PictureSize shown() {
    std::unique_ptr<Fl_RGB_Image> image = loadheaderpicture(found(), {494, 105});
    return image ? PictureSize{image->w(), image->h()} : PictureSize{};
  }
  fs::path data(const char* name) const { return program.path() / "data" / name; }

  TempFolder program;
  TempFolder home;
};

TEST_F(HeaderPictureFiles, TheLastPictureFoundWins) {
  EXPECT_TRUE(found().empty());
  EXPECT_EQ(shown(), PictureSize{});

  auto grey = [](int, int) { return 0xFF808080u; };
  write_picture(data("Settings.PNG"), 494, 105, grey);
  write_picture(data("settings.bmp"), 200, 50, grey, PictureFile::bmp);
  write_picture(data("settings.jpg"), 988, 105, grey, PictureFile::jpeg);
  program.write("data/settings.gif", onepixelgif);
  // The order goes by file type, bmp, jpg, gif, png, not by when the files were written, and the
  // names match in any letter case.
  EXPECT_EQ(found(), (std::vector<fs::path>{data("settings.bmp"), data("settings.jpg"),
                                            data("settings.gif"), data("Settings.PNG")}));
  EXPECT_EQ(shown(), (PictureSize{494, 105}));

  // A picture that does not decode is passed over for the one before it.
  program.write("data/Settings.PNG", "not a picture");
  EXPECT_EQ(shown(), (PictureSize{105, 105}));
  program.write("data/settings.gif", "GIF89a");
  EXPECT_EQ(shown(), (PictureSize{494, 52}));
  program.write("data/settings.jpg", "");
  EXPECT_EQ(shown(), (PictureSize{420, 105}));
  // With the last candidate broken too, no picture is left and the header stays empty.
  program.write("data/settings.bmp", "BM");
  EXPECT_EQ(shown(), PictureSize{});
}

}  // namespace
}  // namespace quillo
