/*
 * Exercises the canvas by drawing into small targets and checking the pixels read back, row by row
 * from the top left. The fixture's target() both makes a target and selects it, so drawing lands
 * in the newest one until set_target chooses another; a target used as a picture is therefore made
 * before the one it is drawn into. Pictures come from files written to a temporary folder. Several
 * tests also check failed(), which separates a device failure from a request that is merely
 * refused.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "canvas_fixture.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillo {
namespace {

// A width x height picture of the given ARGB pixels, as a PNG or JPEG file.
std::filesystem::path write_picture(const TempFolder& folder, const std::string& name, int width,
                                    int height, std::vector<std::uint32_t> pixels) {
  // The surface borrows the pixels instead of copying them. The by-value vector outlives it, and
  // freeing the surface leaves the vector's memory alone. The pitch is in bytes, four to a pixel.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32,
                                                      width * 4, SDL_PIXELFORMAT_ARGB8888);
  auto path = folder.path() / name;
  // The extension picks the encoder; a name ending in neither .png nor .jpg is written as BMP.
  if (name.ends_with(".png")) {
    IMG_SavePNG(s, path.c_str());
  } else if (name.ends_with(".jpg")) {
    IMG_SaveJPG(s, path.c_str(), 95);
  } else {
    SDL_SaveBMP(s, path.c_str());
  }
  SDL_FreeSurface(s);
  return path;
}

std::vector<unsigned char> file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A 4 x 4 picture whose pixel (x, y) is opaque with red x * 64, green y * 64.
std::vector<std::uint32_t> grid_pixels() {
  std::vector<std::uint32_t> p;
  for (std::uint32_t y = 0; y < 4; ++y) {
    // Pixel (1, 2) becomes 0xFF408000: red 1 * 64 = 0x40, green 2 * 64 = 0x80.
    for (std::uint32_t x = 0; x < 4; ++x) p.push_back(0xFF000000 | x * 64 << 16 | y * 64 << 8);
  }
  return p;
}

TEST_F(CanvasTest, TargetHasExactlyTheSizeAskedFor) {
  // Far larger than the fixture's 64 x 40 window, so the size cannot have come from the window.
  TextureId t = canvas_->create_target(640, 400);
  ASSERT_NE(t, no_texture);
  EXPECT_EQ(canvas_->width(t), 640);
  EXPECT_EQ(canvas_->height(t), 400);
  std::vector<std::uint32_t> fresh = canvas_->read_pixels(t);
  ASSERT_EQ(fresh.size(), 640u * 400u);
  EXPECT_EQ(fresh.front(), 0u);
  canvas_->set_target(t);
  canvas_->clear(0x40102030);
  // Only the last pixel is filled. If rows were read back upside down, the white would turn up at
  // index 639, the end of the first row.
  fill_rect(*canvas_, 639, 399, 1, 1, 0xFFFFFFFF, Blend::normal);
  std::vector<std::uint32_t> pixels = canvas_->read_pixels(t);
  EXPECT_EQ(pixels.front(), 0x40102030u);
  EXPECT_EQ(pixels[639], 0x40102030u);
  EXPECT_EQ(pixels.back(), 0xFFFFFFFFu);
  EXPECT_FALSE(canvas_->failed());
}

TEST_F(CanvasTest, TargetThatCannotBeMadeIsADeviceFailure) {
  // Unlike a picture that does not load, a target that cannot be made sets failed().
  EXPECT_EQ(canvas_->create_target(100000, 16), no_texture);
  EXPECT_TRUE(canvas_->failed());
}

TEST_F(CanvasTest, DrawingIntoANonTargetDrawsNothing) {
  TextureId t = target(2, 2, 0xFF000000);
  // No target has this id. The clear and fill that follow must be dropped, not land in t, which
  // was selected until now.
  canvas_->set_target(9999);
  canvas_->clear(0xFFFFFFFF);
  fill_rect(*canvas_, 0, 0, 2, 2, 0xFFFFFFFF, Blend::normal);
  EXPECT_EQ(pixel(t, 0, 0), 0xFF000000u);
  EXPECT_TRUE(canvas_->read_pixels(9999).empty());
  EXPECT_TRUE(canvas_->read_pixels(no_texture).empty());
}

TEST_F(CanvasTest, CornersTakeTheTextureCornersInOrder) {
  TempFolder folder;
  TextureId picture = canvas_->load_image(write_picture(folder, "grid.png", 4, 4, grid_pixels()));
  ASSERT_NE(picture, no_texture);
  // Nearest sampling keeps neighbouring pixels from mixing, so each target pixel shows exactly one
  // picture pixel.
  canvas_->set_filter(picture, Filter::nearest);
  TextureId t = target(4, 4, 0);
  // Left and right exchanged: the picture is mirrored.
  Point4 mirrored{Point2{4, 0}, Point2{0, 0}, Point2{0, 4}, Point2{4, 4}};
  // The corners go top left, top right, bottom right, bottom left. The picture's top left lands at
  // (4, 0), so target column 0 shows picture column 3.
  canvas_->draw_quad(picture, mirrored, {0, 0, 4, 4}, same_colour(0xFFFFFFFF), Blend::normal);
  std::vector<std::uint32_t> grid = grid_pixels();
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      EXPECT_TRUE(near_colour(pixel(t, x, y), grid[y * 4 + (3 - x)])) << x << "," << y;
    }
  }
}

TEST_F(CanvasTest, SourceRectangleIsInPixelsAndMayBeFractional) {
  TempFolder folder;
  TextureId picture = canvas_->load_image(write_picture(folder, "grid.png", 4, 4, grid_pixels()));
  canvas_->set_filter(picture, Filter::nearest);
  TextureId t = target(2, 2, 0);
  // The source is x, y, width, height: it begins at picture pixel (1, 2), so target (0, 0) shows
  // 0xFF408000 and target (1, 1) shows picture pixel (2, 3), 0xFF80C000.
  canvas_->draw_quad(picture, rect_quad(0, 0, 2, 2), {1, 2, 2, 2}, same_colour(0xFFFFFFFF),
                     Blend::normal);
  EXPECT_TRUE(near_colour(pixel(t, 0, 0), 0xFF408000));
  EXPECT_TRUE(near_colour(pixel(t, 1, 1), 0xFF80C000));

  // From the centre of a black pixel to the centre of a white one, drawn
  // one pixel wide with smoothing: the pixel between them, grey.
  TextureId pair = canvas_->load_image(
      write_picture(folder, "pair.png", 2, 1, {0xFF000000, 0xFFFFFFFF}));
  TextureId grey = target(1, 1, 0);
  // The single target pixel samples the middle of the source, x = 0.5 + 0.5 = 1, the boundary
  // between black and white, where smoothing gives half of each.
  canvas_->draw_quad(pair, rect_quad(0, 0, 1, 1), {0.5f, 0, 1, 1}, same_colour(0xFFFFFFFF),
                     Blend::normal);
  EXPECT_TRUE(near_colour(pixel(grey, 0, 0), 0xFF808080));
}

TEST_F(CanvasTest, CornerColoursShadeAcrossTheQuad) {
  TextureId white = target(4, 4, 0xFFFFFFFF);
  TextureId t = target(4, 4, 0);
  // Red on the left, blue on the right. Colours are taken at pixel centres: column 0 lies at 0.5 /
  // 4 = 0.125 of the width, so blue is 0.125 * 255, about 0x20, and red the remaining 0xDF.
  canvas_->draw_quad(white, rect_quad(0, 0, 4, 4), {0, 0, 4, 4},
                     {0xFFFF0000, 0xFF0000FF, 0xFF0000FF, 0xFFFF0000}, Blend::normal);
  EXPECT_TRUE(near_colour(pixel(t, 0, 2), 0xFFDF0020));
  EXPECT_TRUE(near_colour(pixel(t, 3, 1), 0xFF2000DF));
  TextureId plain = target(4, 4, 0);
  // Here the top corners are black and the bottom ones green, so the shade follows the row: 0x20
  // in row 0 and 0xDF in row 3.
  canvas_->fill_quad(rect_quad(0, 0, 4, 4), {0xFF000000, 0xFF000000, 0xFF00FF00, 0xFF00FF00},
                     Blend::normal);
  EXPECT_TRUE(near_colour(pixel(plain, 1, 0), 0xFF002000));
  EXPECT_TRUE(near_colour(pixel(plain, 2, 3), 0xFF00DF00));
}

TEST_F(CanvasTest, PicturesLoadFromFilesAndMemory) {
  TempFolder folder;
  for (const char* name : {"p.png", "p.jpg", "p.bmp"}) {
    auto path = write_picture(folder, name, 3, 2, std::vector<std::uint32_t>(6, 0xFF336699));
    TextureId from_file = canvas_->load_image(path.string());
    std::vector<unsigned char> bytes = file_bytes(path);
    TextureId from_memory = canvas_->load_image(bytes);
    for (TextureId id : {from_file, from_memory}) {
      ASSERT_NE(id, no_texture) << name;
      EXPECT_EQ(canvas_->width(id), 3);
      EXPECT_EQ(canvas_->height(id), 2);
      TextureId t = target(3, 2, 0);
      canvas_->draw_quad(id, rect_quad(0, 0, 3, 2), {0, 0, 3, 2}, same_colour(0xFFFFFFFF),
                         Blend::normal);
      // The wider tolerance leaves room for JPEG, which does not keep colours exactly.
      EXPECT_TRUE(near_colour(pixel(t, 1, 1), 0xFF336699, 6)) << name;
    }
  }
  // A missing file and undecodable bytes yield no_texture but do not count as a device failure.
  EXPECT_EQ(canvas_->load_image((folder.path() / "missing.png").string()), no_texture);
  std::vector<unsigned char> junk{'n', 'o', 'p', 'e'};
  EXPECT_EQ(canvas_->load_image(junk), no_texture);
  EXPECT_FALSE(canvas_->failed());
}

TEST_F(CanvasTest, ImagePixelsAreReplacedWhole) {
  TextureId image = canvas_->create_image(2, 2);
  ASSERT_NE(image, no_texture);
  EXPECT_EQ(canvas_->width(image), 2);
  EXPECT_EQ(canvas_->height(image), 2);
  canvas_->set_filter(image, Filter::nearest);
  // Draws the image over a new opaque blue target each time, so nothing from an earlier drawing
  // can show through.
  auto drawn = [&] {
    TextureId t = target(2, 2, 0xFF0000FF);
    canvas_->draw_quad(image, rect_quad(0, 0, 2, 2), {0, 0, 2, 2}, same_colour(0xFFFFFFFF),
                       Blend::normal);
    return canvas_->read_pixels(t);
  };
  // Fresh, it is transparent: the target shows through.
  EXPECT_EQ(drawn(), std::vector<std::uint32_t>(4, 0xFF0000FF));

  const std::vector<std::uint32_t> frame{0xFFFF0000, 0xFF00FF00, 0xFF000000, 0xFFFFFFFF};
  canvas_->update_image(image, frame);
  EXPECT_EQ(drawn(), frame);
  // The wrong number of pixels, and ids of no such image, change nothing.
  canvas_->update_image(image, std::vector<std::uint32_t>(3, 0xFF123456));
  // A target is not an image made by create_image, so update_image must leave its pixels alone.
  TextureId scene = target(2, 2, 0xFF000000);
  canvas_->update_image(scene, std::vector<std::uint32_t>(4, 0xFF123456));
  canvas_->update_image(9999, std::vector<std::uint32_t>(4, 0xFF123456));
  EXPECT_EQ(drawn(), frame);
  EXPECT_EQ(pixel(scene, 0, 0), 0xFF000000u);
  EXPECT_EQ(canvas_->create_image(0, 5), no_texture);
  EXPECT_FALSE(canvas_->failed());
}

TEST_F(CanvasTest, RemovedTexturesLeaveTheOthers) {
  TextureId a = canvas_->create_target(2, 2);
  TextureId b = canvas_->create_target(3, 3);
  canvas_->remove(a);
  EXPECT_EQ(canvas_->width(a), 0);
  EXPECT_EQ(canvas_->width(b), 3);
  TextureId c = canvas_->create_target(2, 2);
  // A removed id is not handed out again at once, so an old copy of a does not come to name the
  // new texture.
  EXPECT_NE(c, a);
  // Removing an id that is already gone must be harmless, and is tried while c exists.
  canvas_->remove(a);
}

TEST_F(CanvasTest, LinesAndPixels) {
  TextureId t = target(4, 4, 0xFF000000);
  // The line runs along row 1 and fills columns 0 to 3, indices 4 to 7.
  canvas_->line({0, 1}, {4, 1}, 0xFFFFFFFF, Blend::normal);
  // These pixels replace what is there without blending: the half-transparent red is stored as
  // given, and the all-zero one clears opaque black. Column 4 lies outside the target.
  const Pixel pixels[] = {{2, 3, 0x80FF0000}, {3, 0, 0x00000000}, {4, 0, 0xFFFFFFFF}};
  canvas_->put_pixels(pixels);
  std::vector<std::uint32_t> p = canvas_->read_pixels(t);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(p[4 + x], 0xFFFFFFFFu) << x;
  EXPECT_EQ(p[0], 0xFF000000u);
  EXPECT_EQ(p[3], 0x00000000u);
  EXPECT_EQ(p[8], 0xFF000000u);
  EXPECT_EQ(p[14], 0x80FF0000u);
}

TEST_F(CanvasTest, FrameRectDrawsTheBorderOnly) {
  TextureId t = target(5, 4, 0xFF000000);
  frame_rect(*canvas_, 1, 0, 3, 4, 0x80FFFFFF, Blend::normal);
  std::vector<std::uint32_t> p = canvas_->read_pixels(t);
  // Half-white over black once: every border pixel alike, corners included.
  const std::uint32_t border = p[1];
  // Without this check a frame that drew nothing would pass, since border would equal the
  // background. p[1] is itself a corner, so a corner blended twice would differ from the sides.
  EXPECT_NE(border, 0xFF000000u);
  const char* expected[] = {".###.", ".#.#.", ".#.#.", ".###."};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x)
      EXPECT_EQ(p[y * 5 + x], expected[y][x] == '#' ? border : 0xFF000000u) << x << "," << y;
}

// Along the line the colour runs from one end's to the other's, both end
// pixels included; across it a line on a row covers that row alone.
TEST_F(CanvasTest, SmoothLinesShadeAlongTheirLength) {
  TextureId t = target(9, 5, 0xFF000000);
  // Column 4 is halfway along, hence 0x80 of both red and blue. One pixel is about 255 / 9 = 28
  // levels, so a tolerance of 16 allows a shift of half a pixel.
  canvas_->smooth_line({0, 2}, {8, 2}, 0xFF0000FF, 0xFFFF0000, Blend::normal);
  canvas_->smooth_line({4, 4}, {4, 4}, 0xFFFFFFFF, 0xFFFFFFFF, Blend::normal);  // no length: nothing
  std::vector<std::uint32_t> p = canvas_->read_pixels(t);
  EXPECT_TRUE(near_colour(p[2 * 9 + 0], 0xFF0000FF, 16));
  EXPECT_TRUE(near_colour(p[2 * 9 + 4], 0xFF800080, 16));
  EXPECT_TRUE(near_colour(p[2 * 9 + 8], 0xFFFF0000, 16));
  for (int y : {0, 1, 3, 4})
    for (int x = 0; x < 9; ++x) EXPECT_EQ(p[y * 9 + x], 0xFF000000u) << x << "," << y;
}

TEST_F(CanvasTest, PresentsTheWindowPicture) {
  TextureId scene = target(64, 40, 0xFF00FF00);
  // no_texture selects the window itself. This has to come before the draw, because target() left
  // scene selected and it would otherwise be drawn into itself.
  canvas_->set_target(no_texture);
  canvas_->clear(0xFF000000);
  canvas_->draw_quad(scene, rect_quad(0, 0, 64, 40), {0, 0, 64, 40}, same_colour(0xFFFFFFFF),
                     Blend::normal);
  canvas_->present();
  EXPECT_FALSE(canvas_->failed());
  // rfind with position 0 matches only at the start, so this asks whether the name begins with
  // OpenGL.
  EXPECT_EQ(canvas_->technology().rfind("OpenGL", 0), 0u) << canvas_->technology();
}

}  // namespace
}  // namespace quillo
