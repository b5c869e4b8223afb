#include "engine/render/pattern_passes.hpp"

#include <cstdint>
#include <vector>

namespace quillo {

namespace {

// The pixels run over 0..512 both ways; row and column 512 fall outside the
// target and are dropped by the canvas, but still take their random draws.
constexpr int patternedge = 512;

template <class Colour>
void randompixels(Canvas& canvas, Colour colour) {
  std::vector<Pixel> pixels;
  pixels.reserve((patternedge + 1) * (patternedge + 1));
  for (int x = 0; x <= patternedge; ++x)
    for (int y = 0; y <= patternedge; ++y) pixels.push_back({x, y, colour()});
  canvas.put_pixels(pixels);
}

std::uint32_t level(Random& random) { return static_cast<std::uint32_t>(random.below(255)) & 0xFF; }

}  // namespace

void noiserender(Canvas& canvas, Random& random) {
  randompixels(canvas, [&] {
    const std::uint32_t g = level(random);
    return 0xFF000000u | (g << 16) | (g << 8) | g;
  });
}

void colornoiserender(Canvas& canvas, Random& random) {
  randompixels(canvas, [&] {
    const std::uint32_t b = level(random);
    const std::uint32_t g = level(random);
    const std::uint32_t r = level(random);
    return 0xFF000000u | (r << 16) | (g << 8) | b;
  });
}

void scanlinerender(Canvas& canvas) {
  for (int i = 0; i <= 170; ++i) {
    const float y = static_cast<float>(3 * i + 2);
    canvas.line({0, y}, {patternedge, y}, 0xFF000000u, Blend::normal);
  }
}

}  // namespace quillo
