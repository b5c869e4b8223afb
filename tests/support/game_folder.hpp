#pragma once
// A minimal game folder in code: data/game.nfo, a tiny data/game.dat, the
// system font (font.png with font.xml: glyphs "A" to "Z" and "a" to "z", each
// a 6 x 10 box), hole.png and, when asked, a loading picture.

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/archive/zip_writer.hpp"
#include "tests/support/pictures.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillo {

struct GameFolderSetup {
  std::string title = "Test Game";
  int width = 640;
  int height = 480;
  bool loadingpicture = true;
  int loadingwidth = 640;  // the loading picture's size
  int loadingheight = 480;
  std::uint32_t loadingcolour = 0xFF3060C0;
};

// The font.xml of the fixture font: glyph i of "A".."Z", "a".."z" lies at
// (6 i, 0), 6 x 10, top 2, leading 1, trailing 1.
inline std::string fixture_font_xml() {
  std::string xml = "<font width=\"6\" height=\"12\">\n";
  int i = 0;
  for (const char* range : {"AZ", "az"}) {
    for (char c = range[0]; c <= range[1]; ++c, ++i) {
      xml += "  <item ascii=\"" + std::to_string(static_cast<int>(c)) + "\" x=\"" +
             std::to_string(6 * i) + "\" y=\"0\" width=\"6\" height=\"10\" top=\"2\" leading=\"1\" trailing=\"1\"/>\n";
    }
  }
  return xml + "</font>\n";
}

// Writes the game folder below `root` (the program folder).
inline void write_game_folder(const std::filesystem::path& root, const GameFolderSetup& setup) {
  const std::filesystem::path data = root / "data";
  std::filesystem::create_directories(data);
  std::ofstream(data / "game.nfo", std::ios::binary)
      << setup.title << "\r\n" << setup.height << "\r\n" << setup.width << "\r\n";
  write_zip_archive(data / "game.dat", {{"game.001", "3.6\r\n", false}});
  write_png(data / "font.png", 6 * 52, 10, 0xFFFFFFFF);
  std::ofstream(data / "font.xml", std::ios::binary) << fixture_font_xml();
  write_png(data / "hole.png", 512, 512, [](int x, int y) {
    const int dx = x - 256, dy = y - 256;
    return dx * dx + dy * dy < 256 * 256 ? 0x00000000u : 0xFF000000u;
  });
  if (setup.loadingpicture) {
    write_png(data / "loading.png", setup.loadingwidth, setup.loadingheight, setup.loadingcolour);
  }
}

}  // namespace quillo
