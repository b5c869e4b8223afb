// The screen effects in the run: the frame's effect passes, each into its
// target of this frame's page, and the tick's effect step before the timer
// speed is set.

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "engine/render/mirror_passes.hpp"
#include "engine/script/dispatch.hpp"
#include "engine/shell/logic_tick.hpp"
#include "tests/shell/shell_fixture.hpp"

namespace quillo {
namespace {

class EffectFrameTest : public ShellTest {
 protected:
  EffectFrameTest() {
    vars->gamestate = GameState::ingame;
    vars->fadestate = FadeState::voll;
    vars->roomcount = 1;
    vars->currentroom = 1;
    vars->rooms[1].name = "hall";
  }

  // Each target drawn into, in order, and whether it was cleared first.
  std::vector<std::pair<TextureId, bool>> drawinto() const {
    std::vector<std::pair<TextureId, bool>> targets;
    for (const recorded::Call& call : canvas->calls()) {
      if (const auto* set = std::get_if<recorded::SetTarget>(&call)) targets.push_back({set->target, false});
      if (std::holds_alternative<recorded::Clear>(call)) targets.back().second = true;
    }
    return targets;
  }

  // The member of the pair at `first` drawn into by the frame of `page`.
  TextureId drawn(int first) const { return rendertarget(run.services.graphics, drawpage(first, page)); }

  // One frame without ticks; `page` is the one it draws.
  void frame() {
    canvas->forget_calls();
    page = vars->renderpage;
    pass(0);
  }

  int page = 0;
};

// An area's shape: a diamond over the middle of the 640 x 480 screen.
void diamond(Rfxshape& shape) {
  shape.ecken[1] = {320, 40};
  shape.ecken[2] = {600, 240};
  shape.ecken[3] = {320, 440};
  shape.ecken[4] = {40, 240};
}

TEST_F(EffectFrameTest, EveryEffectPassDrawsIntoItsTargetInTheFramesOrder) {
  Rroom& room = vars->rooms[1];
  room.fxshape[1].active = true;  // a floor reflection
  room.fxshape[3].active = true;  // a wall mirror
  room.fxshape[3].style = 1;
  diamond(room.fxshape[1]);
  diamond(room.fxshape[3]);
  room.fxshape[2].style = 1;  // inactive
  Reffects& fx = vars->effects;
  fx.pixelateon = true;
  fx.pixelatelevel = 3;
  fx.warpspeedon = true;
  fx.heatalpha = 1;
  fx.underwateron = true;
  pass(0);
  fx.motionblurgrab = true;
  frame();
  const auto effect = [&](int offset) { return drawn(vars->effecttargets + offset); };
  const TextureId scene = drawn(vars->scenetarget);
  const std::vector<std::pair<TextureId, bool>> expected = {
      {drawn(vars->fxshapetargets0[1]), true},
      {drawn(vars->fxshapemask), true},
      {drawn(vars->fxshapetargets0[1]), false},
      {drawn(vars->fxshapetargets1[3]), true},
      {drawn(vars->fxshapemask), true},
      {drawn(vars->fxshapetargets1[3]), false},
      {scene, true},
      {drawn(vars->pixelatetarget3), true},
      // warp speed: the previous scene into the layer both are, then over the scene
      {effect(0), true},
      {scene, false},
      // heat: this scene into two layers, each cut to its rows
      {effect(0), true},
      {effect(2), true},
      {effect(0), false},
      {effect(2), false},
      {scene, false},
      // underwater: this scene into one copy, whose rows the four layers show
      {effect(0), true},
      {scene, false},
      {rendertarget(run.services.graphics, vars->motionblurtargets), true},
      {drawn(vars->interfacetarget), true},
      {no_texture, true},
  };
  EXPECT_EQ(drawinto(), expected);
  EXPECT_EQ(fx.heatlayer, 2);
  EXPECT_EQ(fx.underwaterlayer, 4);
  EXPECT_EQ(fx.motionblurslot, 2);

  const auto clears = canvas->calls_of<recorded::Clear>();
  EXPECT_EQ(clears[1].colour, 0xFFFFFFFFu) << "the mask starts opaque";
  EXPECT_EQ(clears[0].colour, 0u);
  // The heat layers and the motion-blur capture copy this frame's scene,
  // the warp layers the previous one.
  const auto quads = canvas->calls_of<recorded::DrawQuad>();
  const auto copyinto = [&](TextureId target) {
    std::vector<TextureId> sources;
    for (const auto& quad : quads)
      if (quad.target == target) sources.push_back(quad.texture);
    return sources;
  };
  const TextureId previous = rendertarget(run.services.graphics, vars->scenetarget + page);
  EXPECT_EQ(copyinto(effect(0)), (std::vector<TextureId>{previous, scene, scene}));
  EXPECT_EQ(copyinto(effect(2)), std::vector<TextureId>{scene});
  EXPECT_EQ(copyinto(rendertarget(run.services.graphics, vars->motionblurtargets)), std::vector<TextureId>{scene});
}

// The characters go into an area's target only within its shape's box; the
// mask, held to what they reached (here, on a canvas that does not follow
// it, the whole target), is drawn only when the shape holds some of that
// and not all.
TEST_F(EffectFrameTest, AnAreaNeedsItsMaskOnlyWhereTheShapeHoldsSomeOfWhatWasDrawn) {
  struct Case {
    const char* what;
    std::array<TPoint, 4> corners;
    std::vector<bool> passes;  // each target drawn into: the area, or the mask, and whether cleared
  };
  const Case cases[] = {
      {"a diamond within the screen", {TPoint{320, 40}, TPoint{600, 240}, TPoint{320, 440}, TPoint{40, 240}},
       {true, true, false}},
      {"all of the screen and more", {TPoint{-10, -10}, TPoint{700, -10}, TPoint{700, 500}, TPoint{-10, 500}},
       {true}},
      {"off the screen", {TPoint{-100, 0}, TPoint{-50, 0}, TPoint{-50, 50}, TPoint{-100, 50}}, {true, true}},
  };
  Rfxshape& shape = vars->rooms[1].fxshape[2];
  shape.active = true;
  pass(0);
  for (const Case& c : cases) {
    for (int k = 0; k < 4; ++k) shape.ecken[k + 1] = c.corners[static_cast<size_t>(k)];
    frame();
    const TextureId area = drawn(vars->fxshapetargets0[2]);
    const TextureId mask = drawn(vars->fxshapemask);
    std::vector<bool> passes;
    for (const auto& [target, cleared] : drawinto()) {
      if (target != area && target != mask) continue;
      EXPECT_EQ(target, passes.size() == 1 && c.passes.size() == 3 ? mask : area) << c.what;
      passes.push_back(cleared);
    }
    EXPECT_EQ(passes, c.passes) << c.what;
    const auto clips = canvas->calls_of<recorded::Clip>();
    ASSERT_FALSE(clips.empty()) << c.what;
    EXPECT_EQ(clips[0], (recorded::Clip{area, shapebounds(shape, vars->rooms[1])})) << c.what;
    if (c.passes.size() == 3) EXPECT_EQ(clips.at(1), (recorded::Clip{mask, {0, 0, 640, 480}})) << c.what;
  }
}

TEST_F(EffectFrameTest, NoAreasWhileTheyAreSwitchedOff) {
  vars->rooms[1].fxshape[1].active = true;
  vars->fxshapesenabled = false;
  pass(0);
  frame();
  const auto targets = drawinto();
  ASSERT_FALSE(targets.empty());
  EXPECT_EQ(targets.front().first, drawn(vars->scenetarget));
}

// Slow motion changes the speed in the tick that changes it; lightning
// reshapes after it; an open menu stops both.
TEST_F(EffectFrameTest, TheTickStepsTheEffectsBeforeTheTimerSpeed) {
  runscriptline(*vars, run.services, "starteffect (slowmotion; 50)");
  runscriptline(*vars, run.services, "starteffect (lightning; 3; 0; 0; 100; 100; 255; 255; 255; 5; 10; 2)");
  vars->lightnings[3].countdown = 1;
  const auto shape = vars->lightnings[3].points;
  clockms += 20;
  processgame(run, {});
  EXPECT_EQ(vars->effects.slowmotionvalue, 127);
  EXPECT_FLOAT_EQ(run.services.timer.speed(), static_cast<float>(127 * 50 / 255.0));
  EXPECT_NE(vars->lightnings[3].points, shape);

  runscriptline(*vars, run.services, "starteffect (fog; 50; fade)");
  vars->menuopen = vars->menufadein = true;
  clockms += 20;
  processgame(run, {});
  EXPECT_EQ(vars->effects.fogalpha, 0u);
  vars->menuopen = false;
  clockms += 20;
  processgame(run, {});
  EXPECT_EQ(vars->effects.fogalpha, 0x02000000u);
}

}  // namespace
}  // namespace quillo
