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
  EXPECT_EQ(stated_picture_size(bytesof(std::string("GIF89a\x10\x27\x20\x4e", 10))),
            (std::pair<std::int64_t, std::int64_t>{10000, 20000}));
  EXPECT_FALSE(stated_picture_size(bytesof("not a picture")));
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
