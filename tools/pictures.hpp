#pragma once
// Pictures drawn in code from a one-line description, so that a game's
// sources hold no image files:
//   fill W H COLOUR               one colour
//   gradient W H TOP BOTTOM       top to bottom
//   disc W H COLOUR               an ellipse filling the box, clear around it
//   key W H COLOUR                a key across the box: ring, shaft and teeth
//   scene W H SKY FLOOR HORIZON   a sky over a tiled floor from row HORIZON
//   figure W H COLOUR LEGS MOUTH  a standing person; LEGS 0..2 spreads the
//                                 feet, MOUTH 1 opens the mouth
// Colours are "#RRGGBB" or "#AARRGGBB".

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quillo {

struct PictureSource {
  std::string kind;
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> colours;
  std::vector<int> numbers;
};

// ARGB of "#RRGGBB" (opaque) or "#AARRGGBB"; nothing for any other word.
std::optional<std::uint32_t> parsecolour(const std::string& word);

// Parses the words of a description; the error text on failure.
struct ParsedPicture {
  PictureSource spec;
  std::string error;  // empty when parsed
};
ParsedPicture parsepicture(const std::vector<std::string>& words);

// PNG bytes of a picture whose every pixel (ARGB) comes from a function.
std::string pngbytes(int width, int height, const std::function<std::uint32_t(int x, int y)>& argb);

std::string drawpicture(const PictureSource& spec);

// Pixel (x, y) of a picture, ARGB.
std::uint32_t picturepixel(const PictureSource& spec, int x, int y);

}  // namespace quillo
