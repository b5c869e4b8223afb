// A small room drawn on a real canvas: its picture, an object among the
// characters and a character in front of it, zoomed to half its size and
// lit by the room, like the golden picture. QUILLO_UPDATE_GOLDEN=1
// rewrites it.

#include <gtest/gtest.h>

#include "engine/render/scene.hpp"
#include "tests/platform/canvas/canvas_fixture.hpp"
#include "tests/render/scene_fixture.hpp"
#include "tests/support/golden.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillo {
namespace {

constexpr int width = 160;
constexpr int height = 120;

// Sky above a hill of grass.
std::uint32_t garden(int x, int y) {
  const int hill = 70 + (x - 80) * (x - 80) / 200;
  if (y >= hill) return 0xFF000000 | (40 + y / 4) << 16 | (140 + y / 2) << 8 | 50;
  return 0xFF000000 | (90 + y) << 16 | (150 + y / 2) << 8 | 230;
}

// A tree: a trunk under a round crown, transparent around them.
std::uint32_t tree(int x, int y) {
  const int dx = x - 16, dy = y - 14;
  if (dx * dx + dy * dy < 14 * 14) return 0xFF2E8B3C;
  if (x >= 13 && x < 19 && y >= 24) return 0xFF7A4A22;
  return 0;
}

// A figure 32 x 64: a head over a red coat, transparent around them.
std::uint32_t figure(int x, int y) {
  const int dx = x - 16, dy = y - 10;
  if (dx * dx + dy * dy < 9 * 9) return 0xFFF0C8A0;
  if (y >= 20 && y < 54 && x >= 6 && x < 26) return 0xFFC03030;
  if (y >= 54 && ((x >= 8 && x < 14) || (x >= 18 && x < 24))) return 0xFF303040;
  return 0;
}

using ScenePixelsTest = CanvasTest;

TEST_F(ScenePixelsTest, ARoomWithAnObjectAndACharacterDrawsLikeTheGoldenPicture) {
  TempFolder folder;
  const auto load = [&](const std::string& file, int w, int h, std::uint32_t (*pixel)(int, int)) {
    write_png(folder.path() / file, w, h, pixel);
    return canvas_->load_image((folder.path() / file).string());
  };
  SceneState scene(*canvas_, width, height);
  Mainvars& m = *scene.vars;
  for (auto [slot, key, texture, w, h] :
       {std::tuple{1, "roo_garden", load("garden.png", width, height, garden), width, height},
        std::tuple{2, "roo_tree", load("tree.png", 32, 48, tree), 32, 48},
        std::tuple{3, "cha1_stand", load("figure.png", 32, 64, figure), 32, 64}})
    m.gameimages[slot] = {static_cast<int32_t>(texture), key, w, h};

  Rroom& room = scene.room();
  room.mainimage = "garden";
  room.lightist[3] = 200;  // a warm evening light
  scene.objectdef(1, "roo", "tree");
  scene.placeobject(1, 1, 60, 40, 1, 30);  // bucket 30, behind the character
  Rroomchar& hero = scene.placecharacter(1, 80, 100, 32, 64);
  hero.charzoom_ist = 50;

  const TextureId t = target(width, height, 0);
  renderscene(m, scene.graphics);
  const std::vector<std::uint32_t> pixels = canvas_->read_pixels(t);
  EXPECT_TRUE(matches_golden(std::filesystem::path(QUILLO_RENDER_GOLDEN) / "scene_garden.png", pixels, width,
                             height));
}

}  // namespace
}  // namespace quillo
