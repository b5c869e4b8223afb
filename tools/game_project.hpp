#pragma once
// A game as its sources describe it, read from a sources folder:
//   game.txt                 title, size, start cutscene, font, cursor ...
//   pictures.txt             "name: description" (pictures.hpp)
//   sounds.txt, music.txt    "name: description" (tones.hpp)
//   movies.txt               "name: description" (movies.hpp)
//   rooms/NAME.txt           one room, its walk map and exits
//   objects/NAME.txt         one object and where it stands
//   characters/NAME.txt      one character, its animations and where it stands
//   items/NAME.txt           one inventory item
//   cutscenes/NAME.txt       one named script
// Every file may end with "script:" and its script. The file's name (without
// ".txt", lower-cased) is the element's name.

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/state/gamedata_source.hpp"
#include "tools/movies.hpp"
#include "tools/pictures.hpp"
#include "tools/tones.hpp"

namespace quillo {

struct GameProject {
  std::string title;
  int width = 640;
  int height = 480;
  int fontsize = 16;  // pixels of the bitmap font; the system font is a little smaller
  int fontpages = 1;  // glyph pages of each bitmap font, 1..30
  std::string loading;  // picture shown while loading; empty = none
  std::string settings;  // picture at the top of the settings dialog; empty = none
  GameSource game;
  std::map<std::string, PictureSource> pictures;
  std::map<std::string, SoundSource> sounds;
  std::map<std::string, SoundSource> music;
  std::map<std::string, MovieSource> movies;
};

// Throws BuildError naming the file and line of the first fault.
GameProject readproject(const std::filesystem::path& folder);

}  // namespace quillo
