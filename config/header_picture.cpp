/*
 * Loads the dialog's header picture: candidates are tried from the last to the first, and the
 * first that decodes is scaled to fit the box with its proportions kept. SDL does the decoding,
 * FLTK the scaling and showing.
 */
#include "config/header_picture.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/canvas/decode_image.hpp"

namespace quillo {

namespace {

// The picture as RGBA pixels; nothing when the file does not decode or is
// too large.
std::unique_ptr<Fl_RGB_Image> decode(const std::filesystem::path& file) {
  std::string unused;
  SDL_Surface* decoded = decode_image(file.string(), unused);
  if (!decoded) return nullptr;
  // RGBA32 fixes the byte order in memory on every machine, the order Fl_RGB_Image expects at
  // depth 4.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  if (!rgba) return nullptr;
  std::unique_ptr<Fl_RGB_Image> image;
  if (rgba->w > 0 && rgba->h > 0 && SDL_LockSurface(rgba) == 0) {
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    auto* pixels = new uchar[row * static_cast<size_t>(rgba->h)];
    for (int y = 0; y < rgba->h; ++y) {
      // Row by row, because SDL may pad its rows (pitch) while the target is packed.
      std::memcpy(pixels + row * static_cast<size_t>(y),
                  static_cast<const uchar*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch, row);
    }
    SDL_UnlockSurface(rgba);
    image = std::make_unique<Fl_RGB_Image>(pixels, rgba->w, rgba->h, 4);
    image->alloc_array = 1;  // the image frees the pixels
  }
  SDL_FreeSurface(rgba);
  return image;
}

}  // namespace

// For a 494 by 105 box, 988 by 105 becomes 494 by 52, and 400 by 210 becomes 200 by 105. The
// products are 64-bit so that large sizes do not overflow.
PictureSize fitpicture(PictureSize picture, PictureSize box) {
  if (picture.width <= 0 || picture.height <= 0) return {};
  // Wider than the box in proportion: the width fills it, else the height.
  const int64_t across = int64_t{picture.width} * box.height;
  const int64_t down = int64_t{picture.height} * box.width;
  PictureSize fitted = box;
  if (across > down) {
    fitted.height = static_cast<int>(int64_t{box.width} * picture.height / picture.width);
  } else {
    fitted.width = static_cast<int>(int64_t{box.height} * picture.width / picture.height);
  }
  // A 5000 by 1 picture would round to height 0.
  return {std::max(fitted.width, 1), std::max(fitted.height, 1)};
}

std::unique_ptr<Fl_RGB_Image> loadheaderpicture(const std::vector<std::filesystem::path>& pictures,
                                                PictureSize box) {
  for (auto it = pictures.rbegin(); it != pictures.rend(); ++it) {
    std::unique_ptr<Fl_RGB_Image> image = decode(*it);
    if (!image) continue;
    const PictureSize size = fitpicture({image->w(), image->h()}, box);
    // Must precede copy(), which scales by this setting.
    Fl_Image::RGB_scaling(FL_RGB_SCALING_BILINEAR);
    return std::unique_ptr<Fl_RGB_Image>(
        static_cast<Fl_RGB_Image*>(image->copy(size.width, size.height)));
  }
  return nullptr;
}

}  // namespace quillo
