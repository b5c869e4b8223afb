/*
 * Fills an SDL surface in memory pixel by pixel, then saves it in the chosen format. Both
 * write_png forms end in write_picture, the one-colour form by passing a function that ignores its
 * coordinates. A surface that cannot be created or saved ends in a std::runtime_error.
 */
#pragma once
// Pictures written in code for fixtures: one colour, or a picture whose
// every pixel comes from a function; PNG, and BMP or JPEG where a test needs
// those kinds.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>

namespace quillo {

enum class PictureFile { png, bmp, jpeg };

inline void write_picture(const std::filesystem::path& file, int width, int height,
                          const std::function<std::uint32_t(int x, int y)>& argb,
                          PictureFile kind = PictureFile::png) {
  std::filesystem::create_directories(file.parent_path());
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) throw std::runtime_error(SDL_GetError());
  for (int y = 0; y < height; ++y) {
    // Rows are stepped by pitch, which counts bytes, because SDL may pad a row beyond width * 4.
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < width; ++x) row[x] = argb(x, y);
  }
  // JPEG keeps no alpha and is lossy, so its pixels may read back different from argb.
  int result = kind == PictureFile::bmp    ? SDL_SaveBMP(surface, file.c_str())
               : kind == PictureFile::jpeg ? IMG_SaveJPG(surface, file.c_str(), 90)
                                           : IMG_SavePNG(surface, file.c_str());
  // Freed before the result is checked, so that a failed save does not leak the surface.
  SDL_FreeSurface(surface);
  if (result != 0) throw std::runtime_error("cannot write " + file.string());
}

inline void write_png(const std::filesystem::path& file, int width, int height,
                      const std::function<std::uint32_t(int x, int y)>& argb) {
  write_picture(file, width, height, argb);
}

inline void write_png(const std::filesystem::path& file, int width, int height, std::uint32_t argb) {
  write_picture(file, width, height, [argb](int, int) { return argb; });
}

}  // namespace quillo
