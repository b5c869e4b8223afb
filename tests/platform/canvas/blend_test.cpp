/*
 * Draws one half-transparent colour over an opaque one with each blend in a table and compares a
 * pixel of the result with the value worked out there. The same table serves plain fills and
 * textured quads, so both ways of drawing must agree. The comparison allows a rounding difference
 * of 2 per channel.
 */
#include <gtest/gtest.h>

#include "canvas_fixture.hpp"

namespace quillo {
namespace {

struct BlendCase {
  Blend blend;
  std::uint32_t expected;
};

// 0x80C04020 (half-transparent orange) drawn over opaque 0xFF204080.
constexpr std::uint32_t source = 0x80C04020;
constexpr std::uint32_t target_colour = 0xFF204080;
// For normal, red is 0xC0 * 128/255 + 0x20 * 127/255, about 96 + 16 = 0x70.
constexpr BlendCase blend_cases[] = {
    {Blend::normal, 0xBF704050},            // src*srcA + dst*(1-srcA), alpha alike
    {Blend::shadow, 0xFF102040},            // dst*(1-srcA); alpha kept
    {Blend::add, 0xFF806090},               // src*srcA + dst
    {Blend::multiply, 0x80181010},          // dst*src
    {Blend::inverse_multiply, 0x7F083070},  // dst*(1-src)
    {Blend::src_colour, 0xBF984074},        // src*src + dst*(1-src)
    {Blend::src_colour_add, 0xFFB15084},    // src*src + dst
    {Blend::eraser, 0x7F102040},            // dst*(1-srcA), alpha alike
};

using BlendTest = CanvasTest;

TEST_F(BlendTest, PlainQuadsBlendWithTheTarget) {
  for (const BlendCase& c : blend_cases) {
    TextureId t = target(2, 2, target_colour);
    fill_rect(*canvas_, 0, 0, 2, 2, source, c.blend);
    EXPECT_TRUE(near_colour(pixel(t, 1, 1), c.expected)) << "blend " << static_cast<int>(c.blend);
  }
}

TEST_F(BlendTest, TexturedQuadsBlendWithTheTarget) {
  // Made before the loop because target() also redirects drawing to the target it makes.
  TextureId picture = target(2, 2, source);
  for (const BlendCase& c : blend_cases) {
    TextureId t = target(2, 2, target_colour);
    // White corner colours leave the picture's own colours unchanged.
    canvas_->draw_quad(picture, rect_quad(0, 0, 2, 2), {0, 0, 2, 2}, same_colour(0xFFFFFFFF),
                       c.blend);
    EXPECT_TRUE(near_colour(pixel(t, 0, 0), c.expected)) << "blend " << static_cast<int>(c.blend);
  }
}

}  // namespace
}  // namespace quillo
