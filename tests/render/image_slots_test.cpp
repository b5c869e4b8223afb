/*
 * Checks how loadimage, freeimageslot and freeimage share the picture table, and in what order the
 * quad helpers give their corners. Each slot test starts with an empty table and one 8 x 5 picture
 * on disk; the recorded calls show whether textures were loaded and removed.
 */
#include "engine/render/image_slots.hpp"

#include <gtest/gtest.h>

#include "engine/render/quads.hpp"
#include "platform/canvas/recording_canvas.hpp"
#include "tests/support/pictures.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillo {
namespace {

class ImageSlotsTest : public testing::Test {
 protected:
  ImageSlotsTest() {
    // The loader marks every slot free before pictures are loaded.
    for (Rimg& image : vars.gameimages) image.id = -1;
    write_png(folder.path() / "pic.png", 8, 5, 0xFF102030);
  }
  std::string picture() const { return (folder.path() / "pic.png").string(); }

  TempFolder folder;
  ScreenVars vars;
  RecordingCanvas canvas;
};

TEST_F(ImageSlotsTest, LoadsTakeTheLowestFreeSlot) {
  EXPECT_EQ(loadimage(vars, canvas, "roo_a", picture()), 1);
  EXPECT_EQ(loadimage(vars, canvas, "roo_b", picture()), 2);
  EXPECT_EQ(vars.gameimages[1].name, "roo_a");
  EXPECT_EQ(vars.gameimages[1].width, 8);
  EXPECT_EQ(vars.gameimages[1].height, 5);
  EXPECT_EQ(imagewidth(canvas, vars.gameimages[2].id), 8);

  // Slot 2 stays in use, so the next load has to fill the gap instead of going on to slot 3.
  vars.gameimages[1] = Rimg{-1, "", 0, 0};
  EXPECT_EQ(freeimageslot(vars), 1);
  EXPECT_EQ(loadimage(vars, canvas, "roo_c", picture()), 1);
}

TEST_F(ImageSlotsTest, AMissingFileLeavesTheSlotFreeAndUnnamed) {
  // A name left in a free slot would still match a lookup by key, so the failed load has to clear
  // it.
  vars.gameimages[1].name = "stale";
  EXPECT_EQ(loadimage(vars, canvas, "roo_x", (folder.path() / "none.png").string()), -1);
  EXPECT_EQ(vars.gameimages[1].id, -1);
  EXPECT_EQ(vars.gameimages[1].name, "");
  EXPECT_EQ(freeimageslot(vars), 1);
}

TEST_F(ImageSlotsTest, AFullTableRefusesAndReleasesThePicture) {
  // The number only has to differ from -1 for a slot to count as taken.
  for (Rimg& image : vars.gameimages) image.id = 7;
  EXPECT_EQ(freeimageslot(vars), -1);
  EXPECT_EQ(loadimage(vars, canvas, "roo_x", picture()), -1);
  auto loads = canvas.calls_of<recorded::LoadImage>();
  auto removes = canvas.calls_of<recorded::Remove>();
  // The picture is loaded before the table turns out to be full. No slot will remember its
  // texture, so loadimage itself has to remove it.
  ASSERT_EQ(loads.size(), 1u);
  ASSERT_EQ(removes.size(), 1u);
  EXPECT_EQ(removes[0].texture, loads[0].id);
}

TEST_F(ImageSlotsTest, FreeingReleasesThePictureAndTheSlot) {
  const int slot = loadimage(vars, canvas, "cha1_a", picture());
  ASSERT_EQ(slot, 1);
  // Kept for the check below, since freeimage overwrites the slot's id with -1.
  const int32_t id = vars.gameimages[slot].id;
  freeimage(vars, &canvas, slot);
  EXPECT_EQ(vars.gameimages[slot].id, -1);
  EXPECT_EQ(vars.gameimages[slot].name, "");
  auto removes = canvas.calls_of<recorded::Remove>();
  ASSERT_EQ(removes.size(), 1u);
  EXPECT_EQ(removes[0].texture, slottexture(id));

  // A free slot, the scratch entry and a slot outside the table are left alone.
  for (int other : {slot, -1, 0, 15101}) freeimage(vars, &canvas, other);
  EXPECT_EQ(canvas.calls_of<recorded::Remove>().size(), 1u);
}

TEST(QuadsTest, CornersRunClockwiseFromTopLeft) {
  struct Case {
    Point4 quad;
    Point4 expected;
  };
  // quadrect takes two opposite corners, rect_quad a corner and a size, so the first two cases
  // give the same quad. quadmirror takes a corner and a size too but swaps left and right: it
  // starts at x = 10 + 100 = 110.
  const Case cases[] = {
      {quadrect(1, 2, 11, 22), {{{1, 2}, {11, 2}, {11, 22}, {1, 22}}}},
      {rect_quad(1, 2, 10, 20), {{{1, 2}, {11, 2}, {11, 22}, {1, 22}}}},
      {quadmirror(10, 20, 100, 50), {{{110, 20}, {10, 20}, {10, 70}, {110, 70}}}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.quad, c.expected);
}

}  // namespace
}  // namespace quillo
