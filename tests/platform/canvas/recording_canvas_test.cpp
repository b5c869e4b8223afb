/*
 * Calls a RecordingCanvas as drawing code would and compares the list of calls it keeps. The
 * canvas hands out texture ids, remembers their sizes and the current target, and stamps each
 * drawing entry with that target, so the order of set_target and drawing calls shapes the record.
 * A failed image creation or load and the setting of an unknown target are recorded too, while
 * drawing that could not take effect leaves no entry.
 */
#include "platform/canvas/recording_canvas.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "tests/support/temp_folder.hpp"

namespace quillo {
namespace {

using namespace recorded;

TEST(RecordingCanvas, RecordsDrawingInOrderWithItsTarget) {
  RecordingCanvas canvas;
  TextureId scene = canvas.create_target(640, 400);
  TextureId layer = canvas.create_target(320, 200);
  canvas.set_target(scene);
  canvas.clear(0xFF000000);
  canvas.draw_quad(layer, rect_quad(0, 0, 640, 400), {0, 0, 320, 200}, same_colour(0xFFFFFFFF),
                   Blend::add);
  canvas.set_target(layer);
  // The x, y, width and height given here are recorded as a FillQuad with corners clockwise from
  // the top left: the right edge is 1 + 3 = 4 and the bottom edge 2 + 4 = 6.
  fill_rect(canvas, 1, 2, 3, 4, 0x80FFFFFF, Blend::eraser);
  canvas.line({0, 2}, {512, 2}, 0xFF000000, Blend::normal);
  canvas.smooth_line({1, 1}, {9, 5}, 0x00FF0000, 0x77FF0000, Blend::add);
  const Pixel pixels[] = {{5, 6, 0xFF808080}, {7, 0, 0xFF000000}};
  canvas.put_pixels(pixels);
  canvas.set_filter(layer, Filter::nearest);
  canvas.present();
  canvas.remove(layer);

  std::vector<Call> expected{
      CreateTarget{scene, 640, 400},
      CreateTarget{layer, 320, 200},
      SetTarget{scene},
      Clear{scene, 0xFF000000},
      DrawQuad{scene, layer, rect_quad(0, 0, 640, 400), {0, 0, 320, 200},
               same_colour(0xFFFFFFFF), Blend::add},
      SetTarget{layer},
      FillQuad{layer, {Point2{1, 2}, Point2{4, 2}, Point2{4, 6}, Point2{1, 6}},
               same_colour(0x80FFFFFF), Blend::eraser},
      Line{layer, {0, 2}, {512, 2}, 0xFF000000, Blend::normal},
      SmoothLine{layer, {1, 1}, {9, 5}, 0x00FF0000, 0x77FF0000, Blend::add},
      PutPixels{layer, {{5, 6, 0xFF808080}, {7, 0, 0xFF000000}}},
      SetFilter{layer, Filter::nearest},
      Present{},
      Remove{layer},
  };
  EXPECT_EQ(canvas.calls(), expected);
  // Sizes are read after the removal: the removed layer has width 0, while the scene keeps its
  // size and the earlier entries naming the layer stay in the list.
  EXPECT_EQ(canvas.width(scene), 640);
  EXPECT_EQ(canvas.width(layer), 0);
  EXPECT_EQ(canvas.calls_of<SetTarget>().size(), 2u);
}

TEST(RecordingCanvas, DropsWhatARealCanvasWouldNotDraw) {
  RecordingCanvas canvas;
  TextureId t = canvas.create_target(8, 8);
  // An id that was never created is still recorded as the target, but the clear and the fill after
  // it have nowhere to go and are dropped.
  canvas.set_target(77);
  canvas.clear(0);
  fill_rect(canvas, 0, 0, 1, 1, 0xFFFFFFFF, Blend::normal);
  canvas.set_target(t);
  // Two sources that cannot be drawn: 88 was never created, and t is the current target, so it
  // would be drawn into itself.
  canvas.draw_quad(88, rect_quad(0, 0, 1, 1), {0, 0, 1, 1}, same_colour(0xFFFFFFFF),
                   Blend::normal);
  canvas.draw_quad(t, rect_quad(0, 0, 1, 1), {0, 0, 1, 1}, same_colour(0xFFFFFFFF),
                   Blend::normal);
  canvas.set_target(no_texture);
  const Pixel pixel[] = {{0, 0, 0xFFFFFFFF}};
  canvas.put_pixels(pixel);
  EXPECT_EQ(canvas.calls(), (std::vector<Call>{CreateTarget{t, 8, 8}, SetTarget{77}, SetTarget{t},
                                               SetTarget{no_texture}}));
  EXPECT_TRUE(canvas.read_pixels(t).empty());
}

TEST(RecordingCanvas, ImagesKeepEachUpdateOfTheirWholePicture) {
  RecordingCanvas canvas;
  TextureId image = canvas.create_image(2, 1);
  TextureId target = canvas.create_target(2, 1);
  const std::uint32_t frame[] = {0xFF102030, 0xFF405060};
  canvas.update_image(image, frame);
  // One pixel does not fill the 2 by 1 image, and the next call names a target rather than an
  // image, so only the first of the three updates is recorded.
  canvas.update_image(image, std::span(frame, 1));
  canvas.update_image(target, frame);
  EXPECT_EQ(canvas.create_image(-1, 1), no_texture);
  EXPECT_EQ(canvas.width(image), 2);
  EXPECT_EQ(canvas.calls(), (std::vector<Call>{CreateImage{image, 2, 1}, CreateTarget{target, 2, 1},
                                               UpdateImage{image, {0xFF102030, 0xFF405060}},
                                               CreateImage{no_texture, -1, 1}}));
}

TEST(RecordingCanvas, RefusedTargetsAreADeviceFailure) {
  RecordingCanvas canvas;
  EXPECT_NE(canvas.create_target(4, 4), no_texture);
  EXPECT_FALSE(canvas.failed());
  canvas.refuse_targets();
  EXPECT_EQ(canvas.create_target(4, 4), no_texture);
  EXPECT_TRUE(canvas.failed());
}

TEST(RecordingCanvas, PicturesHaveTheirFileSize) {
  TempFolder folder;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 5, 3, 32, SDL_PIXELFORMAT_ARGB8888);
  auto path = (folder.path() / "p.png").string();
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  RecordingCanvas canvas;
  // The size comes from the file itself, 5 by 3, although nothing is drawn; a file that is not
  // there gives no_texture and still leaves a LoadImage entry with its path.
  TextureId picture = canvas.load_image(path);
  TextureId missing = canvas.load_image((folder.path() / "none.png").string());
  EXPECT_NE(picture, no_texture);
  EXPECT_EQ(canvas.width(picture), 5);
  EXPECT_EQ(canvas.height(picture), 3);
  EXPECT_EQ(missing, no_texture);
  EXPECT_EQ(canvas.calls_of<LoadImage>(),
            (std::vector<LoadImage>{{picture, path}, {no_texture, (folder.path() / "none.png").string()}}));
}

}  // namespace
}  // namespace quillo
