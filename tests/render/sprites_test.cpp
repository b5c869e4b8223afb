// Where and how one character, object, particle or inventory grid is drawn.

#include "engine/render/sprites.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

#include "engine/render/image_slots.hpp"
#include "engine/render/quads.hpp"
#include "platform/canvas/recording_canvas.hpp"
#include "tests/render/scene_fixture.hpp"

namespace quillo {
namespace {

using recorded::DrawQuad;

// The drawing tests share a canvas that records its calls and a scene whose variables `m` they
// change directly. A test sets up state, calls a draw function and compares the recorded quads,
// which come back in the order they were drawn. Tests that draw in rounds call forget_calls() in
// between, since the record otherwise keeps growing.
class SpritesTest : public testing::Test {
 protected:
  std::vector<DrawQuad> quads() const { return canvas.calls_of<DrawQuad>(); }

  // Gives slot `slot` to another picture, as a room change followed by a
  // new load would; the picture it held goes to a new slot.
  void reuseslot(int slot, const std::string& otherkey) {
    // The key is copied out first, because once the slot is refilled it carries the other name.
    const std::string key = m.gameimages[slot].name;
    freeimage(m, &canvas, slot);
    scene.picture(otherkey, 8, 8);
    // If the new picture landed elsewhere, the old slot would be merely empty and the callers
    // would test a different case. A failing ASSERT leaves this helper but not the test that
    // called it.
    ASSERT_EQ(scene.slotof(otherkey), slot);
    scene.picture(key, 20, 40);
  }

  // Members are built in this order: the scene takes the canvas, and `m` is bound to variables the
  // scene owns.
  RecordingCanvas canvas;
  SceneState scene{canvas};
  Mainvars& m = *scene.vars;
};

TEST(ZoomStep, HundredthsPerRowByZoomFactor) {
  // Factors 1 to 9 give that many hundredths. 0, 10 and -1 lie outside that range and fall back to
  // 0.03, the same step as factor 3.
  const std::pair<int, double> cases[] = {{1, 0.01}, {2, 0.02}, {3, 0.03}, {4, 0.04}, {5, 0.05},  {6, 0.06},
                                          {7, 0.07}, {8, 0.08}, {9, 0.09}, {0, 0.03}, {10, 0.03}, {-1, 0.03}};
  for (auto [factor, step] : cases) EXPECT_DOUBLE_EQ(zoomstep(factor), step) << factor;
}

TEST_F(SpritesTest, CharacterZoomFollowsTheDepthLines) {
  struct Case {
    const char* what;
    int deepline1, deepline2, zoomfactor;
    float feet;  // y in pixels; rows of 20
    int percent;
    bool dontzoom;
    double zoom;
  };
  // Feet at 60 are on row 3 but count as row 5, the first line: 1 - 15 x 0.05 = 0.25. Row 1 with
  // factor 9 would give 1 - 19 x 0.09 = -0.71 and is held at 0.05. Lines that coincide or are
  // reversed cause no shrinking, and dontzoom sets aside the 80 % as well as the lines.
  const Case cases[] = {
      {"on the second line", 5, 20, 5, 400, 80, false, 0.8},
      {"below the second line", 5, 20, 5, 460, 80, false, 0.8},
      {"ten rows above it", 5, 20, 5, 200, 80, false, 0.5 * 0.8},
      {"above the first line keeps its size there", 5, 20, 5, 60, 80, false, 0.25 * 0.8},
      {"never below 5 %", 0, 20, 9, 20, 100, false, 0.05},
      {"both lines on one row, standing on it", 10, 10, 5, 200, 100, false, 1.0},
      {"first line below the second, standing between", 15, 10, 5, 250, 100, false, 1.0},
      {"not zoomed", 5, 20, 5, 200, 80, true, 1.0},
  };
  for (const Case& c : cases) {
    Rroom& room = scene.room();
    room.deepline1 = c.deepline1;
    room.deepline2 = c.deepline2;
    room.zoomfactor = c.zoomfactor;
    Rroomchar& rc = scene.placecharacter(1, 100, c.feet);
    rc.charzoom_ist = c.percent;
    m.characters[1].dontzoom = c.dontzoom;
    EXPECT_NEAR(charzoom(rc, m.characters[1], room, m.cellsize), c.zoom, 1e-12) << c.what;
    // charzoom also stores its result in the character. A stopped zoom later returns that stored
    // value, so both have to agree.
    EXPECT_NEAR(rc.zoom, c.zoom, 1e-12) << c.what;
  }
}

// With stopzoom set, the depth lines have no say: the stored 0.7 is returned and the field is left
// as it was.
TEST_F(SpritesTest, AStoppedZoomKeepsItsLastValue) {
  scene.room().deepline2 = 20;
  scene.room().zoomfactor = 5;
  Rroomchar& rc = scene.placecharacter(1, 100, 200);
  rc.zoom = 0.7;
  rc.stopzoom = true;
  EXPECT_DOUBLE_EQ(charzoom(rc, m.characters[1], scene.room(), m.cellsize), 0.7);
  EXPECT_DOUBLE_EQ(rc.zoom, 0.7);
}

// A 20 x 40 picture anchored at its bottom middle, the feet at (100, 300).
TEST_F(SpritesTest, CharacterFramesArePlacedByTheirAnchorAndZoom) {
  struct Case {
    const char* what;
    int percent;
    bool flipped, antialias;
    Point4 corners;
    SourceRect source;
  };
  // The anchor stays at (100, 300) while the size changes: at 50 % the picture is 10 x 20, so its
  // left is 100 - 5 and its top 300 - 20. Enlarging trims the source at its right and bottom, by
  // half a pixel with antialias and by a whole one without.
  const Case cases[] = {
      {"full size", 100, false, true, rect_quad(90, 260, 20, 40), {0, 0, 20, 40}},
      {"half size about the anchor", 50, false, true, rect_quad(95, 280, 10, 20), {0, 0, 20, 40}},
      {"enlarged, the source shrunk", 150, false, true, rect_quad(85, 240, 30, 60), {0, 0, 19.5, 39.5}},
      {"enlarged without antialias", 150, false, false, rect_quad(85, 240, 30, 60), {0, 0, 19, 39}},
      // Animation 80 wide, anchor x 30, picture offset 5: x1 = 80 - 5 - 20,
      // anchor 80 - 30.
      {"flipped", 100, true, true, quadmirror(105, 260, 20, 40), {0, 0, 20, 40}},
  };
  for (const Case& c : cases) {
    Rroomchar& rc = scene.placecharacter(1, 100, 300);
    rc.charzoom_ist = c.percent;
    m.antialias = c.antialias;
    if (c.flipped) {
      // Mirroring happens within the width of the whole animation, so that width, the anchor and
      // the picture's offset all matter. The offset becomes 55 and the anchor 50, which puts the
      // left edge at 100 + 55 - 50 = 105.
      m.characters[1].width[1] = 80;
      m.characters[1].middle[1] = {30, 40};
      m.characters[1].frame.write(1).write(1).x1 = 5;
    }
    canvas.forget_calls();
    drawcharsprite(m, scene.graphics, 1, c.flipped);
    ASSERT_EQ(quads().size(), 1u) << c.what;
    EXPECT_EQ(quads()[0].texture, scene.charpicture(1)) << c.what;
    EXPECT_EQ(quads()[0].corners, c.corners) << c.what;
    EXPECT_EQ(quads()[0].source, c.source) << c.what;
  }
}

TEST_F(SpritesTest, CharactersMoveWithTheRoomTheShakeAndTheSlide) {
  // The shake, the slide and wx are added, while the room position and walkpixel are subtracted.
  // The 10 and 40 in the sum below are the anchor, half the picture's width and its full height.
  scene.placecharacter(1, 100, 300).walkpixel = {4, 6};
  scene.room().position = {30, 10};
  scene.room().wx = 16;
  m.jigglex = 2;
  m.jiggley = 3;
  m.slideoffset = {5, 7};
  drawcharsprite(m, scene.graphics, 1, false);
  // 100 + 2 + 5 + 16 - 30 - 10 - 4, 300 + 3 + 7 - 10 - 40 - 6
  EXPECT_EQ(quads().at(0).corners, rect_quad(79, 254, 20, 40));
}

TEST_F(SpritesTest, CharactersAreLitByTheRoomOrErasedInClassicDark) {
  Rroomchar& rc = scene.placecharacter(1, 100, 300);
  // Light entries 1, 2 and 3 are red, green and blue. Each is scaled by the room's matching entry,
  // and alphaist becomes the top byte of the colour, 128 = 0x80.
  rc.lightist[1] = 200;
  rc.lightist[2] = 100;
  rc.lightist[3] = 50;
  rc.alphaist = 128;
  scene.room().lightist[2] = 128;
  drawcharsprite(m, scene.graphics, 1, false);
  // The second draw repeats the same character, so the differences come from this switch alone:
  // light and alpha are dropped for opaque white, and the blend becomes the eraser.
  m.effects.classicdark = true;
  drawcharsprite(m, scene.graphics, 1, false);
  ASSERT_EQ(quads().size(), 2u);
  EXPECT_EQ(quads()[0].colours, same_colour(0x80C83232));  // 100 x 128 / 255 rounds to 50
  EXPECT_EQ(quads()[0].blend, Blend::normal);
  EXPECT_EQ(quads()[1].colours, same_colour(0xFFFFFFFF));
  EXPECT_EQ(quads()[1].blend, Blend::eraser);
}

// The room objects of each kind of room, lit (200, 100, 50) with alpha 200
// in a room lit (255, 128, 255); the object at (100, 50) with its picture
// at offset (3, 4) in a room scrolled to (10, 20) with wx 5.
TEST_F(SpritesTest, ObjectsTakeColourBlendAndPlaceFromTheirRoom) {
  enum Role { scenery, subroom, coin, taskbar, anyroom };
  struct Case {
    const char* what;
    Role role;
    bool classicdark, drawadd;
    const char* prefix;
    float left, top;
    std::uint32_t colour;
    Blend blend;
  };
  // Offsets depend on the role. Scenery takes shake, slide and wx: 100 + 3 - 10 + 2 + 7 + 5 = 107.
  // A subroom does not slide, giving 100. The coin adds coinpos and the shake but not wx: 103 + 40
  // - 10 + 2 = 135. The taskbar and any-room take wx without shake or slide, giving 98, and the
  // taskbar's top is 54 - 20 + 480 + 6 - 30 = 490.
  const Case cases[] = {
      {"lit", scenery, false, false, "roo", 107, 44, 0xC8C83232, Blend::normal},
      {"added unlit", scenery, false, true, "roo", 107, 44, 0xC8C86432, Blend::add},
      {"classic dark", scenery, true, false, "roo", 107, 44, 0xC8000000, Blend::shadow},
      {"classic dark beats added", scenery, true, true, "roo", 107, 44, 0xC8000000, Blend::shadow},
      {"subroom", subroom, false, false, "sub", 100, 35, 0x64C86432, Blend::normal},
      {"subroom in classic dark", subroom, true, false, "sub", 100, 35, 0x64C86432, Blend::normal},
      {"subroom added", subroom, false, true, "sub", 100, 35, 0x64C86432, Blend::add},
      {"verb coin", coin, true, false, "coi", 135, 95, 0xC8C86432, Blend::normal},
      {"taskbar", taskbar, true, false, "tas", 98, 490, 0x28C86432, Blend::normal},
      {"any-room", anyroom, false, false, "any", 98, 34, 0x28C86432, Blend::normal},
  };
  Rroom& room = scene.room();
  room.position = {10, 20};
  room.wx = 5;
  room.lightist[2] = 128;
  m.jigglex = 2;
  m.jiggley = 1;
  m.slideoffset = {7, 9};
  m.coinpos = {40, 60};
  m.taskbaroffset = 6;
  m.taskbary = 30;
  // These alphas multiply the object's 200 in their own kind of room: 200 x 128 / 255 gives 100 =
  // 0x64 for the subroom, 200 x 51 / 255 gives 40 = 0x28 for the taskbar and any-room, and the
  // coin's 255 leaves 0xC8.
  m.subroomalpha = 128;
  m.coinalpha = 255;
  m.barroomalpha = 51;
  for (const Case& c : cases) {
    // Room 1 plays one role at a time. The unused roles are set to a number other than 1, so a
    // role from the previous case cannot linger.
    m.subroom = c.role == subroom ? 1 : -1;
    m.coinroom = c.role == coin ? 1 : -1;
    m.taskbarroom = c.role == taskbar ? 1 : 0;
    m.anyroom = c.role == anyroom ? 1 : -1;
    m.effects.classicdark = c.classicdark;
    // The name is defined again with the prefix of the current role, and the texture check below
    // then shows that the picture was looked up under that prefix.
    const TextureId picture = scene.objectdef(1, c.prefix, "lamp");
    m.objects[1].drawadd = c.drawadd;
    m.objects[1].frame.write(1).write(1).x1 = 3;
    m.objects[1].frame.write(1).write(1).y1 = 4;
    Rroomobj& object = scene.placeobject(1, 1, 100, 50);
    object.lightist[1] = 200;
    object.lightist[2] = 100;
    object.lightist[3] = 50;
    object.alphaist = 200;
    canvas.forget_calls();
    drawobject(m, scene.graphics, 1, 1);
    ASSERT_EQ(quads().size(), 1u) << c.what;
    EXPECT_EQ(quads()[0].texture, picture) << c.what;
    EXPECT_EQ(quads()[0].corners, rect_quad(c.left, c.top, 20, 20)) << c.what;
    EXPECT_EQ(quads()[0].colours, same_colour(c.colour)) << c.what;
    EXPECT_EQ(quads()[0].blend, c.blend) << c.what;
  }
}

TEST_F(SpritesTest, ObjectsWithoutAntialiasStandOnWholePixels) {
  scene.objectdef(1, "roo", "lamp");
  scene.placeobject(1, 1, 100.4f, 50.6f);
  // Positions are rounded to the nearest pixel, not cut off: 100.4 becomes 100 and 50.6 becomes
  // 51.
  m.antialias = false;
  drawobject(m, scene.graphics, 1, 1);
  EXPECT_EQ(quads().at(0).corners, rect_quad(100, 51, 20, 20));
}

TEST_F(SpritesTest, ParticlesTurnAboutTheirCentre) {
  scene.room().lightist[2] = 128;
  const TextureId drop = scene.objectdef(2, "par", "drop", 20, 10);
  Robj& definition = m.objects[2];
  definition.frame.write(1).write(1).x1 = 2;
  definition.frame.write(1).write(1).y1 = 3;
  Rparticle& particle = m.particles[7];
  particle = {};
  particle.object = 2;
  particle.state = 1;
  particle.anipos.fill(1);
  particle.x = 100.4;
  particle.y = 50.6;
  drawparticle(m, scene.graphics, 7);
  // A quarter turn takes an offset (x, y) from the centre to (-y, x), clockwise on a screen whose
  // y grows downwards. The top left corner, (-10, -5) from (102, 54), goes to (5, -10) and so to
  // (107, 44).
  particle.angle = std::numbers::pi / 2;
  // An added particle ignores the room's light, so the green of 0x80 in the first quad is back at
  // 0xFF in the second.
  definition.drawadd = true;
  drawparticle(m, scene.graphics, 7);

  ASSERT_EQ(quads().size(), 2u);
  // The centre (10, 5) of the picture lies at (100 + 2, 51 + 3).
  EXPECT_EQ(quads()[0].texture, drop);
  EXPECT_EQ(quads()[0].corners, rect_quad(92, 49, 20, 10));
  EXPECT_EQ(quads()[0].source, (SourceRect{0, 0, 20, 10}));
  EXPECT_EQ(quads()[0].colours, same_colour(0xFFFF80FF));
  EXPECT_EQ(quads()[0].blend, Blend::normal);
  const Point2 turned[] = {{107, 44}, {107, 64}, {97, 64}, {97, 44}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(quads()[1].corners[i].x, turned[i].x, 1e-4) << i;
    EXPECT_NEAR(quads()[1].corners[i].y, turned[i].y, 1e-4) << i;
  }
  EXPECT_EQ(quads()[1].colours, same_colour(0xFFFFFFFF));
  EXPECT_EQ(quads()[1].blend, Blend::add);
}

TEST_F(SpritesTest, SlotsFreedAndReusedAreLookedUpAgain) {
  const TextureId lamp = scene.objectdef(1, "roo", "lamp");
  scene.placeobject(1, 1, 100, 50);
  scene.placecharacter(2, 100, 300);
  scene.objectdef(3, "par", "drop");
  Rparticle& particle = m.particles[1];
  particle.object = 3;
  particle.state = 1;
  particle.anipos.fill(1);
  // This first round makes the draw functions use the original slots, so that any slot number kept
  // in a frame is out of date once the pictures move.
  drawobject(m, scene.graphics, 1, 1);
  drawcharsprite(m, scene.graphics, 2, false);
  drawparticle(m, scene.graphics, 1);
  const int slots[] = {m.objects[1].frame[1][1].image1num, m.characters[2].frame[1][1].image1num,
                       m.objects[3].frame[1][1].image1num};
  EXPECT_EQ(slots[0], scene.slotof("roo_lamp"));

  for (int slot : slots) reuseslot(slot, "roo_other" + std::to_string(slot));
  canvas.forget_calls();
  drawobject(m, scene.graphics, 1, 1);
  drawcharsprite(m, scene.graphics, 2, false);
  drawparticle(m, scene.graphics, 1);
  ASSERT_EQ(quads().size(), 3u);
  const std::string keys[] = {"roo_lamp", "cha2_stand", "par_drop"};
  for (int k = 0; k < 3; ++k) {
    const int now = scene.slotof(keys[k]);
    // The picture must really have moved, or the texture check after it would pass even with an
    // outdated slot number.
    EXPECT_NE(now, slots[k]) << keys[k];
    EXPECT_EQ(quads()[k].texture, static_cast<TextureId>(m.gameimages[now].id)) << keys[k];
  }
  EXPECT_NE(quads()[0].texture, lamp);
}

TEST_F(SpritesTest, ThingsWithoutAFrameDrawNothing) {
  enum Thing { character, object, particle };
  scene.objectdef(1, "roo", "lamp");
  scene.objectdef(2, "par", "drop");
  struct Case {
    const char* what;
    Thing thing;
    // Changes one thing in an otherwise drawable scene. Lambdas without captures convert to this
    // plain function pointer.
    void (*spoil)(Mainvars&);
  };
  const Case cases[] = {
      {"as they are", character, [](Mainvars&) {}},
      {"animation 0", character, [](Mainvars& v) { v.roomchars[1].aktion = 0; }},
      {"animation 37", character, [](Mainvars& v) { v.roomchars[1].aktion = 37; }},
      {"frame position 31", character, [](Mainvars& v) { v.roomchars[1].anipos[1] = 31; }},
      {"frame without picture", character, [](Mainvars& v) { v.roomchars[1].anipos[1] = 2; }},
      {"no definition", character, [](Mainvars& v) { v.roomchars[1].sourcenum = -1; }},
      {"no room shown", character, [](Mainvars& v) { v.currentroom = -1; }},
      {"state 11", object, [](Mainvars& v) { v.rooms[1].objekt.write(1).zustand = 11; }},
      {"frame position 0", object, [](Mainvars& v) { v.rooms[1].objekt.write(1).ani_pos[1] = 0; }},
      {"no definition", object, [](Mainvars& v) { v.rooms[1].objekt.write(1).sourcenum = 0; }},
      {"state 0", particle, [](Mainvars& v) { v.particles[1].state = 0; }},
      {"frame position 40", particle, [](Mainvars& v) { v.particles[1].anipos[1] = 40; }},
      {"no room shown", particle, [](Mainvars& v) { v.currentroom = -1; }},
  };
  for (const Case& c : cases) {
    // The scene is set up anew for each case, and currentroom is restored because some cases set
    // it to -1.
    scene.placecharacter(1, 100, 300);
    scene.placeobject(1, 1, 10, 10);
    m.particles[1] = {};
    m.particles[1].object = 2;
    m.particles[1].state = 1;
    m.particles[1].anipos.fill(1);
    m.currentroom = 1;
    c.spoil(m);
    canvas.forget_calls();
    for (Thing thing : {character, object, particle}) {
      if (thing != c.thing) continue;
      if (thing == character) drawcharsprite(m, scene.graphics, 1, false);
      if (thing == object) drawobject(m, scene.graphics, 1, 1);
      if (thing == particle) drawparticle(m, scene.graphics, 1);
    }
    // The first case is the control: it changes nothing and must draw one quad, which shows that
    // the setup can draw at all.
    EXPECT_EQ(quads().size(), &c == &cases[0] ? 1u : 0u) << c.thing << " " << c.what;
  }
}

// A system font with the glyphs "1" and "2", 4 x 6 each.
SystemFont digitfont(Canvas& canvas) {
  SystemFont font;
  font.image = canvas.create_target(8, 6);
  font.layout.height = 6;
  // An advance is leading + width + trailing - 1, so the trailing 1 makes a digit advance by
  // exactly its width: 0 + 4 + 1 - 1 = 4.
  font.layout.glyphs['1'] = {0, 0, 4, 6, 0, 0, 1};
  font.layout.glyphs['2'] = {4, 0, 4, 6, 0, 0, 1};
  return font;
}

class InventoryTest : public SpritesTest {
 protected:
  // Items i1..i7 showing pictures p1..p7; the global inventory 1 holds them
  // in order with the counts 1..7, the grid has 3 columns and 2 rows of
  // 30 x 40 cells 10 apart at (10, 20).
  InventoryTest() {
    m.itemcount = 7;
    for (int i = 1; i <= 7; ++i) {
      RItem& item = m.items[i];
      item.name = "i" + std::to_string(i);
      item.frame.write(1).write(1)[1] = "p" + std::to_string(i);
      pictures[i] = scene.picture("ite_p" + std::to_string(i), 16, 16);
      m.inventories[1].push_back(item.name);
      m.inventorycounts[1].Add(i);
    }
    // The scroll position counts from 1, so this puts the first entry in the first cell, although
    // the list itself is indexed from 0.
    m.inventorypos[1] = 1;
    Rroom& room = scene.room();
    room.has_itemmap = true;
    room.itemmap = {10, 20, 3, 2};
    // Cell sizes are in units of 50 pixels: 0.6 gives 30 and 0.8 gives 40. The spacing is in
    // pixels.
    room.itemwidth = 0.6;
    room.itemheight = 0.8;
    room.itemspacing = 10;
    scene.graphics.systemfont = digitfont(canvas);
  }

  // The item pictures drawn: item number and corners.
  std::vector<std::pair<int, Point4>> drawnitems() const {
    std::vector<std::pair<int, Point4>> drawn;
    // Going through the quads in recorded order keeps the drawing order, which the tests compare.
    // Count glyphs have another texture and drop out.
    for (const DrawQuad& q : quads())
      for (int i = 1; i <= 7; ++i)
        if (q.texture == pictures[i]) drawn.emplace_back(i, q.corners);
    return drawn;
  }

  std::vector<DrawQuad> glyphs() const {
    std::vector<DrawQuad> found;
    for (const DrawQuad& q : quads())
      if (q.texture == scene.graphics.systemfont.image) found.push_back(q);
    return found;
  }

  // Indexed by item number, so entry 0 stays unused.
  std::array<TextureId, 8> pictures{};
};

TEST_F(InventoryTest, TheGridFillsRowByRowFromTheScrollPosition) {
  m.inventorypos[1] = 4;
  // With no offsets the first cell lies at (10 + 30, 20 + 5), and cells repeat every 30 + 10
  // across and 40 + 10 down. Scrolled to 4, the first row shows 4, 5 and 6 and the second starts
  // with 7.
  drawinventory(m, scene.graphics, "none", 1, 0, 0, 0, 255, 0x80FFFFFF, 0);
  // Cells are drawn column by column.
  const std::vector<std::pair<int, Point4>> expected{{4, quadrect(40, 25, 70, 65)},
                                                     {7, quadrect(40, 75, 70, 115)},
                                                     {5, quadrect(80, 25, 110, 65)},
                                                     {6, quadrect(120, 25, 150, 65)}};
  EXPECT_EQ(drawnitems(), expected);
  EXPECT_EQ(quads().at(0).colours, same_colour(0x80FFFFFF));
  EXPECT_TRUE(glyphs().empty()) << "counts are written only for stacked items";
}

TEST_F(InventoryTest, StackedCountsOfTwoOrMoreEndAtTheCellsRightEdge) {
  m.stackitems = true;
  m.inventorycounts[1].Put(1, 12);  // i2, in the second column
  // This colour has red in its low byte, so 0x0000FF is drawn as 0xFF0000. The alpha 0x90 comes
  // from the call, separate from the colour given for the pictures.
  m.infotextcolor = 0x0000FF;
  drawinventory(m, scene.graphics, "none", 1, 0, 0, 0, 0x90, 0xFFFFFFFF, 0);
  // "12" is 8 wide and ends at 80 + 30; i1's count 1 is not written, and
  // this font has no glyphs for the other counts.
  const std::vector<DrawQuad> written = glyphs();
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(written[0].corners, rect_quad(102, 23, 4, 6));
  EXPECT_EQ(written[1].corners, rect_quad(106, 23, 4, 6));
  EXPECT_EQ(written[0].colours, same_colour(0x90FF0000));
}

TEST_F(InventoryTest, OddEntriesAndScrollsLeaveCellsEmpty) {
  // From scroll 0 the cells stand for nothing, i1, "nothing" in the top row and i3, i4, i5 below.
  // Column by column that leaves 1, 4 and 5, so a bad entry empties its own cell without shifting
  // the others.
  m.inventories[1][1] = "nothing";  // names no item
  m.inventorypos[1] = 0;            // the first cell lies before the list
  m.items[3].zustand = 11;          // a state without frames
  drawinventory(m, scene.graphics, "none", 1, 0, 0, 0, 255, 0xFFFFFFFF, 0);
  std::vector<int> drawn;
  for (const auto& [item, corners] : drawnitems()) drawn.push_back(item);
  EXPECT_EQ(drawn, (std::vector<int>{1, 4, 5}));
}

TEST_F(InventoryTest, ACharactersInventoryMovesWithItsRoom) {
  Rroomchar& hero = scene.placecharacter(1, 0, 0);
  // The character's list 2 is filled to match currentinventory.
  hero.inventory[2] = {"i2"};
  hero.inventorycount[2].Add(1);
  m.currentinventory = 2;
  m.taskbarroom = 1;
  scene.room().position = {5, 0};
  scene.room().wx = 3;
  // In the sums below, the arguments 4 and 6 lower the grid, 30 raises it and 7 moves it right.
  // The other 30 and the 5 are the same insets as in an unmoved grid.
  drawinventory(m, scene.graphics, "char1", 1, 30, 4, 7, 255, 0xFFFFFFFF, 6);
  // left 10 + 7 + 30 - 5 + 3; top 20 + 4 + 5 - 30 + 6 + 480 (the taskbar)
  const std::vector<std::pair<int, Point4>> expected{{2, quadrect(45, 485, 75, 525)}};
  EXPECT_EQ(drawnitems(), expected);
  canvas.forget_calls();
  // A name that belongs to no character draws nothing; it does not fall back to the global
  // inventory.
  drawinventory(m, scene.graphics, "nobody", 1, 0, 0, 0, 255, 0xFFFFFFFF, 0);
  EXPECT_TRUE(quads().empty());
}

}  // namespace
}  // namespace quillo
