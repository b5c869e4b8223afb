// The demo's hall on a real offscreen canvas under each family of screen
// effects: fog over the room, the water layers, the pixelated picture, the
// glow, and the hall's wall mirror and shiny floor on their own. The hero
// stands before the mirror. Each picture is what the present pass puts on
// screen after three frames (the mirror's area trails the room by one, the
// room the screen by one), compared with its golden picture;
// QUILLO_UPDATE_GOLDEN=1 rewrites them.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/image_cache.hpp"
#include "engine/render/present.hpp"
#include "engine/script/dispatch.hpp"
#include "engine/shell/frame.hpp"
#include "engine/state/lookups.hpp"
#include "engine/world/effects_step.hpp"
#include "tests/shell/demo_run.hpp"
#include "tests/support/engine_run.hpp"
#include "tests/support/golden.hpp"
#include "tools/game_folder_writer.hpp"

namespace quillo {
namespace {

constexpr int width = 640;
constexpr int height = 480;

const std::filesystem::path golden = std::filesystem::path(QUILLO_SOURCE_DIR) / "tests" / "render" / "golden";

class DemoEffectsTest : public DemoTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(DemoTest::SetUp());
    showhall();
  }

  // The hall shown as a room change would show it, with no perspective,
  // in full light, and the hero standing before the mirror.
  void showhall() {
    const int hall = roomindex(vars, "hall");
    ASSERT_GT(hall, 0);
    vars.currentroom = hall;
    vars.fadestate = FadeState::voll;
    vars.viewport = {0, 0, width, height};
    vars.monitorwidth = width;
    vars.monitorheight = height;
    Rroom& room = vars.rooms[hall];
    room.deepline1 = room.deepline2 = 0;
    room.lightist.fill(255);
    load("roo", room.mainimage);
    for (int slot = 1; slot <= room.maxobj; ++slot) {
      const Rroomobj& object = room.objekt[slot];
      if (const Robj* definition = vars.objects.get(object.sourcenum))
        load("roo", definition->frame[object.zustand][1].image1);
    }
    const int number = roomcharindex(vars, "hero", activeroomchars);
    ASSERT_GT(number, 0);
    Rroomchar& hero = vars.roomchars[number];
    hero.iswhere = "hall";
    hero.position = {370, 420};
    hero.walkpixel = {};
    hero.aktion = 1;
    hero.startdirection = 1;
    hero.charzoom_ist = 100;
    hero.lightist.fill(255);
    hero.alphaist = 255;
    const Rcharacter& character = vars.characters[hero.sourcenum];
    for (int set : {1, 2}) load("cha" + std::to_string(number), character.frame[set][1].image1);
    rest = vars.effects;
    smooth = vars.antialias;
  }

  void load(const std::string& prefix, const std::string& name) {
    ASSERT_NE(getimage(vars, run.engine.services.graphics, run.engine.services.images, prefix, name, true), -1) << name;
  }

  // A script line, then the effects' tick `ticks` times.
  void start(const std::string& line, int ticks) {
    vars.effects = rest;
    vars.antialias = smooth;
    runscriptline(vars, run.engine.services, line);
    for (int k = 0; k < ticks; ++k) effectsstep(vars, run.engine.services.random);
  }

  // What the screen shows after three frames without ticks.
  std::vector<std::uint32_t> shown() {
    for (int k = 0; k < 3; ++k) TimerEvent(run.engine);
    Canvas& canvas = *run.engine.services.graphics.canvas;
    const TextureId screen = canvas.create_target(width, height);
    canvas.set_target(screen);
    canvas.clear(0xFF000000);
    presentrender(vars, run.engine.services.graphics);
    std::vector<std::uint32_t> pixels = canvas.read_pixels(screen);
    canvas.remove(screen);
    // The window has no alpha: only the colours show.
    for (std::uint32_t& p : pixels) p |= 0xFF000000;
    return pixels;
  }

  Reffects rest;  // no effect on
  bool smooth = true;
};

TEST_F(DemoEffectsTest, TheHallUnderEachEffectFamilyLooksLikeItsGoldenPicture) {
  struct Family {
    const char* name;
    const char* start;
    int ticks;
  };
  const Family families[] = {
      {"mirror", "stopeffect (all)", 1},
      {"fog", "starteffect (fog; 40)", 1},
      {"underwater", "starteffect (underwater)", 20},
      {"pixelate", "starteffect (pixelate; 2)", 1},
      {"bloom", "starteffect (bloom; 30)", 1},
  };
  for (const Family& family : families) {
    start(family.start, family.ticks);
    const std::vector<std::uint32_t> pixels = shown();
    EXPECT_TRUE(
        matches_golden(golden / (std::string("demo_hall_") + family.name + ".png"), pixels, width, height))
        << family.name;
  }
}

}  // namespace
}  // namespace quillo
