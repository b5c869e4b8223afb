#include "platform/canvas/decode_image.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/files.hpp"
#include "tests/support/pictures.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillo {
namespace {

std::span<const unsigned char> bytesof(const std::string& text) {
  return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

// A GIF of one pixel: its screen, a colour table of two, a transparency
// extension, then the image, whose width and height stand at bytes 32 to 35.
const std::string kOnePixelGif(
    "GIF89a\x01\0\x01\0\x80\0\0\xFF\xFF\xFF\0\0\0!\xF9\x04\x01\0\0\0\0,\0\0\0\0\x01\0\x01\0\0\x02\x02" "D\x01\0;", 43);

// Each kind of picture states its size where its reader finds it.
TEST(DecodeImageTest, TheHeaderStatesTheSizeOfEachKindOfPicture) {
  TempFolder scratch;
  for (const auto& [kind, name] : {std::pair{PictureFile::png, "p.png"}, std::pair{PictureFile::bmp, "p.bmp"},
                                   std::pair{PictureFile::jpeg, "p.jpg"}}) {
    const std::filesystem::path file = scratch.path() / name;
    write_picture(file, 37, 21, [](int, int) { return 0xFF204080u; }, kind);
    const std::string bytes = read_file(file).value();
    EXPECT_EQ(stated_picture_size(bytesof(bytes)), (std::pair<std::int64_t, std::int64_t>{37, 21})) << name;
    EXPECT_FALSE(stated_picture_size(bytesof(bytes.substr(0, 12)))) << name << " cut short";
  }
  // A GIF's first image larger than its screen; a JPEG's frame past stray
  // bytes, as its decoder finds it.
  std::string gif = kOnePixelGif;
  gif.replace(32, 4, "\x10\x27\x20\x4e");
  EXPECT_EQ(stated_picture_size(bytesof(gif)), (std::pair<std::int64_t, std::int64_t>{10000, 20000}));
  EXPECT_EQ(stated_picture_size(bytesof(std::string("\xFF\xD8junk\xFF\xFF\xC0\0\x11\x08\x00\x15\x00\x25", 16))),
            (std::pair<std::int64_t, std::int64_t>{37, 21}));
  EXPECT_FALSE(stated_picture_size(bytesof("not a picture")));
}

// Every other kind the image library would decode by its content is
// refused, whatever size it states and whatever the file is called; so is
// one of the four kinds whose size cannot be read. A small GIF decodes.
TEST(DecodeImageTest, PicturesWhoseSizeIsNotReadAreRefusedBeforeDecoding) {
  const std::string other = "it cannot be decoded: it is no PNG, JPEG, BMP or GIF picture";
  const std::string damaged = "it cannot be decoded: its header is damaged or cut short";
  const struct {
    const char* what;
    std::string bytes;
    const std::string& error;
  } cases[] = {
      {"PNM", "P6\n12000 12000\n255\n" + std::string(64, '\0'), other},
      {"QOI", std::string("qoif\0\0\x27\x10\0\0\x27\x10\x04\0", 14) + std::string(8, '\0'), other},
      {"XPM", "/* XPM */\nstatic char *p[] = {\n\"10000 10000 1 1\",\n\"a c #000000\",\n", other},
      {"PNG cut short", "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", damaged},
      {"GIF without an image", std::string("GIF89a\x01\0\x01\0\0\0\0;", 14), damaged},
      {"JPEG without a frame", std::string("\xFF\xD8\xFF\xDA\0\x02", 6), damaged},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(decode_image(bytesof(c.bytes), error), nullptr) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
  }
  std::string error;
  SDL_Surface* surface = decode_image(bytesof(kOnePixelGif), error);
  ASSERT_NE(surface, nullptr) << error;
  EXPECT_EQ(surface->w, 1);
  SDL_FreeSurface(surface);
}

// A header beyond the largest side or the most pixels is refused before
// anything is decoded; a small picture decodes.
TEST(DecodeImageTest, APictureLargerThanTheLargestIsRefusedByItsHeader) {
  TempFolder scratch;
  write_png(scratch.path() / "p.png", 2, 2, 0xFFFFFFFF);
  std::string png = read_file(scratch.path() / "p.png").value();
  std::string error;
  for (const auto& [width, height] : {std::pair{100000, 100000}, std::pair{16385, 1}, std::pair{16384, 16384}}) {
    std::string claimed = png;
    for (int k = 0; k < 4; ++k) {
      claimed[static_cast<size_t>(16 + k)] = static_cast<char>(width >> (24 - 8 * k));
      claimed[static_cast<size_t>(20 + k)] = static_cast<char>(height >> (24 - 8 * k));
    }
    EXPECT_EQ(decode_image(bytesof(claimed), error), nullptr);
    EXPECT_NE(error.find(std::to_string(width) + " x " + std::to_string(height) + " pixels"), std::string::npos)
        << error;
  }
  SDL_Surface* surface = decode_image(bytesof(png), error);
  ASSERT_NE(surface, nullptr);
  EXPECT_TRUE(error.empty());
  SDL_FreeSurface(surface);
  EXPECT_EQ(decode_image((scratch.path() / "missing.png").string(), error), nullptr);
  EXPECT_EQ(error, "it cannot be read");
}

}  // namespace
}  // namespace quillo
