/*
 * Steps renderscene through the loading states, one frame a call, and checks what a frame draws
 * and when gamestate moves on. The fixture supplies a game folder, a system font and a 101 x 51
 * loading picture; the tests enter at a chosen point by setting gamestate and loadingalpha
 * themselves.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/scene.hpp"
#include "platform/canvas/recording_canvas.hpp"
#include "tests/support/game_folder.hpp"

namespace quillo {
namespace {

class LoadingScreenTest : public testing::Test {
 protected:
  LoadingScreenTest() {
    GameFolderSetup setup;
    setup.loadingwidth = 101;
    setup.loadingheight = 51;
    write_game_folder(folder.path(), setup);
    graphics.canvas = &canvas;
    graphics.systemfont = *load_system_font(canvas, (folder.path() / "data/font.png").string(),
                                            (folder.path() / "data/font.xml").string(), *graphics.cp);
    TextureId picture = canvas.load_image((folder.path() / "data/loading.png").string());
    vars->screenwidth = 640;
    vars->screenheight = 480;
    vars->loadingimage = {static_cast<int32_t>(picture), "sys_loading", 101, 51};
    vars->loadingtext = "Ab";
  }

  // Runs frames until the state changes; how many it took.
  int framesuntilchange() {
    const GameState start = vars->gamestate;
    int frames = 0;
    // The limit ends the loop if the state never changes, so a fade that sticks fails the test
    // instead of hanging it.
    while (vars->gamestate == start && frames < 100) {
      renderscene(*vars, graphics);
      ++frames;
    }
    return frames;
  }

  TempFolder folder;
  RecordingCanvas canvas;
  Graphics graphics;
  std::unique_ptr<Mainvars> vars = std::make_unique<Mainvars>();
};

TEST_F(LoadingScreenTest, PicturesAreCentredAndFadeInTwentyFiveFrames) {
  vars->gamestate = GameState::preloading;
  canvas.forget_calls();
  renderscene(*vars, graphics);
  auto quads = canvas.calls_of<recorded::DrawQuad>();
  ASSERT_EQ(quads.size(), 1u) << "no text while preloading";
  // The odd size brings out the rounding: half of 101 counts as 50 and half of 51 as 25, so the
  // quad is 100 x 50 although the source is the full picture.
  EXPECT_EQ(quads[0].corners, rect_quad(320 - 50, 240 - 25, 100, 50));
  EXPECT_EQ(quads[0].source, (SourceRect{0, 0, 101, 51}));
  EXPECT_EQ(quads[0].colours, same_colour(0x0AFFFFFF));
  EXPECT_TRUE(vars->loadingshown);

  // Each frame adds 10 to the alpha. The frame above made it 10 (0x0A), so 24 more reach 250
  // (0xFA), where the state changes.
  EXPECT_EQ(framesuntilchange(), 24);
  EXPECT_EQ(vars->gamestate, GameState::loading);
  EXPECT_EQ(vars->loadingalpha, 250);
  EXPECT_EQ(canvas.calls_of<recorded::DrawQuad>().back().colours, same_colour(0xFAFFFFFF));
}

TEST_F(LoadingScreenTest, TheLoadingTextIsCentredNearTheBottom) {
  vars->gamestate = GameState::isloading;
  vars->loadingalpha = 250;
  canvas.forget_calls();
  renderscene(*vars, graphics);
  auto quads = canvas.calls_of<recorded::DrawQuad>();
  ASSERT_EQ(quads.size(), 3u);  // the picture, then "A" and "b"
  // "Ab" is 14 wide: it starts at 320 - 7; each glyph has its leading and top.
  EXPECT_EQ(quads[1].corners, rect_quad(313 + 1, 460 + 2, 6, 10));
  EXPECT_EQ(quads[1].colours, same_colour(0xFAFFFFFF));
}

TEST_F(LoadingScreenTest, LoadingDoneFadesOutIntoPlayAndFreesThePicture) {
  // Kept because the slot's id is -1 once the picture is freed.
  const auto picture = static_cast<TextureId>(vars->loadingimage.id);
  vars->gamestate = GameState::loadingdone;
  vars->loadingalpha = 250;
  // The fade takes 10 a frame: 24 frames leave 250 - 240 = 10, so the picture is still needed. The
  // next frame draws it, reaches 0, frees it and starts play.
  for (int frame = 1; frame <= 24; ++frame) renderscene(*vars, graphics);
  EXPECT_EQ(vars->gamestate, GameState::loadingdone);
  EXPECT_EQ(canvas.width(picture), 101) << "kept while it still shows";
  canvas.forget_calls();
  EXPECT_EQ(framesuntilchange(), 1);
  EXPECT_EQ(vars->gamestate, GameState::ingame);
  EXPECT_EQ(vars->loadingalpha, 0);
  auto quads = canvas.calls_of<recorded::DrawQuad>();
  ASSERT_FALSE(quads.empty());
  EXPECT_EQ(quads[0].texture, picture) << "the last frame of the fade still draws it";
  EXPECT_EQ(canvas.width(picture), 0);
  EXPECT_EQ(vars->loadingimage.id, -1);
}

TEST_F(LoadingScreenTest, WithoutPictureOnlyTheTextIsDrawn) {
  // An id of -1 means there is no picture. The two quads left are the glyphs of "Ab", and
  // loadingshown stays false because it tells of the picture, not the text.
  vars->loadingimage.id = -1;
  vars->gamestate = GameState::loading;
  canvas.forget_calls();
  renderscene(*vars, graphics);
  EXPECT_EQ(canvas.calls_of<recorded::DrawQuad>().size(), 2u);
  EXPECT_FALSE(vars->loadingshown);
}

}  // namespace
}  // namespace quillo
