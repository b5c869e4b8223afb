// A video as the run shows it: over the viewport in a window, in the video
// window in full screen, counted down by the tick, ended by a close.

#include <gtest/gtest.h>

#include <algorithm>

#include "common/files.hpp"
#include "engine/script/dispatch.hpp"
#include "engine/shell/close.hpp"
#include "engine/shell/logic_tick.hpp"
#include "platform/archive/zip_writer.hpp"
#include "platform/video/ffmpeg_video_player.hpp"
#include "tests/shell/shell_fixture.hpp"
#include "tests/support/video_file.hpp"

namespace quillo {
namespace {

class VideoFrameTest : public ShellTest {
 protected:
  VideoFrameTest() {
    vars->tempfolder = temp.path().string();
    vars->moviemedia.name[1] = "intro";
    vars->moviemedia.endung[1] = "avi";
    write_video_file(temp.path() / "made.avi", {});
    write_zip_archive(folder.path() / "data" / "movie.dat",
                      {{"intro.avi", read_file(temp.path() / "made.avi").value()}});
    pass();  // the device
    vars->gamestate = GameState::ingame;
  }

  void play() { runscriptline(*vars, run.services, "playavi (intro)"); }

  // The quads drawn with the video's image, from the frames passed since
  // the canvas was last cleared.
  std::vector<recorded::DrawQuad> videoquads() const {
    std::vector<recorded::DrawQuad> quads;
    for (const auto& quad : canvas->calls_of<recorded::DrawQuad>())
      if (quad.texture == run.services.video.image && quad.texture != no_texture) quads.push_back(quad);
    return quads;
  }

  TempFolder temp;
};

TEST_F(VideoFrameTest, InAWindowThePictureCoversTheViewport) {
  vars->screenmode = 1;
  vars->viewport = {0, 0, 640, 480};
  play();
  canvas->forget_calls();
  pass();
  const auto quads = videoquads();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].target, no_texture) << "drawn into the window";
  EXPECT_EQ(quads[0].corners, rect_quad(0, 0, 640, 480));
  EXPECT_FALSE(platform.videowindow);

  runscriptline(*vars, run.services, "stopavi ()");
  canvas->forget_calls();
  pass();
  EXPECT_TRUE(videoquads().empty());
  const auto fills = canvas->calls_of<recorded::FillQuad>();
  EXPECT_TRUE(std::none_of(fills.begin(), fills.end(),
                           [](const recorded::FillQuad& fill) { return fill.corners == rect_quad(0, 0, 640, 480); }))
      << "the game shows again";
}

TEST_F(VideoFrameTest, InFullScreenTheVideoWindowShowsItOverTheViewport) {
  vars->screenmode = 0;
  vars->viewport = {240, 0, 1680, 1080};
  play();
  pass();
  ASSERT_TRUE(platform.videowindow);
  EXPECT_EQ(*platform.videowindow, (ScreenRect{240, 0, 1680, 1080}));
  EXPECT_EQ(platform.videopictures.size(), 1u);
  EXPECT_TRUE(videoquads().empty()) << "nothing of it in the main window";
  clockms += 40;  // the fake's next picture
  pass();
  EXPECT_EQ(platform.videopictures.size(), 2u);

  // The tick counts the video down and ends it after its two seconds.
  const auto tick = [&] {
    clockms += 20;
    processgame(run, {});
  };
  const int left = vars->videotime;  // the passes ran ticks too
  ASSERT_GT(left, 90);
  for (int k = 1; k < left - 1; ++k) tick();
  EXPECT_EQ(vars->videotime, 2);
  tick();
  EXPECT_EQ(vars->videotime, 0);
  pass();
  EXPECT_FALSE(platform.videowindow);
}

TEST_F(VideoFrameTest, ACloseDuringPlaybackEndsTheVideoBeforeTheSoundAndTheStateGo) {
  run.services.video.player = std::make_unique<FfmpegVideoPlayer>(&run.services.mixer);
  vars->screenmode = 0;
  play();
  ASSERT_EQ(vars->videotime, 100);
  pass();
  ASSERT_TRUE(platform.videowindow);
  EXPECT_TRUE(FormClose(run));
  EXPECT_EQ(vars->videotime, 0);
  EXPECT_EQ(run.services.video.player->frame().serial, 0u);
  EXPECT_FALSE(platform.videowindow);
  FormDestroy(run);
}

}  // namespace
}  // namespace quillo
