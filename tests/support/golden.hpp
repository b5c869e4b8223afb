#pragma once
// Pictures drawn on a real canvas compared with golden PNG files, each
// channel within a tolerance. With QUILLO_UPDATE_GOLDEN set in the
// environment the golden file is written from the picture first.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "tests/support/pictures.hpp"

namespace quillo {

// The pixels of a PNG file as ARGB, row by row; empty when it cannot be
// read or has another size.
inline std::vector<std::uint32_t> read_png(const std::filesystem::path& file, int width, int height) {
  SDL_Surface* decoded = IMG_Load(file.c_str());
  if (!decoded) return {};
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(decoded);
  std::vector<std::uint32_t> pixels;
  if (argb && argb->w == width && argb->h == height) {
    for (int y = 0; y < height; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(
          static_cast<const unsigned char*>(argb->pixels) + y * argb->pitch);
      pixels.insert(pixels.end(), row, row + width);
    }
  }
  SDL_FreeSurface(argb);
  return pixels;
}

// Whether the width x height pixels match the golden picture; the first
// few pixels that differ are named.
inline testing::AssertionResult matches_golden(const std::filesystem::path& golden,
                                               const std::vector<std::uint32_t>& pixels, int width,
                                               int height, int tolerance = 2) {
  if (pixels.size() != static_cast<std::size_t>(width) * height)
    return testing::AssertionFailure() << "the picture is not " << width << " x " << height;
  if (std::getenv("QUILLO_UPDATE_GOLDEN"))
    write_png(golden, width, height,
              [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; });
  const std::vector<std::uint32_t> expected = read_png(golden, width, height);
  if (expected.size() != pixels.size()) return testing::AssertionFailure() << "cannot read " << golden;
  int wrong = 0;
  testing::AssertionResult result = testing::AssertionFailure();
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    for (int shift = 0; shift < 32; shift += 8) {
      const int difference =
          static_cast<int>((pixels[i] >> shift) & 0xFF) - static_cast<int>((expected[i] >> shift) & 0xFF);
      if (std::abs(difference) <= tolerance) continue;
      if (++wrong <= 5)
        result << "pixel " << i % width << "," << i / width << std::hex << ": " << pixels[i] << " instead of "
               << expected[i] << std::dec << "\n";
      break;
    }
  }
  if (wrong == 0) return testing::AssertionSuccess();
  return result << wrong << " pixels differ from " << golden;
}

}  // namespace quillo
