/*
 * Checks the way of a picture from the player to the screen: choosing the surface, taking the next
 * picture, uploading it and drawing it. advancevideo hands out a picture once, uploadvideo puts it
 * into an image that is kept in the VideoScreen, and drawvideo stretches that image over
 * videorect. The shown field links the steps, since 0 means there is nothing to draw but black.
 * The first tests look at state and recorded canvas calls, the last one at real pixels.
 */
#include "engine/video/video_frames.hpp"

#include <gtest/gtest.h>

#include "platform/canvas/recording_canvas.hpp"
#include "tests/platform/canvas/canvas_fixture.hpp"
#include "tests/video/video_rig.hpp"

namespace quillo {
namespace {

// A video time of 0 gives no surface in either mode. Otherwise screen mode 0 selects the video's
// own window and the modes 1 and 2 the viewport; a single remaining tick still counts as playing.
TEST(VideoFrames, TheSurfaceIsTheViewportInAWindowAndTheVideoWindowInFullScreen) {
  const struct {
    int videotime, screenmode;
    VideoSurface surface;
  } cases[] = {{0, 1, VideoSurface::none},
               {0, 0, VideoSurface::none},
               {100, 2, VideoSurface::viewport},
               {1, 0, VideoSurface::window}};
  for (const auto& c : cases) {
    auto m = std::make_unique<Mainvars>();
    m->videotime = c.videotime;
    m->screenmode = c.screenmode;
    EXPECT_EQ(videosurface(*m), c.surface) << c.videotime << " " << c.screenmode;
  }
}

// The fake shows 25 pictures a second on the clock the frames move.
TEST(VideoFrames, EachPictureIsTakenOnceAndNoneOnceTheVideoStopped) {
  VideoRig rig;
  rig.list("intro", "avi");
  rig.write_movies({{"intro.avi", "video"}});
  VideoScreen& video = rig.services.video;
  FixedClock& clock = rig.doubles.clock;
  EXPECT_EQ(advancevideo(video, clock), nullptr) << "nothing plays";
  rig.run("playavi (intro)");
  const VideoFrame* first = advancevideo(video, clock);
  ASSERT_NE(first, nullptr) << "the first picture comes at once";
  EXPECT_EQ(first->time, 0);
  // At 25 pictures a second one lasts 40 ms. After 20 ms the first is still current and has been
  // taken, so there is nothing new; at 40 ms the second is due, with time 0.04.
  clock.ms += 20;
  EXPECT_EQ(advancevideo(video, clock), nullptr) << "still the first picture";
  clock.ms += 20;
  const VideoFrame* second = advancevideo(video, clock);
  ASSERT_NE(second, nullptr);
  EXPECT_DOUBLE_EQ(second->time, 0.04);
  rig.run("stopavi ()");
  EXPECT_EQ(advancevideo(video, clock), nullptr);
  // Stopping has to clear this as well, or drawvideo would go on showing the last uploaded
  // picture.
  EXPECT_EQ(video.shown, 0u) << "nothing of the old video is drawn again";
}

TEST(VideoFrames, TheVideoCoversItsRectangleInBlackUntilThePictureIsStretchedOverIt) {
  auto m = std::make_unique<Mainvars>();
  // The rectangle holds left, top, right and bottom, while rect_quad takes a width and height: 560
  // - 80 = 480.
  m->videorect = {80, 0, 560, 480};
  VideoScreen video(std::make_unique<FakeVideoPlayer>());
  RecordingCanvas canvas;
  drawvideo(*m, video, canvas);
  const Point4 area = rect_quad(80, 0, 480, 480);
  ASSERT_EQ(canvas.calls_of<recorded::FillQuad>().size(), 1u);
  EXPECT_EQ(canvas.calls_of<recorded::FillQuad>()[0].corners, area);
  EXPECT_TRUE(canvas.calls_of<recorded::DrawQuad>().empty()) << "no picture yet: black";

  VideoFrame frame;
  frame.width = 8;
  frame.height = 6;
  frame.pixels.assign(48, 0xFF112233);
  frame.serial = 1;
  // Set by hand because this test skips advancevideo; drawvideo needs it to tell that there is a
  // picture.
  video.shown = 1;
  uploadvideo(video, canvas, frame);
  // The second upload has the same size, so it must update the existing image and not create
  // another.
  uploadvideo(video, canvas, frame);
  EXPECT_EQ(canvas.calls_of<recorded::CreateImage>().size(), 1u) << "one image for pictures of one size";
  EXPECT_EQ(canvas.calls_of<recorded::UpdateImage>().size(), 2u);
  // Drops the black fill and the uploads recorded so far, so that the checks below see one draw
  // alone.
  canvas.forget_calls();
  drawvideo(*m, video, canvas);
  EXPECT_TRUE(canvas.calls_of<recorded::FillQuad>().empty()) << "the picture covers it";
  const auto quads = canvas.calls_of<recorded::DrawQuad>();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].texture, video.image);
  EXPECT_EQ(quads[0].corners, area);
  // The source is the whole 8 x 6 picture in its own pixels; the stretching comes from the
  // corners.
  EXPECT_EQ(quads[0].source, (SourceRect{0, 0, 8, 6}));
}

using VideoPixels = CanvasTest;

// The first picture of the test video, drawn into a target the size of the
// window, fills the viewport: the whole window, or the middle of it.
TEST_F(VideoPixels, TheFirstPictureOfTheTestVideoFillsTheViewport) {
  VideoRig rig;
  FfmpegVideoPlayer& player = rig.useffmpeg();
  rig.list("intro", "avi");
  rig.write_movies({{"intro.avi", testvideo()}});
  rig.run("playavi (intro)");
  player.settle();
  VideoScreen& video = rig.services.video;
  const VideoFrame* picture = advancevideo(video, rig.doubles.clock);
  ASSERT_NE(picture, nullptr);
  uploadvideo(video, *canvas_, *picture);
  const std::uint32_t colour = video_frame_colour(0);
  // One upload serves both rectangles. The second is a strip of columns 16 to 47, and the columns
  // beside it must keep the target's white.
  for (const TRect rect : {TRect{0, 0, 64, 40}, TRect{16, 0, 48, 40}}) {
    rig.vars.videorect = rect;
    const TextureId window = target(64, 40, 0xFFFFFFFF);
    drawvideo(rig.vars, video, *canvas_);
    const auto pixels = canvas_->read_pixels(window);
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 64; ++x) {
        const bool inside = x >= rect.Left && x < rect.Right;
        const std::uint32_t expected = inside ? colour : 0xFFFFFFFF;
        // MJPEG is lossy and the picture is scaled from 48 rows to 40, so colours are compared
        // with a tolerance of 8. Frame 0 has step 0, which makes the expected colour 0xFF00FF40.
        ASSERT_TRUE(near_colour(pixels[static_cast<size_t>(y) * 64 + x], expected, 8)) << x << "," << y;
      }
    }
  }
  // The image was created on the fixture's canvas, not on one of the rig's, so the test removes it
  // itself.
  canvas_->remove(video.image);
}

}  // namespace
}  // namespace quillo
