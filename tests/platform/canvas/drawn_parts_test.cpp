// The canvas hands the driver only drawing that can change a picture: a
// picture of a target is drawn only over what was drawn into it, clearing
// and drawing that keeps transparent black stay within that, and an opaque
// picture goes without blending. None of it may show: each picture here is
// compared with the one the whole drawing gives.

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "canvas_fixture.hpp"

namespace quillo {
namespace {

constexpr int width = 64;
constexpr int height = 40;

class DrawnPartsTest : public CanvasTest {
 protected:
  // A target with a few translucent and opaque spots on transparent black.
  TextureId spots() {
    const TextureId t = target(width, height, 0);
    fill_rect(*canvas_, 3, 4, 6, 5, 0xFFFF2000, Blend::normal);
    fill_rect(*canvas_, 40, 30, 9, 7, 0x8020C0FF, Blend::normal);
    fill_rect(*canvas_, 20, 10, 3, 3, 0x40FFFFFF, Blend::normal);
    return t;
  }

  // An image of the same pixels as a target, which the canvas draws whole.
  TextureId imageof(TextureId t) {
    const TextureId image = canvas_->create_image(canvas_->width(t), canvas_->height(t));
    canvas_->update_image(image, canvas_->read_pixels(t));
    return image;
  }

  // A target under a pattern of colours and alphas.
  TextureId backdrop() {
    const TextureId t = target(width, height, 0x80306090);
    for (int k = 0; k < 8; ++k)
      fill_rect(*canvas_, static_cast<float>(8 * k), 0, 4, height, 0xFF000000u | (k * 0x1F3B57u), Blend::normal);
    return t;
  }
};

// The same pixels; else how many differ, by how much at most, and the first.
testing::AssertionResult same_pixels(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  if (a.size() != b.size()) return testing::AssertionFailure() << "sizes " << a.size() << " and " << b.size();
  int differ = 0, most = 0;
  size_t first = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    if (differ++ == 0) first = i;
    for (int shift = 0; shift < 32; shift += 8)
      most = std::max(most, std::abs(static_cast<int>(a[i] >> shift & 0xFF) - static_cast<int>(b[i] >> shift & 0xFF)));
  }
  if (differ == 0) return testing::AssertionSuccess();
  return testing::AssertionFailure() << differ << " pixels differ, by up to " << most << "; the first at "
                                     << first % width << "," << first / width << ": " << hex(a[first]) << " and "
                                     << hex(b[first]);
}

Point4 corners(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
  return {Point2{x1, y1}, Point2{x2, y2}, Point2{x3, y3}, Point2{x4, y4}};
}

TEST_F(DrawnPartsTest, APictureOfATargetShowsAsTheSameImageWould) {
  struct Case {
    const char* what;
    Point4 quad;
    SourceRect source;
    CornerColours colours;
  };
  const CornerColours white = same_colour(0xFFFFFFFF);
  const Case cases[] = {
      {"as it is", rect_quad(0, 0, width, height), {0, 0, width, height}, white},
      {"shifted by fractions", rect_quad(0.7, -0.5, width, height), {0, 0, width, height}, same_colour(0x88FFFFFF)},
      {"enlarged 1.6 times", rect_quad(0, 0, width, height), {0, 0, 40, 25}, white},
      {"enlarged twice from an edge", rect_quad(-20, -10, 2 * width, 2 * height), {0, 0, width, height}, white},
      {"reduced", rect_quad(5, 5, 30, 20), {0, 0, width, height}, same_colour(0xC0FF8040)},
      {"turned left to right", corners(width, 0, 0, 0, 0, height, width, height), {0, 0, width, height}, white},
      {"upside down below a line", rect_quad(0, 30, width, -height), {0, 0, width, height}, white},
      {"a part of it", rect_quad(10, 10, 20, 20), {35, 25, 20, 15}, white},
      {"corners of their own colour", rect_quad(0, 0, width, height), {0, 0, width, height},
       {0xFFFFFFFF, 0x80FF0000, 0xFF00FF00, 0x400000FF}},
      {"a slanted quad", corners(4, 2, 60, 6, 50, 38, 0, 30), {0, 0, width, height}, white},
  };
  const TextureId picture = spots();
  const TextureId same = imageof(picture);
  for (Filter filter : {Filter::linear, Filter::nearest}) {
    canvas_->set_filter(picture, filter);
    canvas_->set_filter(same, filter);
    for (const Case& c : cases) {
      for (int b = 0; b <= static_cast<int>(Blend::eraser); ++b) {
        const Blend blend = static_cast<Blend>(b);
        const TextureId trimmed = backdrop();
        canvas_->draw_quad(picture, c.quad, c.source, c.colours, blend);
        const TextureId whole = backdrop();
        canvas_->draw_quad(same, c.quad, c.source, c.colours, blend);
        EXPECT_TRUE(same_pixels(canvas_->read_pixels(trimmed), canvas_->read_pixels(whole)))
            << c.what << ", blend " << b << (filter == Filter::linear ? ", linear" : ", nearest");
        canvas_->remove(trimmed);
        canvas_->remove(whole);
      }
    }
  }
}

// Drawn into a target with nothing in it, its picture changes nothing,
// except under multiply, which darkens by transparent black too.
TEST_F(DrawnPartsTest, AnEmptyTargetShowsNothingButUnderMultiply) {
  const TextureId empty = target(width, height, 0);
  for (int b = 0; b <= static_cast<int>(Blend::eraser); ++b) {
    const Blend blend = static_cast<Blend>(b);
    const TextureId under = backdrop();
    const std::vector<std::uint32_t> before = canvas_->read_pixels(under);
    canvas_->draw_quad(empty, rect_quad(0, 0, width, height), {0, 0, width, height}, same_colour(0xFFFFFFFF),
                       blend);
    const std::vector<std::uint32_t> after = canvas_->read_pixels(under);
    if (blend == Blend::multiply) {
      EXPECT_EQ(after, std::vector<std::uint32_t>(after.size(), 0u));
    } else {
      EXPECT_EQ(after, before) << "blend " << b;
    }
    canvas_->remove(under);
  }
}

// What a clear, a clip and each kind of drawing leave of a target, and the
// part the canvas reports drawing reached.
TEST_F(DrawnPartsTest, ClearsAndClipsReachOnlyTheirPart) {
  const TextureId t = target(width, height, 0);
  EXPECT_TRUE(canvas_->drawn_bounds(t).empty()) << "made transparent black";
  fill_rect(*canvas_, 2, 3, 4, 5, 0xFF102030, Blend::normal);
  fill_rect(*canvas_, 50, 30, 4, 4, 0xFF102030, Blend::normal);
  EXPECT_EQ(canvas_->drawn_bounds(t), (ScreenRect{2, 3, 54, 34}));
  fill_rect(*canvas_, 0, 0, width, height, 0xFFFFFFFF, Blend::eraser);
  EXPECT_EQ(canvas_->read_pixels(t), std::vector<std::uint32_t>(width * height, 0u)) << "erased";
  EXPECT_EQ(canvas_->drawn_bounds(t), (ScreenRect{2, 3, 54, 34})) << "erasing reaches no further";

  canvas_->clear(0);
  EXPECT_TRUE(canvas_->drawn_bounds(t).empty());
  for (int k = 0; k < 7; ++k) fill_rect(*canvas_, 9.0f * k, 5.0f * k, 2, 2, 0xFFFFFFFF, Blend::add);
  canvas_->clear(0);
  EXPECT_EQ(canvas_->read_pixels(t), std::vector<std::uint32_t>(width * height, 0u)) << "spots everywhere cleared";

  canvas_->clip({10, 10, 20, 15});
  canvas_->clear(0xFF00FF00);
  fill_rect(*canvas_, 0, 0, width, height, 0xFFFF0000, Blend::normal);
  fill_rect(*canvas_, 0, 0, width, height, 0xFF0000FF, Blend::add);
  EXPECT_EQ(canvas_->drawn_bounds(t), (ScreenRect{10, 10, 20, 15}));
  canvas_->set_target(t);  // the clip ends
  fill_rect(*canvas_, 0, 39, 1, 1, 0xFFFFFFFF, Blend::normal);
  const std::vector<std::uint32_t> pixels = canvas_->read_pixels(t);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const bool inside = x >= 10 && x < 20 && y >= 10 && y < 15;
      const std::uint32_t expected = inside ? 0xFFFF00FF : x == 0 && y == 39 ? 0xFFFFFFFF : 0;
      ASSERT_EQ(pixels[static_cast<size_t>(y * width + x)], expected) << x << "," << y;
    }
  canvas_->clear(0x01000000);
  EXPECT_EQ(canvas_->drawn_bounds(t), (ScreenRect{0, 0, width, height})) << "cleared to another colour";
}

// An opaque picture drawn normally covers the target as blending would:
// the same picture with one pixel not quite opaque, blended, differs only
// there.
TEST_F(DrawnPartsTest, AnOpaquePictureCoversAsBlendingWould) {
  std::vector<std::uint32_t> pixels(width * height);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
  // Through a PNG in memory, as pictures are loaded.
  const auto load = [&](std::vector<std::uint32_t> argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), width, height, 32, width * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    std::vector<unsigned char> png(static_cast<size_t>(width * height * 8 + 4096));
    SDL_RWops* out = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
    IMG_SavePNG_RW(s, out, 0);
    png.resize(static_cast<size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    SDL_FreeSurface(s);
    return canvas_->load_image(png);
  };
  const TextureId opaque = load(pixels);
  pixels.back() = pixels.back() & 0xFEFFFFFF;
  const TextureId almost = load(pixels);
  ASSERT_NE(opaque, no_texture);
  ASSERT_NE(almost, no_texture);
  for (const Point4& quad : {rect_quad(0, 0, width, height), rect_quad(0.5, 0.25, width, height - 1),
                             rect_quad(-10, -6, 1.5 * width, 1.5 * height)}) {
    const TextureId covered = backdrop();
    canvas_->draw_quad(opaque, quad, {0, 0, width, height}, same_colour(0xFF80C0FF), Blend::normal);
    const TextureId blended = backdrop();
    canvas_->draw_quad(almost, quad, {0, 0, width, height}, same_colour(0xFF80C0FF), Blend::normal);
    std::vector<std::uint32_t> a = canvas_->read_pixels(covered), b = canvas_->read_pixels(blended);
    for (size_t i = 0; i < a.size(); ++i) {
      const int x = static_cast<int>(i) % width, y = static_cast<int>(i) / width;
      if (x >= width - 3 && y >= height - 3) a[i] = b[i];
    }
    EXPECT_TRUE(same_pixels(a, b));
  }
}

}  // namespace
}  // namespace quillo
