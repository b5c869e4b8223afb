#pragma once
// The dialog's header picture: the game's settings picture decoded and
// fitted into the header.

#include <FL/Fl_RGB_Image.H>

#include <filesystem>
#include <memory>
#include <vector>

namespace quillo {

struct PictureSize {
  int width = 0;
  int height = 0;
  bool operator==(const PictureSize&) const = default;
};

// The largest size with the picture's proportions that fits the box; the
// picture grows as well as shrinks.
PictureSize fitpicture(PictureSize picture, PictureSize box);

// The last of the pictures that decodes, fitted into the box; a picture
// that cannot be decoded is passed over. Nothing when none decodes.
std::unique_ptr<Fl_RGB_Image> loadheaderpicture(const std::vector<std::filesystem::path>& pictures,
                                                PictureSize box);

}  // namespace quillo
