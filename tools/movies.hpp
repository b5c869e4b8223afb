#pragma once
// Videos made in code from a one-line description, so that a game's
// sources hold no video files:
//   video MILLISECONDS PICTURE... [sound SOUND]
// the pictures (of pictures.txt) one after another, each an equal share of
// the length, faded in from black and out to black, stretched to 320 x 240
// (the engine stretches a video to the screen); SOUND (of sounds.txt or
// music.txt) is its sound. Written as MPEG-4 pictures and PCM sound in AVI.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/pictures.hpp"
#include "tools/tones.hpp"

namespace quillo {

struct MovieSource {
  int length = 0;  // milliseconds
  std::vector<std::string> pictures;
  std::string sound;  // empty: none
};

struct ParsedMovie {
  MovieSource spec;
  std::string error;  // empty when parsed
};
ParsedMovie parsemovie(const std::vector<std::string>& words);

// Writes the movie's video file (an .avi name) from its pictures and sound,
// which the caller found; `sound` may be null.
void writemovie(const std::filesystem::path& file, const MovieSource& movie,
                const std::vector<const PictureSource*>& pictures, const SoundSource* sound);

}  // namespace quillo
