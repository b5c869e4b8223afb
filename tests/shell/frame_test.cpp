/*
 * Checks what a frame pass does and in what order: connect the device when first needed, run the
 * due ticks, draw into one page of each target pair, present the other page, then flip. The tests
 * drive passes through the fixture, then read the recording canvas's calls, the messages shown and
 * the fields of vars. Where connecting would blur the result, a pass(0) does it first and
 * forget_calls starts a fresh record. The failure tests take away the font, the targets or the
 * canvas and expect a single message. The last ones cover how errors are shown and worded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/shell/error_box.hpp"
#include "engine/state/arithmetic.hpp"
#include "tests/shell/shell_fixture.hpp"
#include "tests/support/loading_game.hpp"

namespace quillo {
namespace {

using FrameTest = ShellTest;

// The target ids of the draw calls of the frame.
std::vector<TextureId> drawn_targets(const RecordingCanvas& canvas) {
  // A clear stands for a target here, so a pass that draws into a target without clearing it
  // leaves no entry. The window appears as no_texture.
  std::vector<TextureId> targets;
  for (const auto& clear : canvas.calls_of<recorded::Clear>()) targets.push_back(clear.target);
  return targets;
}

// The first frame makes the scene and interface pairs and the 17 patterns;
// the rest of the 55 targets keep their places in the order and are made,
// each group whole, when first asked for.
TEST_F(FrameTest, TheFirstFrameConnectsTheDeviceAndMakesTheTargetsOfEveryFrame) {
  pass();
  ASSERT_EQ(run.device, DeviceState::connected);
  EXPECT_EQ(canvas->calls_of<recorded::CreateTarget>().size(), 21u);
  // An index is settled before its target exists: this one is already 53 although its pair is not
  // among the 21 made so far.
  EXPECT_EQ(vars->fxshapetargets1[3], 53);
  struct Case {
    int index;
    int width;
    int height;
    size_t made;  // targets made by asking for it
  };
  // The order of the rows matters, because `made` is what one request adds to those before it.
  // Asking for motionblurtargets + 4 makes its whole group of five, so motionblurtargets in the
  // next row adds 0, while effecttargets + 3 and + 6 lie in different pairs and add 2 each.
  const Case cases[] = {
      {vars->scenetarget, 640, 480, 0},        {vars->interfacetarget + 1, 640, 480, 0},
      {vars->noisetargets, 512, 512, 0},       {vars->scanlinetarget, 512, 512, 0},
      {vars->pixelatetarget1, 320, 240, 2},    {vars->pixelatetarget2, 160, 120, 2},
      {vars->pixelatetarget3 + 1, 80, 60, 2},  {vars->motionblurtargets + 4, 640, 480, 5},
      {vars->motionblurtargets, 640, 480, 0},  {vars->effecttargets + 3, 640, 480, 2},
      {vars->effecttargets + 6, 640, 480, 2},  {vars->snapshottarget, 640, 480, 1},
      {vars->fxshapemask, 640, 480, 2},        {vars->fxshapetargets1[3] + 1, 640, 480, 2},
  };
  for (const Case& c : cases) {
    canvas->forget_calls();
    const TextureId target = rendertarget(run.services.graphics, c.index);
    EXPECT_EQ(canvas->calls_of<recorded::CreateTarget>().size(), c.made) << c.index;
    EXPECT_EQ(canvas->width(target), c.width) << c.index;
    EXPECT_EQ(canvas->height(target), c.height) << c.index;
  }
  // Connecting also reads the font and the system pictures, so these are filled in after the same
  // first pass.
  EXPECT_EQ(vars->systemlineheight, 14);
  EXPECT_EQ(vars->holeimage.width, 512);
  EXPECT_EQ(vars->loadingimage.name, "sys_loading");
  EXPECT_EQ(vars->devicetech, "recording");
}

// Frames of a room without effect areas or effects make no target.
TEST_F(FrameTest, PlayWithoutEffectsMakesNoFurtherTarget) {
  // Connecting makes the targets every frame needs; they are forgotten here so that only what play
  // adds is counted.
  pass(0);
  canvas->forget_calls();
  vars->gamestate = GameState::ingame;
  vars->roomcount = 1;
  vars->currentroom = 1;
  for (int frame = 0; frame < 3; ++frame) pass(0);
  EXPECT_TRUE(canvas->calls_of<recorded::CreateTarget>().empty());
  Rfxshape& floor = vars->rooms[1].fxshape[2];
  floor.active = true;  // a floor reflection over the lower half of the screen
  floor.ecken[1] = {0, 240};
  floor.ecken[2] = {640, 240};
  floor.ecken[3] = {640, 480};
  floor.ecken[4] = {0, 480};
  pass(0);
  // The shape covers half of the screen, so it holds some of what was drawn but not all, and the
  // mask is needed too. The area's pair is requested before the mask's, which puts the first pages
  // at made[0] and made[2].
  const auto made = canvas->calls_of<recorded::CreateTarget>();
  ASSERT_EQ(made.size(), 4u) << "its pair and the mask pair";
  EXPECT_EQ(made[0].id, rendertarget(run.services.graphics, vars->fxshapetargets0[2]));
  EXPECT_EQ(made[2].id, rendertarget(run.services.graphics, vars->fxshapemask));
}

// With pixelation a picture takes two flips to reach the window. If page is 0, the scene goes into
// page 1; the next frame pixelates that into page 0 of pixelatetarget2, and the frame after
// presents it. The interface skips the middle step and is shown one frame after it is drawn.
TEST_F(FrameTest, EveryPassDrawsThePageAfterAndPresentShowsThePage) {
  vars->gamestate = GameState::ingame;
  vars->effects.pixelateon = true;
  vars->effects.pixelatelevel = 2;
  // A statement the tick runs records the page it sees.
  std::vector<int> tickpages;
  hooks.set(Command::textout, [&](Mainvars& m, Services&, const Statement&) {
    tickpages.push_back(m.renderpage);
    return Flow::next;
  });
  pass(0);  // connects; the timer starts empty
  for (int frame = 0; frame < 2; ++frame) {
    // Read before the pass, which flips renderpage; the checks below are all relative to this
    // value.
    const int page = vars->renderpage;
    canvas->forget_calls();
    tickpages.clear();
    vars->pendingticks = 2;
    vars->pendingcommand = "textout(page)";
    clockms += 20;
    pass();
    const Graphics& g = run.services.graphics;
    EXPECT_EQ(drawn_targets(*canvas),
              (std::vector<TextureId>{rendertarget(g, vars->scenetarget + (page ^ 1)),
                                      rendertarget(g, vars->pixelatetarget2 + (page ^ 1)),
                                      rendertarget(g, vars->interfacetarget + (page ^ 1)),
                                      no_texture}));
    auto quads = canvas->calls_of<recorded::DrawQuad>();
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].texture, rendertarget(g, vars->scenetarget + page)) << "pixelated from the page shown";
    EXPECT_EQ(quads[1].texture, rendertarget(g, vars->pixelatetarget2 + page));
    EXPECT_EQ(quads[2].texture, rendertarget(g, vars->interfacetarget + page));
    EXPECT_EQ(tickpages, std::vector<int>{page}) << "the tick runs before the flip";
    EXPECT_EQ(vars->renderpage, page ^ 1);
  }
}

// The first 20 ms pass still gives one tick, and that tick raises the speed so that the second
// gives eight. Two flips lead back to the starting page, which looks the same as no flip at all,
// so a third pass is needed to prove that flipping goes on.
TEST_F(FrameTest, ASkippedCutsceneDrawsNothingButTicksAndFlips) {
  vars->gamestate = GameState::ingame;
  pass(0);
  vars->cutmode.incutscene = true;
  vars->cutmode.jumpover = true;
  canvas->forget_calls();
  const int page = vars->renderpage;
  pass(20);  // the first tick sets the skip speed
  pass(20);
  EXPECT_TRUE(canvas->calls().empty());
  EXPECT_EQ(ticks(), 1 + 8);
  EXPECT_EQ(vars->renderpage, page);
  pass(20);
  EXPECT_EQ(vars->renderpage, page ^ 1);
}

// Without font.xml the connection fails. Five passes of 1000 would make many ticks due, yet none
// runs, and the failure stops the timer and asks to close.
TEST_F(FrameTest, NoTickRunsBeforeTheDeviceConnects) {
  std::filesystem::remove(folder.path() / "data/font.xml");
  vars->gamestate = GameState::ingame;
  for (int frame = 0; frame < 5; ++frame) pass(1000);
  EXPECT_EQ(ticks(), 0);
  EXPECT_EQ(run.device, DeviceState::failed);
  ASSERT_EQ(messages.size(), 1u) << "reported once";
  // Only the start of the message is compared, since the rest depends on the machine's kernel and
  // the renderer.
  EXPECT_EQ(messages[0].rfind("Could not initialize Render Device. Linux ", 0), 0u) << messages[0];
  EXPECT_TRUE(vars->versionrefused);
  EXPECT_TRUE(vars->closerequested);
  EXPECT_FALSE(run.services.timer.enabled());
}

// The second pass shows that a failed device is not reported again.
TEST_F(FrameTest, ARefusedTargetIsADeviceFailure) {
  refusetargets = true;
  vars->gamestate = GameState::ingame;
  pass();
  pass();
  EXPECT_EQ(ticks(), 0);
  EXPECT_EQ(messages.size(), 1u);
}

TEST_F(FrameTest, NoCanvasIsADeviceFailure) {
  platform.nocanvas = true;
  pass();
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_TRUE(vars->closerequested);
}

// A fade of 250 in the loading state lets the next tick start the loader, which runs to its end
// inside that one tick and draws nested frames meanwhile.
TEST_F(FrameTest, TheLoaderRepaintsFromInsideItsTick) {
  write_loading_game(folder.path(), loadinggame(), {});
  vars->tempfolder = (folder.path() / "tmp").string();
  std::vector<GameState> shown;  // the state at each present
  platform.on_present = [&] { shown.push_back(vars->gamestate); };
  vars->gamestate = GameState::loading;
  vars->loadingalpha = 250;
  pass(0);
  pass();
  EXPECT_EQ(vars->gamestate, GameState::loadingdone);
  ASSERT_GT(shown.size(), 10u) << "a repaint after each loading step";
  // The two presents left out belong to the outer passes: the one that connects and the one whose
  // tick loads.
  EXPECT_EQ(std::count(shown.begin(), shown.end(), GameState::isloading), shown.size() - 2)
      << "the nested frames' ticks do nothing";
}

TEST_F(FrameTest, MotionBlurCapturesCycleThroughFiveTargets) {
  vars->gamestate = GameState::ingame;
  vars->effects.druggedrest = false;
  pass(0);
  std::vector<int> slots;
  for (int frame = 0; frame < 6; ++frame) {
    vars->effects.motionblurgrab = true;
    vars->effects.druggedcorners[1] = {frame, 0};
    // Noted before the pass, which moves on to the next slot. Slots count from 1 and targets from
    // motionblurtargets, hence the - 1 below.
    slots.push_back(vars->effects.motionblurslot);
    canvas->forget_calls();
    pass(0);
    EXPECT_FALSE(vars->effects.motionblurgrab);
    auto clears = drawn_targets(*canvas);
    EXPECT_NE(std::find(clears.begin(), clears.end(),
                        rendertarget(run.services.graphics, vars->motionblurtargets + slots.back() - 1)),
              clears.end());
  }
  EXPECT_EQ(slots, (std::vector<int>{1, 2, 3, 4, 5, 1}));
  // Slot 1 was overwritten by the sixth frame, but slot 2 still holds the corner of frame 1, so
  // its x is 1: each capture keeps the corners it was taken with.
  EXPECT_EQ(vars->effects.motionblurcorners[2][1].x, 1);
}

}  // namespace
}  // namespace quillo

namespace quillo {
namespace {

TEST_F(FrameTest, ATickErrorIsShownOncePerRunAndLoggedEachTime) {
  for (int tick = 0; tick < 3; ++tick) showerror(run, "index 0 outside 1..300");
  EXPECT_EQ(messages, std::vector<std::string>{"index 0 outside 1..300"});
  ASSERT_EQ(vars->konsole.liste.size(), 3u);
  // The literal is split because a hex escape takes in every hex digit that follows, and the E of
  // Error is one.
  EXPECT_EQ(vars->konsole.liste[0], "\xA6" "Error: index 0 outside 1..300");
}

// A click whose statement fails (the verb coin's "coinreturn()" here)
// reaches the player through the frame pass as a tick's error does: shown
// the first time, logged each time.
TEST_F(FrameTest, AnEventsErrorIsShownByTheFramePass) {
  vars->gamestate = GameState::ingame;
  vars->fadestate = FadeState::voll;
  vars->coinshown = true;
  // The return type is spelled out because a lambda that only throws would otherwise return void,
  // not the Flow a handler gives back.
  hooks.set(Command::coinreturn, [](Mainvars&, Services&, const Statement&) -> Flow {
    throw ConversionError("\"half\" is no number");
  });
  WindowInput input(*vars, run.services);
  for (int click = 0; click < 2; ++click) {
    platform.queued.push_back([](WindowEvents& events) { events.mousedown(button_left, {}, 5, 5); });
    framepass(run, input, 0);
  }
  EXPECT_EQ(messages, std::vector<std::string>{"\"half\" is no number"});
  // Compared by its ending, as the logged line has text before the error that the message box does
  // not show.
  EXPECT_EQ(std::count_if(vars->konsole.liste.begin(), vars->konsole.liste.end(),
                          [](const std::string& line) { return line.ends_with(": \"half\" is no number"); }),
            2);
}

}  // namespace
}  // namespace quillo

namespace quillo {
namespace {

// The release is cut after its second number: 6.1.0-18-amd64 becomes 6.1, while 5.15 and 7 have
// nothing to cut and stay whole.
TEST(DeviceFailureTest, TheMessageNamesTheKernelAndTheRenderer) {
  struct Case {
    const char* release;
    const char* expected;
  };
  const Case cases[] = {
      {"6.1.0-18-amd64", "Could not initialize Render Device. Linux 6.1 OpenGL 4.5"},
      {"5.15", "Could not initialize Render Device. Linux 5.15 OpenGL 4.5"},
      {"7", "Could not initialize Render Device. Linux 7 OpenGL 4.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(devicefailuremessage(c.release, "OpenGL 4.5"), c.expected);
}

}  // namespace
}  // namespace quillo
