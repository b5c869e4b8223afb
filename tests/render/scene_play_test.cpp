// The scene during play: what is drawn in which order, the depth buckets,
// the overlays and the transition fades, on the recording canvas.

#include "engine/render/scene_play.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "engine/render/copy_passes.hpp"
#include "engine/render/quads.hpp"
#include "engine/render/scene.hpp"
#include "engine/render/scene_fades.hpp"
#include "platform/canvas/recording_canvas.hpp"
#include "tests/render/font_fixture.hpp"
#include "tests/render/scene_fixture.hpp"

namespace quillo {
namespace {

using namespace recorded;

constexpr std::uint32_t black = 0xFF000000;

// Runs the scene passes on the garden state and turns the recorded calls into something easy to
// compare. A test sets up the room, gives names to the textures it cares about, calls render() and
// checks either the list of names from drawn() or the exact quads, fills and lines. The fade tests
// call their pass directly and clear the record themselves.
class ScenePlayTest : public testing::Test {
 protected:
  ScenePlayTest() { scene.addtargets(); }

  TextureId target(int index) const { return rendertarget(scene.graphics, index); }

  // Names the textures of the drawings; the others stay unnamed.
  void name(TextureId texture, const std::string& what) { names[texture] = what; }

  // What was drawn, by name: pictures by their names, lines "line" and
  // plain fills "fill".
  std::vector<std::string> drawn() const {
    // Keeps the order of the calls, which is the drawing order. A picture without a name comes out
    // as "?", so an unexpected drawing breaks the comparison instead of passing unseen. Calls of
    // other kinds are left out.
    std::vector<std::string> found;
    for (const Call& call : canvas.calls()) {
      if (const DrawQuad* q = std::get_if<DrawQuad>(&call)) {
        auto it = names.find(q->texture);
        found.push_back(it == names.end() ? "?" : it->second);
      } else if (std::holds_alternative<SmoothLine>(call)) {
        found.push_back("line");
      } else if (std::holds_alternative<FillQuad>(call)) {
        found.push_back("fill");
      }
    }
    return found;
  }

  // A frame into the first scene page, which every drawing then names.
  void render() {
    // The record is cleared after the target is set, because some tests compare the whole list of
    // calls and must not find traces of the setup or of an earlier frame in it.
    canvas.set_target(target(m.scenetarget));
    canvas.forget_calls();
    renderscene(m, scene.graphics);
  }

  // The order of these members matters: scene is built on canvas and m refers to the state that
  // scene owns, so each must be declared after the one it uses.
  RecordingCanvas canvas;
  SceneState scene{canvas};
  Mainvars& m = *scene.vars;
  std::map<TextureId, std::string> names;
};

TEST(DepthBucket, NearestWholeBucketHalvesDownWithinOneTo96) {
  // A half goes down for even and odd buckets alike: 11.5 gives 11, where rounding halves to even
  // would give 12. NaN and infinity need an answer before the conversion to int, which is
  // undefined for them; they end at 1 and 96.
  const std::pair<double, int> cases[] = {
      {10.5, 10}, {11.5, 11},        {10.51, 11},
      {0.3, 1},   {-4, 1},           {96.4, 96},
      {120, 96},  {std::nan(""), 1}, {std::numeric_limits<double>::infinity(), 96}};
  for (auto [depth, bucket] : cases) EXPECT_EQ(depthbucket(depth), bucket) << depth;
}

TEST_F(ScenePlayTest, TheRoomIsDrawnLayerByLayer) {
  Rroom& room = scene.room();
  room.paraimage = "far";
  room.mainimage = "main";
  name(scene.picture("roo_far", 640, 480), "far");
  name(scene.picture("roo_main", 640, 480), "main");
  name(scene.objectdef(1, "roo", "behind"), "behind");
  name(scene.objectdef(2, "roo", "among"), "among");
  name(scene.objectdef(3, "roo", "front"), "front");
  // The objects are placed in the reverse of their drawing order, so the viewstyle must decide the
  // layer and not the order of placing: 0 lies behind the characters, 1 among them and 2 in front.
  scene.placeobject(3, 3, 0, 0, 2);
  scene.placeobject(2, 2, 0, 0, 1, 30);
  scene.placeobject(1, 1, 0, 0, 0);
  scene.placeobject(4, 1, 0, 0, 0).zustand = 0;  // hidden
  scene.placecharacter(1, 100, 250);             // bucket 25, before the object in bucket 30
  name(scene.charpicture(1), "hero");
  room.fxshape[1].active = true;  // a floor reflection
  name(target(m.fxshapetargets0[1] + m.renderpage), "reflection");
  m.movie.active = true;
  m.movie.count = 1;
  m.movie.anipos = 1;
  // The movie borrows the picture of the front object, which is why "front" stands twice in the
  // expected list.
  m.movie.images[1] = scene.slotof("roo_front");
  m.movie.display = {5, 6, 70, 80};
  m.lightnings[2].active = true;
  // One segment point makes two lines, from the start to the point and on to the end. The current
  // and the old path are both drawn, which gives the four lines expected.
  m.lightnings[2].segments = 1;
  m.effects.whiteflashalpha = 0x40;

  render();
  const std::vector<std::string> expected{"far",   "main", "behind", "reflection", "hero", "among", "front",
                                          "front", "line", "line",   "line",       "line", "fill"};
  EXPECT_EQ(drawn(), expected);
  EXPECT_EQ(canvas.calls_of<DrawQuad>().at(7).corners, rect_quad(5, 6, 70, 80))
      << "the movie at its display";
}

TEST_F(ScenePlayTest, ParticlesAreDrawnInTheirLayer) {
  Rroom& room = scene.room();
  room.mainimage = "main";
  room.paraimage = "far";
  name(scene.picture("roo_main", 640, 480), "main");
  name(scene.picture("roo_far", 640, 480), "far");
  name(scene.objectdef(1, "roo", "among"), "among");
  scene.placeobject(1, 1, 0, 0, 1, 10);
  name(scene.objectdef(2, "roo", "front"), "front");
  scene.placeobject(2, 2, 0, 0, 2);
  name(scene.objectdef(3, "par", "drop"), "drop");
  m.particles[9].active = true;
  m.particles[9].object = 3;
  m.particles[9].state = 1;
  // Frame 1 of state 1 is the one frame objectdef() fills, so the particle has to stand there to
  // have a picture.
  m.particles[9].anipos.fill(1);
  // The flash adds a closing fill, which shows that even the foremost particle layer comes before
  // it.
  m.effects.whiteflashalpha = 0x40;
  const std::pair<int, std::vector<std::string>> cases[] = {
      {4, {"far", "drop", "main", "among", "front", "fill"}},
      {3, {"far", "main", "drop", "among", "front", "fill"}},
      {2, {"far", "main", "among", "drop", "front", "fill"}},
      {1, {"far", "main", "among", "front", "drop", "fill"}},
  };
  for (const auto& [layer, expected] : cases) {
    m.particleset.layer = layer;
    render();
    EXPECT_EQ(drawn(), expected) << "layer " << layer;
  }
  // The layer is still 1 from the last case. In this mode the far picture and the particle are
  // both gone, while the flash stays.
  m.effects.classicdark = true;
  render();
  EXPECT_EQ(drawn(), (std::vector<std::string>{"main", "among", "front", "fill"}));
}

// Characters at depths of 10.5 and 11.5 buckets lie in buckets 10 and 11,
// objects come before characters in their bucket, and what lies beyond the
// buckets is drawn in the nearest.
TEST_F(ScenePlayTest, DepthBucketsOrderObjectsMirrorsAndCharacters) {
  // Feet are divided by the bucket size of 10: 115 is 11.5 and falls into bucket 11, 105 into 10,
  // 202 and 201 both into 20, 1200 is held at 96 and 3 is raised from 0.3 to 1.
  const std::pair<int, float> characters[] = {{1, 115}, {2, 105}, {3, 202}, {4, 201}, {5, 1200}, {6, 3}};
  for (auto [n, feet] : characters) {
    scene.placecharacter(n, 100, feet);
    name(scene.charpicture(n), "c" + std::to_string(n));
  }
  // This character gets no name, so it would show up as "?" if it were drawn in the garden.
  scene.placecharacter(7, 100, 200).iswhere = "cellar";  // another room
  // Here middleplus gives the bucket directly: 0 is raised to 1 and 200 lowered to 96, where these
  // objects share a bucket with characters 6 and 5.
  const std::pair<int, int> objects[] = {{1, 11}, {2, 0}, {3, 200}, {4, 20}};
  for (auto [slot, middleplus] : objects) {
    name(scene.objectdef(slot, "roo", "o" + std::to_string(slot)), "o" + std::to_string(slot));
    scene.placeobject(slot, slot, 0, 0, 1, middleplus);
  }
  Rfxshape& mirror = scene.room().fxshape[2];
  mirror.active = true;
  mirror.style = 1;
  mirror.middle = 10;  // bucket 20, before the object there
  name(target(m.fxshapetargets1[2] + m.renderpage), "mirror");

  render();
  // In bucket 20 the order is mirror, object, characters. Character 4 with its feet at 201 comes
  // before character 3 at 202, though both share the bucket.
  const std::vector<std::string> expected{"o2", "c6", "c2", "o1", "c1", "mirror",
                                          "o4", "c4", "c3", "o3", "c5"};
  EXPECT_EQ(drawn(), expected);

  m.fxshapesenabled = false;
  render();
  const std::vector<std::string> without = drawn();
  EXPECT_EQ(std::count(without.begin(), without.end(), "mirror"), 0);
}

TEST_F(ScenePlayTest, FlippedCharactersFaceLeftWithoutTheirOwnLeftSets) {
  scene.placecharacter(1, 100, 300).startdirection = 4;
  render();
  // The picture hangs from its anchor at the bottom middle: x = 100 - 20 / 2 = 90 and y = 300 - 40
  // = 260. Direction 4 swaps left and right, but the rectangle stays where it is.
  EXPECT_EQ(canvas.calls_of<DrawQuad>().at(0).corners, quadmirror(90, 260, 20, 40));
  // With useleft set the character has left pictures of its own, and mirroring these as well would
  // turn it round again.
  m.characters[1].useleft = true;
  render();
  EXPECT_EQ(canvas.calls_of<DrawQuad>().at(0).corners, rect_quad(90, 260, 20, 40));
}

TEST_F(ScenePlayTest, ClassicDarkShowsTheRoomBlackAndErasesCharacters) {
  scene.room().mainimage = "main";
  name(scene.picture("roo_main", 640, 480), "main");
  name(scene.objectdef(1, "roo", "lamp"), "lamp");
  scene.placeobject(1, 1, 0, 0);
  scene.placecharacter(1, 100, 300);
  m.effects.classicdark = true;
  render();
  const std::vector<DrawQuad> quads = canvas.calls_of<DrawQuad>();
  // Room picture, object and character, in this order. The first two are coloured black, with the
  // object blended as a shadow; the character keeps full white, as the eraser blend does the work.
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_EQ(quads[0].colours, same_colour(black));
  EXPECT_EQ(quads[0].blend, Blend::normal);
  EXPECT_EQ(quads[1].colours, same_colour(black));
  EXPECT_EQ(quads[1].blend, Blend::shadow);
  EXPECT_EQ(quads[2].colours, same_colour(0xFFFFFFFF));
  EXPECT_EQ(quads[2].blend, Blend::eraser);
}

TEST_F(ScenePlayTest, TheRoomPicturesScrollTheFarOneAtHalfSpeed) {
  Rroom& room = scene.room();
  room.paraimage = "far";
  room.mainimage = "main";
  scene.picture("roo_far", 800, 500);
  scene.picture("roo_main", 1000, 600);
  // Odd values show the rounding of the half speed: the far picture moves by 101 / 2 = 50 and 41 /
  // 2 = 20, the main one by the full 101 and 41. wx shifts sideways, while jiggle and slide are
  // added to both pictures unhalved.
  room.position = {101, 41};
  room.wx = 8;
  // Without blue light the white tint 0xFFFFFFFF turns into 0xFFFFFF00.
  room.lightist[3] = 0;
  m.jigglex = 2;
  m.jiggley = -1;
  m.slideoffset = {0, 4};
  render();
  const std::vector<DrawQuad> quads = canvas.calls_of<DrawQuad>();
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_EQ(quads[0].corners, rect_quad(8 - 50 + 2, -20 - 1 + 4, 800, 500));
  EXPECT_EQ(quads[1].corners, rect_quad(8 - 101 + 2, -41 - 1 + 4, 1000, 600));
  EXPECT_EQ(quads[1].source, (SourceRect{0, 0, 1000, 600}));
  EXPECT_EQ(quads[1].colours, same_colour(0xFFFFFF00));
  // The slide shows the old room above the new one.
  EXPECT_EQ(quads[2].texture, target(m.snapshottarget));
  EXPECT_EQ(quads[2].corners, rect_quad(0, 4 - 480, 640, 480));
}

// Texts bound to the room's name, lit by the room; one bound to a
// character's name is not the room's.
TEST_F(ScenePlayTest, TextsBoundToTheRoomAreLitByIt) {
  m.fontcount = 1;
  m.gamefonts[1] = fixedfont(4, 4, 4, 3, 1);
  m.gamefonts[1].images[1] = static_cast<int>(canvas.create_target(64, 24));
  scene.room().lightist[2] = 128;
  scene.room().position = {10, 5};
  scene.room().wx = 3;
  // The first line alone has both the right kind of binding and the room's name. The others fail
  // by another name, or by a binded of 0 or 4.
  const std::pair<int, std::string> binds[] = {{1, "garden"}, {1, "char1"}, {0, "garden"}, {4, "garden"}};
  int n = 0;
  for (const auto& [binded, bindtext] : binds) {
    RTextline& line = m.textlines[++n];
    line.binded = binded;
    line.bindtext = bindtext;
    line.zeigen = true;
    line.showntext = "A";
    line.fontnum = 1;
    line.farbe = 0x0080FF;
    line.pos = {50, 60};
  }
  render();
  const std::vector<DrawQuad> glyphs = canvas.calls_of<DrawQuad>();
  ASSERT_EQ(glyphs.size(), 1u);
  // The text scrolls with the room: x = 50 - 10 + 3 = 43 with wx added, y = 60 - 5 = 55 without
  // it.
  EXPECT_EQ(glyphs[0].corners[0], (Point2{43, 55}));
  // The line's colour keeps red in its lowest byte, so 0x0080FF is red 0xFF, green 0x80 and blue
  // 0. The green light of 128 halves the green to 0x40, and red passes unchanged.
  EXPECT_EQ(glyphs[0].colours, same_colour(0xFFFF4000));
}

TEST_F(ScenePlayTest, LightningChainsFadeOnlyTheCurrentPath) {
  Rlightning& bolt = m.lightnings[1];
  bolt.active = true;
  bolt.x1 = 0;
  bolt.y1 = 0;
  bolt.x2 = 90;
  bolt.y2 = 90;
  bolt.color = 0x0000FF;  // red
  bolt.segments = 2;
  bolt.points[1] = {30, 25};
  bolt.points[2] = {60, 65};
  bolt.oldpoints[1] = {31, 26};
  bolt.oldpoints[2] = {61, 66};
  render();
  const TextureId s = target(m.scenetarget);
  // Two segment points make three lines a path. The current path comes first and fades in from its
  // start and out to its end; the old path follows at full strength. The colour 0x0000FF has red
  // in its low byte and becomes 0xFF0000 on the canvas.
  const std::vector<SmoothLine> expected{
      {s, {0, 0}, {30, 25}, 0x00FF0000, 0x77FF0000, Blend::normal},
      {s, {30, 25}, {60, 65}, 0x88FF0000, 0x88FF0000, Blend::normal},
      {s, {60, 65}, {90, 90}, 0x88FF0000, 0x00FF0000, Blend::normal},
      {s, {0, 0}, {31, 26}, 0xFFFF0000, 0xFFFF0000, Blend::normal},
      {s, {31, 26}, {61, 66}, 0xFFFF0000, 0xFFFF0000, Blend::normal},
      {s, {61, 66}, {90, 90}, 0xFFFF0000, 0xFFFF0000, Blend::normal},
  };
  EXPECT_EQ(canvas.calls_of<SmoothLine>(), expected);

  // One unplaced point drops the whole old path, leaving the three lines of the current one.
  bolt.oldpoints[1].x = -199;  // not placed yet
  render();
  EXPECT_EQ(canvas.calls_of<SmoothLine>().size(), 3u);
  // Counts of zero, below zero and 21 draw neither path, so a count out of range does not lead to
  // reading points.
  for (int segments : {0, -3, 21}) {
    bolt.segments = segments;
    render();
    EXPECT_TRUE(canvas.calls_of<SmoothLine>().empty()) << segments;
  }
}

TEST_F(ScenePlayTest, TheMovieShowsOnlyFramesItHas) {
  name(scene.picture("ani_frame1", 32, 32), "frame1");
  m.movie.active = true;
  m.movie.count = 1;
  m.movie.images[1] = scene.slotof("ani_frame1");
  m.movie.display = {10, 20, 100, 50};
  // Frames count from 1 and the movie has one, so 0 lies before the first while 2 and 501 lie past
  // the count; these draw nothing.
  for (int anipos : {1, 0, 2, 501}) {
    m.movie.anipos = anipos;
    render();
    EXPECT_EQ(drawn().size(), anipos == 1 ? 1u : 0u) << anipos;
  }
  // The loop leaves the position at 501, so it goes back to a frame that exists. The 32 x 32
  // picture is then stretched to the display's 100 x 50.
  m.movie.anipos = 1;
  render();
  EXPECT_EQ(canvas.calls_of<DrawQuad>().at(0).corners, rect_quad(10, 20, 100, 50));
}

TEST_F(ScenePlayTest, OverlaysFollowEachOtherWithTheirBlends) {
  Reffects& fx = m.effects;
  scene.room().lightist = FixedTable<int32_t, 1, 3>{};
  scene.room().lightist[1] = 200;
  scene.room().lightist[2] = 100;
  scene.room().lightist[3] = 50;
  scene.room().wx = 40;
  m.widescreen = true;
  // The fog takes half the room's light as its colour: 200, 100 and 50 become 0x64, 0x32 and 0x19
  // under the alpha 0x80. This and the other overlay alphas are stored in the top byte, but
  // whiteflashalpha below is a plain number, 0x10 for 0x10FFFFFF.
  fx.fogalpha = 0x80000000;
  fx.noisealpha = 0x40000000;
  // Two frames share one pattern: frame 5 shows pattern 5 / 2 = 2 and colour frame 15 shows 15 / 2
  // = 7, the last of the eight.
  fx.noiseframe = 5;
  fx.colornoisealpha = 0x30000000;
  fx.colornoiseframe = 15;
  fx.scanlineson = true;
  fx.scanlinesalpha = 0x20000000;
  fx.monitoron = true;
  fx.monitoralpha = 0x50000000;
  // The bars start at -30 + 480 / 4 = 90 and repeat every 240 pixels, each 480 / 5 = 96 high; the
  // third, at 570, lies below the screen.
  fx.monitoroffset = -30;
  fx.monitorcount = 25;
  fx.super8on = true;
  fx.super8flicker = 3;
  fx.super8scratches[1] = 10;
  fx.super8scratches[2] = 20;
  fx.super8scratches[3] = 30;
  // The second speck is left at its default points. It has no area but is still recorded, so the
  // expected list holds two dust fills.
  fx.super8dustcount = 2;
  fx.super8dust[1] = {};
  fx.super8dust[1][2] = {5, 0};
  fx.whiteflashalpha = 0x10;
  render();

  const TextureId s = target(m.scenetarget);
  // Noise is tiled and not stretched: the 512-pixel pattern covers x from 0 to 512, and a second
  // copy cut to 128 pixels fills up the 640. Its source has the same size as its rectangle,
  // whereas the scanlines are stretched over the screen.
  const auto tile = [&](int group, int x, float w, std::uint32_t colour) {
    return DrawQuad{
        s, target(group), rect_quad(x, 0, w, 480), {0, 0, w, 480}, same_colour(colour), Blend::normal};
  };
  const auto fill = [&](float x, float y, float w, float h, std::uint32_t colour, Blend blend) {
    return FillQuad{s, rect_quad(x, y, w, h), same_colour(colour), blend};
  };
  const auto scratch = [&](float x) {
    return SmoothLine{s, {x, 0}, {x + 4, 480}, 0x44000000, 0x66000000, Blend::normal};
  };
  const std::vector<Call> expected{
      fill(0, 0, 640, 480, 0x80643219, Blend::normal),
      tile(m.noisetargets + 2, 0, 512, 0x40FFFFFF),
      tile(m.noisetargets + 2, 512, 128, 0x40FFFFFF),
      tile(m.colornoisetargets + 7, 0, 512, 0x30FFFFFF),
      tile(m.colornoisetargets + 7, 512, 128, 0x30FFFFFF),
      DrawQuad{s,
               target(m.scanlinetarget),
               rect_quad(0, 0, 640, 480),
               {0, 0, 512, 512},
               same_colour(0x20FFFFFF),
               Blend::shadow},
      // The count reaches 26: the bars roll down by a quarter screen.
      fill(0, 90, 640, 96, 0x50000000, Blend::normal),
      fill(0, 330, 640, 96, 0x50000000, Blend::normal),
      fill(0, 570, 640, 96, 0x50000000, Blend::normal),
      fill(0, 0, 640, 480, 0xFF2D2D2D, Blend::add),
      scratch(10),
      scratch(20),
      scratch(30),
      FillQuad{s,
               {Point2{0, 0}, Point2{5, 0}, Point2{0, 0}, Point2{0, 0}},
               {0x66000000, 0x44000000, 0x99000000, 0x77000000},
               Blend::normal},
      FillQuad{s, {}, {0x66000000, 0x44000000, 0x99000000, 0x77000000}, Blend::normal},
      fill(0, 0, 640, 480, 0x10FFFFFF, Blend::normal),
      fill(0, 0, 40, 480, black, Blend::normal),
      fill(600, 0, 40, 480, black, Blend::normal),
  };
  // The whole record is compared, so the order of the overlays, their blends and their target are
  // checked together, and an extra call fails too.
  EXPECT_EQ(canvas.calls(), expected);
  // Drawing itself moves the count on from 25, so a second render() would not give the same bars.
  EXPECT_EQ(fx.monitorcount, 26);
}

TEST_F(ScenePlayTest, NothingOfTheRoomWithoutARoomOrWhileBlank) {
  scene.room().mainimage = "main";
  scene.picture("roo_main", 640, 480);
  scene.placecharacter(1, 100, 300);
  m.effects.whiteflashalpha = 0x40;
  // Room numbers out of range draw nothing at all, not even the white flash that is set above.
  for (int room : {-1, 0, 1001}) {
    m.currentroom = room;
    render();
    EXPECT_TRUE(canvas.calls().empty()) << room;
  }
  m.currentroom = 1;
  m.fadestate = FadeState::leer;
  render();
  const std::vector<FillQuad> fills = canvas.calls_of<FillQuad>();
  EXPECT_TRUE(canvas.calls_of<DrawQuad>().empty());
  // While blank, one black fill replaces everything including the flash. It reaches one pixel
  // beyond the screen on each side, from -1 to 641 and from -1 to 481.
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].corners, rect_quad(-1, -1, 642, 482));
  EXPECT_EQ(fills[0].colours, same_colour(black));
}

// One row of the fade table: the style, the level and the black shapes expected from them. Level
// 255 is open and lower levels close the picture; rows outside that range show how a style treats
// such a level.
struct FadeCase {
  const char* what;
  int style;
  int level;
  std::vector<Point4> black;  // the opaque black shapes, in order
};

// A 640 x 480 screen while the room fades in.
TEST_F(ScenePlayTest, FadeGeometryPerStyle) {
  const auto r = [](float x, float y, float w, float h) { return rect_quad(x, y, w, h); };
  // A triangle is recorded as a quad whose last corner stands twice.
  const auto triangle = [](Point2 a, Point2 b, Point2 c) { return Point4{a, b, c, c}; };
  const Point2 mid{320, 240};
  std::vector<Point4> tenbands;
  for (int i = 0; i < 10; ++i) tenbands.push_back(r(0, 48 * i, 640, 48));
  // Half way at level 128, 127 / 255 is closed: 240 rows give 119.5, drawn as 120, and 320 columns
  // give 159, so the right side starts at 481. In the clock a quarter takes 64 levels: at 200 it
  // has gone 55 / 64 of the way from (320, -240) to (960, 240), which is (870, 172). Four quarters
  // need 256 steps, one more than level 0 gives, hence the -1.
  const FadeCase cases[] = {
      {"frame closed",
       2,
       0,
       {r(0, 0, 640, 240), r(0, 240, 640, 480), r(0, 240, 320, 240), r(320, 240, 640, 240)}},
      {"frame half way",
       2,
       128,
       {r(0, 0, 640, 120), r(0, 360, 640, 480), r(0, 120, 159, 360), r(481, 120, 640, 360)}},
      {"iris closed",
       3,
       0,
       {r(-1, -1, 642, 241), r(-1, 240, 642, 482), r(-1, -1, 321, 482), r(320, -1, 641, 482)}},
      {"iris open", 3, 255, {}},
      {"blinds all but open", 4, 255, {r(0, 0, 640, 1)}},
      {"blinds past closed", 4, -20, tenbands},
      {"blinds closed at 0", 4, 0, tenbands},
      {"clock open", 5, 255, {}},
      {"clock in its first quarter", 5, 200, {triangle(mid, {320, -240}, {870, 172})}},
      {"clock closed: the last quarter needs a level below 0",
       5,
       -1,
       {triangle(mid, {320, -240}, {960, 240}), triangle(mid, {960, 240}, {320, 720}),
        triangle(mid, {320, 720}, {-320, 240}), triangle(mid, {-320, 240}, {320, -240})}},
      {"direct", 0, 100, {}},
      {"blend", 6, 100, {}},
  };
  for (const FadeCase& c : cases) {
    m.fadestate = FadeState::fadein;
    m.fadestyle = c.style;
    m.fadelevel = c.level;
    canvas.forget_calls();
    drawtransitionfade(m, scene.graphics);
    std::vector<Point4> shapes;
    // Plain fills alone are collected, so a picture drawn by a style does not count as a black
    // shape. An empty list means that nothing is blacked out by fills.
    for (const FillQuad& f : canvas.calls_of<FillQuad>()) {
      EXPECT_EQ(f.colours, same_colour(black)) << c.what;
      shapes.push_back(f.corners);
    }
    EXPECT_EQ(shapes, c.black) << c.what;
  }
}

TEST_F(ScenePlayTest, FadeBlackAndTheIrisHole) {
  const TextureId hole = canvas.create_target(512, 512);
  m.holeimage = {static_cast<int32_t>(hole), "", 512, 512};
  m.fadestyle = 1;
  m.fadestate = FadeState::fadeout;
  // The black gets the alpha 255 - 100 = 155, which is 0x9B. At level 300 it is 0, yet the fill is
  // still recorded.
  m.fadelevel = 100;
  canvas.forget_calls();
  drawtransitionfade(m, scene.graphics);
  m.fadelevel = 300;  // counts as 255
  drawtransitionfade(m, scene.graphics);
  m.gamestate = GameState::loadingdone;  // a fade-out only darkens play
  drawtransitionfade(m, scene.graphics);
  const std::vector<FillQuad> fills = canvas.calls_of<FillQuad>();
  // Three calls but two fills: the one made in the state loadingdone adds nothing.
  ASSERT_EQ(fills.size(), 2u);
  EXPECT_EQ(fills[0].corners, rect_quad(0, 0, 640, 480));
  EXPECT_EQ(fills[0].colours, same_colour(0x9B000000));
  EXPECT_EQ(fills[1].colours, same_colour(0x00000000));

  m.gamestate = GameState::ingame;
  m.fadestyle = 3;
  m.fadelevel = 255;
  canvas.forget_calls();
  drawtransitionfade(m, scene.graphics);
  const std::vector<DrawQuad> quads = canvas.calls_of<DrawQuad>();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].texture, hole);
  // At level 255 the hole picture is twice the screen's size, 1280 x 960 around the middle (320,
  // 240), so it reaches half a screen beyond each edge.
  EXPECT_EQ(quads[0].corners, quadrect(-320, -240, 960, 720));
  EXPECT_EQ(quads[0].source, (SourceRect{0, 0, 512, 512}));
}

TEST_F(ScenePlayTest, CrossFadeAndSlideShowTheOldRoom) {
  struct Case {
    const char* what;
    FadeState fadestate;
    int style, level;
    TPoint slide;
    std::vector<std::pair<Point2, std::uint32_t>> copies;  // top-left and colour
  };
  // Fading in, the old room has the alpha 255 - 100 = 0x9B, but at 300 it is shown in full, unlike
  // the black fade, which counts 300 as 255. In a slide the copy sits one screen behind the new
  // room: 100 - 640 = -540 to the right, -100 + 640 = 540 to the left. A slide on both axes draws
  // one copy for each, the sideways one first.
  const Case cases[] = {
      {"cross-fade in", FadeState::fadein, 6, 100, {}, {{{0, 0}, 0x9BFFFFFF}}},
      {"cross-fade in, level beyond 255", FadeState::fadein, 7, 300, {}, {{{0, 0}, 0xFFFFFFFF}}},
      {"cross-fade out", FadeState::fadeout, 6, 100, {}, {{{0, 0}, 0xFFFFFFFF}}},
      {"blank", FadeState::leer, 7, 0, {}, {{{0, 0}, 0xFFFFFFFF}}},
      {"shown", FadeState::voll, 6, 255, {}, {}},
      {"black fade", FadeState::fadein, 1, 255, {}, {}},
      {"slide to the right", FadeState::voll, 0, 255, {100, 0}, {{{-540, 0}, 0xFFFFFFFF}}},
      {"slide to the left", FadeState::voll, 0, 255, {-100, 0}, {{{540, 0}, 0xFFFFFFFF}}},
      {"slide down", FadeState::voll, 0, 255, {0, 50}, {{{0, -430}, 0xFFFFFFFF}}},
      {"slide up and right", FadeState::voll, 0, 255, {10, -50}, {{{-630, 0}, 0xFFFFFFFF}, {{0, 430}, 0xFFFFFFFF}}},
  };
  const TextureId snapshot = target(m.snapshottarget);
  for (const Case& c : cases) {
    m.fadestate = c.fadestate;
    m.fadestyle = c.style;
    m.fadelevel = c.level;
    m.slideoffset = c.slide;
    canvas.forget_calls();
    drawtransitioncovers(m, scene.graphics);
    std::vector<std::pair<Point2, std::uint32_t>> copies;
    for (const DrawQuad& q : canvas.calls_of<DrawQuad>()) {
      EXPECT_EQ(q.texture, snapshot) << c.what;
      // The quad is measured from its own first corner, so this checks the size alone; the
      // position is compared with the table below.
      EXPECT_EQ(q.corners, rect_quad(q.corners[0].x, q.corners[0].y, 640, 480)) << c.what;
      EXPECT_EQ(q.source, (SourceRect{0, 0, 640, 480})) << c.what;
      copies.emplace_back(q.corners[0], q.colours[0]);
    }
    EXPECT_EQ(copies, c.copies) << c.what;
  }
}

TEST_F(ScenePlayTest, CopyRenderBlackCopiesThePreviousSceneOverBlack) {
  // Page 1 makes the source differ from the first scene page, so a copy that ignored renderpage
  // would fail.
  m.renderpage = 1;
  canvas.forget_calls();
  copyrenderblack(m, scene.graphics);
  const std::vector<FillQuad> fills = canvas.calls_of<FillQuad>();
  const std::vector<DrawQuad> quads = canvas.calls_of<DrawQuad>();
  ASSERT_EQ(fills.size(), 1u);
  ASSERT_EQ(quads.size(), 1u);
  // The black reaches 10 pixels beyond the screen on each side, while the copy fits it exactly.
  EXPECT_EQ(fills[0].corners, rect_quad(-10, -10, 660, 500));
  EXPECT_EQ(fills[0].colours, same_colour(black));
  EXPECT_EQ(quads[0].texture, target(m.scenetarget + 1));
  EXPECT_EQ(quads[0].corners, rect_quad(0, 0, 640, 480));
  EXPECT_EQ(quads[0].colours, same_colour(0xFFFFFFFF));
}

}  // namespace
}  // namespace quillo
