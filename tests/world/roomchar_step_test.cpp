#include "engine/world/roomchar_step.hpp"

#include <gtest/gtest.h>

#include "engine/render/image_cache.hpp"
#include "tests/script/recording_hooks.hpp"
#include "tests/support/pictures.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/world/walk_fixture.hpp"

namespace quillo {
namespace {

using Calls = std::vector<std::string>;

constexpr int cs = 20;  // cell size of the test rooms

// The shown room "hall" (a free 30 x 10 walk map, cells of 20 pixels) with
// the character "hero" (slot 1, definition 1, walk speed 10) standing in
// cell (2, 2), facing right.
class RoomChars : public ::testing::Test {
 protected:
  RoomChars() {
    m.cellsize = cs;
    m.finecellsize = 10;
    m.roomcount = 2;
    m.fadestate = FadeState::voll;
    for (const int r : {1, 2}) {
      m.rooms[r].name = r == 1 ? "hall" : "yard";
      m.rooms[r].walkmap = testing::drawwalkmap(testing::Drawing(10, std::string(30, '.')));
    }
    m.currentroom = 1;
    m.characters[1].name = "man";
    m.characters[1].walkspeed = 10;
    hero.instance = "hero";
    hero.source = "man";
    hero.sourcenum = 1;
    hero.iswhere = "hall";
    hero.moveable = true;
    hero.startdirection = 3;
    hero.aktion = 3;
    place(hero, {2, 2});
    m.loadedchars.push_back({"hero", "man", "0"});
  }

  static void place(Rroomchar& c, TPoint cell) {
    c.position = {static_cast<float>((cell.x - 1) * cs + cs / 2),
                  static_cast<float>((cell.y - 1) * cs + cs / 2)};
    c.walkto = cell;
    c.lastpos = cell;
  }

  void tick(int ticks = 1) {
    for (int t = 0; t < ticks; ++t) roomcharstep(m, host.services);
  }

  TPoint cell() const { return cellof(hero.position, cs); }

  Mainvars m;
  Rroomchar& hero = m.roomchars[1];
  RecordingHooks host{false};
};

// Pixels per tick by cell size, walk speed, zoom, running and fine cells.
TEST_F(RoomChars, GlideSpeed) {
  const struct {
    const char* name;
    int walkspeed;
    double zoom;
    bool running;
    double runspeed;
    bool finecells;
    float glided;
  } cases[] = {
      {"walking", 10, 1.0, false, 2.0, false, 2},
      {"running", 10, 1.0, true, 2.0, false, 4},
      {"zoomed out", 10, 0.5, false, 2.0, false, 1},
      {"fine cells count double", 10, 1.0, false, 2.0, true, 2},
      {"walk speed 0 stays", 0, 1.0, false, 2.0, false, 0},
      {"zoom 0 stays", 10, 0.0, false, 2.0, false, 0},
      {"run speed 0 stays", 10, 1.0, true, 0.0, false, 0},
      {"negative walk speed stays", -4, 1.0, false, 2.0, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m.characters[1].walkspeed = c.walkspeed;
    m.rooms[1].doppelwalkmap = c.finecells;
    m.runspeed = c.runspeed;
    hero.zoom = c.zoom;
    hero.isrunning = c.running;
    hero.moveable = false;
    hero.walkpixel = {9, -9};
    tick();
    EXPECT_EQ(hero.walkpixel, (TPoint2{9 - c.glided, -9 + c.glided}));
  }
}

// The overshoot of one cell shortens the glide through the next.
TEST_F(RoomChars, OvershootCarriesIntoTheNextCell) {
  hero.walkto = {6, 2};
  hero.walkpixel = {3, 0};
  hero.position.x += cs;  // the figure lags 3 pixels behind cell (3, 2)
  tick();
  EXPECT_EQ(hero.walkpixel.x, 1);
  tick();
  EXPECT_EQ(cell(), (TPoint{4, 2}));
  EXPECT_EQ(hero.walkpixel.x, cs - 1);
  EXPECT_EQ(hero.walkrest.x, 0);
}

// Facing after each tick for a step seen from a facing: a half turn passes
// through a side for three ticks.
TEST_F(RoomChars, TurningTowardTheStep) {
  const struct {
    int from;
    TPoint step;
    const char* facings;
  } cases[] = {
      {4, {1, 0}, "11133"},  {3, {-1, 0}, "22244"}, {2, {0, 1}, "44411"},
      {1, {0, -1}, "33322"}, {3, {1, 1}, "11111"},  {4, {-1, 0}, "44444"},
      {1, {1, -1}, "22222"}, {1, {0, 0}, "11111"},
  };
  for (const auto& c : cases) {
    hero.moveable = false;
    hero.startdirection = static_cast<uint8_t>(c.from);
    hero.nextstep = c.step;
    hero.turndelay = 0;
    std::string facings;
    for (int t = 0; t < 5; ++t) {
      tick();
      facings += std::to_string(hero.startdirection);
    }
    EXPECT_EQ(facings, c.facings) << c.from << " step " << c.step.x << "," << c.step.y;
  }
}

// Entering a cell with a script queues it once, framed by c1 and c2; only
// for characters in the shown room.
TEST_F(RoomChars, CellScriptsQueuedOnceOnEntering) {
  for (const int r : {1, 2}) {
    m.rooms[r].walkmap.edit(3, 2)->hasscript = 1;
    *m.rooms[r].walkmap.editscript(3, 2) = {"say(hi)", "beep()"};
  }
  const struct {
    const char* room;
    TStringList queued;
  } cases[] = {{"hall", {"c1(1)", "say(hi)", "beep()", "c2(1)"}}, {"yard", {}}};
  for (const auto& c : cases) {
    place(hero, {2, 2});
    hero.iswhere = c.room;
    hero.walkto = {3, 2};
    m.enterexitqueue.clear();
    tick(30);
    EXPECT_EQ(cell(), (TPoint{3, 2}));
    EXPECT_EQ(m.enterexitqueue, c.queued) << c.room;
  }
}

// A stream waiting for the character resumes only once it stands at its
// target and has finished its requested turn.
TEST_F(RoomChars, WaitsReleasedAfterStandingAndTurning) {
  hero.walkto = {5, 2};
  hero.lookto = 4;
  hero.dowait4 = true;
  hero.dowait5[7] = true;
  m.mainwait = -1;
  m.functions[7].warten = -1;
  int released = 0;
  for (int t = 1; t <= 60 && released == 0; ++t) {
    tick();
    if (m.mainwait == 0) released = t;
    if (released == 0) {
      ASSERT_FALSE(cell() == hero.walkto && hero.startdirection == 4);
    }
  }
  ASSERT_GT(released, 0);
  EXPECT_EQ(cell(), hero.walkto);
  EXPECT_EQ(hero.startdirection, 4);
  EXPECT_EQ(hero.aktion, 1);  // the set was chosen while the turn went through the front
  EXPECT_EQ(hero.lookto, 999);
  EXPECT_FALSE(hero.dowait4);
  EXPECT_EQ(m.functions[7].warten, 0);
  EXPECT_FALSE(hero.dowait5[7]);
}

// Idle characters play an idle set after 1000..1249 ticks, the other
// variant every fifth time; never during cutscenes, dialogues or fades.
TEST_F(RoomChars, Boredom) {
  const struct {
    const char* name;
    int counter;
    void (*setup)(Mainvars&);
    Calls calls;
  } cases[] = {
      {"idle", 1, [](Mainvars&) {}, {"setchar(hero ; -3)"}},
      {"every fifth", 5, [](Mainvars&) {}, {"setchar(hero ; -2)"}},
      {"cutscene", 1, [](Mainvars& v) { v.cutmode.incutscene = true; }, {}},
      {"dialogue", 1, [](Mainvars& v) { v.textmode.intextscene = true; }, {}},
      {"fading", 1, [](Mainvars& v) { v.fadestate = FadeState::fadein; }, {}},
      {"walking", 1, [](Mainvars& v) { v.roomchars[1].walkto = {9, 2}; }, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    place(hero, {2, 2});
    m.cutmode.incutscene = m.textmode.intextscene = false;
    m.fadestate = FadeState::voll;
    c.setup(m);
    hero.boredcount1 = 3;
    hero.boredcount2 = c.counter;
    tick(3);
    EXPECT_EQ(host.take(), c.calls);
    EXPECT_GE(hero.boredcount1, 999);
    EXPECT_LE(hero.boredcount1, 1250);
  }
  place(hero, {2, 2});
  hero.walkpixel = {};
  hero.nextstep = {};
  hero.aktion = 3;
  hero.hasbored = true;
  hero.boredcount1 = 2;
  tick();
  EXPECT_EQ(hero.startdirection, 1);  // turns to the front first
}

// The statement held for arrival runs once the character stands and has
// turned.
TEST_F(RoomChars, ArrivalStatement) {
  hero.walkto = {4, 2};
  hero.lookbackup = "setbool (door)";
  tick(3);
  EXPECT_EQ(host.take(), Calls{});
  tick(30);
  EXPECT_EQ(host.take(), Calls{"setbool (door)"});
  EXPECT_EQ(hero.lookbackup, "");
}

// Standing, walking and talking sets by facing.
TEST_F(RoomChars, AnimationSets) {
  const struct {
    const char* name;
    int facing;
    bool useleft;
    bool walking;
    int speaktime;
    bool talkframes;
    int set;
  } cases[] = {
      {"standing right", 3, false, false, 0, false, 3},
      {"standing left", 4, false, false, 0, false, 3},
      {"standing left with left sets", 4, true, false, 0, false, 33},
      {"walking front", 1, false, true, 0, false, 4},
      {"walking left with left sets", 4, true, true, 0, false, 34},
      {"talking", 2, false, false, 20, true, 8},
      {"talking without frames", 2, false, false, 20, false, 2},
      {"talking left", 4, true, false, 20, true, 35},
      {"talking while walking left", 4, true, true, 20, true, 36},
      {"facing 0 counts as front", 0, false, false, 0, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rcharacter& definition = m.characters[1];
    definition.useleft = c.useleft;
    definition.frame.clear();
    if (c.talkframes) {
      for (const int set : {8, 35, 36}) definition.frame.write(set).write(1).image1 = "talk";
    }
    place(hero, {2, 2});
    hero.moveable = c.walking;
    hero.walkto = {2, 2};
    hero.walkpixel = c.walking ? TPoint2{5, 0} : TPoint2{};
    hero.startdirection = static_cast<uint8_t>(c.facing);
    hero.speaktime = c.speaktime;
    hero.aktion = 1;
    tick();
    EXPECT_EQ(hero.aktion, c.set);
  }
}

// A commanded set plays on while the backup is set; idle sets give way to
// walking.
TEST_F(RoomChars, BackupSetIsNotOverwritten) {
  hero.aktion = 20;
  hero.aktionbackup = 1;
  tick();
  EXPECT_EQ(hero.aktion, 20);
  hero.aktion = 13;
  tick();
  EXPECT_EQ(hero.aktion, 13);
  hero.walkto = {8, 2};
  tick();
  EXPECT_EQ(hero.aktion, 6);
  EXPECT_EQ(hero.aktionbackup, 0);
}

TEST_F(RoomChars, WalkSoundPlaysWhileWalking) {
  Mixer& mixer = host.services.mixer;
  auto silent = [&] { return mixer.create_stream(22050, 2, [](AudioHandle, float*, uint32_t) { return 0u; }); };
  hero.walksound_on = true;
  hero.walksound = silent();
  hero.walksound_decode = silent();
  mixer.play(hero.walksound_decode, true);  // stands in for the decoder
  m.soundvolume = 50;
  hero.walkto = {4, 2};
  tick();
  EXPECT_TRUE(mixer.is_active(hero.walksound));
  EXPECT_EQ(mixer.volume(hero.walksound), 0.5f);
  EXPECT_TRUE(hero.iswalking);
  tick(30);
  EXPECT_FALSE(mixer.is_active(hero.walksound_decode)) << "arrived, the decoder stops";
  EXPECT_FALSE(hero.iswalking);
}

// Pictures load when a character enters the shown room and are freed after
// the room command marked it, even when another character shares the
// definition; characters that stay loaded keep them.
TEST_F(RoomChars, PicturesLoadAndUnload) {
  TempFolder temp;
  write_png(temp.path() / "manpic.png", 4, 4, 0xFF808080);
  m.tempfolder = temp.path().string();
  m.imagemedia.name[1] = "manpic";
  m.imagemedia.endung[1] = "png";
  host.doubles.usecanvas();
  for (Rimg& slot : m.gameimages) slot.id = -1;  // all free, as the loader leaves them
  auto loaded = [&](int slot) { return findimage(m, "cha" + std::to_string(slot) + "_manpic") != -1; };

  Rroomchar& twin = m.roomchars[2];
  twin = hero;
  twin.instance = "twin";
  place(twin, {8, 8});
  Rframe& frame = m.characters[1].frame.write(3).write(1);
  frame.image1 = "manpic";
  frame.image1num = 12;
  m.loadedchars.clear();
  tick();
  EXPECT_TRUE(loaded(1) && loaded(2)) << "each under its own slot";
  ASSERT_EQ(m.loadedchars.size(), 2u);
  hero.iswhere = twin.iswhere = "yard";
  tick();
  EXPECT_EQ(m.loadedchars[0].mark, "1");
  for (Rloadedchar& entry : m.loadedchars) entry.mark = "2";
  tick();
  EXPECT_FALSE(loaded(1) || loaded(2));
  EXPECT_TRUE(m.loadedchars.empty());
  EXPECT_EQ(m.characters[1].frame[3][1].image1num, -99);

  m.characters[1].memres = true;
  hero.iswhere = "hall";
  tick();
  hero.iswhere = "yard";
  m.loadedchars[0].mark = "2";
  tick();
  EXPECT_TRUE(loaded(1)) << "kept in memory";
  EXPECT_EQ(m.loadedchars.size(), 1u);

  m.fadestate = FadeState::leer;
  twin.iswhere = "hall";
  tick();
  EXPECT_FALSE(loaded(2)) << "nothing loads while the screen is covered";
}

// Speech and off-speech texts fade in and out over the font's fading ticks.
TEST_F(RoomChars, SpeechFades) {
  m.gamefonts[2].fading = 3;
  hero.speakfont = 2;
  hero.speaktime = 8;
  m.textfont = 2;
  m.offspeechtime = 8;
  std::string speech, offspeech;
  for (int t = 0; t < 9; ++t) {
    tick();
    speech += std::to_string(hero.fadetime);
    offspeech += std::to_string(m.offspeechfade);
  }
  EXPECT_EQ(speech, "123332100");
  EXPECT_EQ(offspeech, "123332100");
  hero.speakfont = 500;  // counts as font 1, which does not fade
  hero.speaktime = 2;
  tick();
  EXPECT_EQ(hero.fadetime, 0);
}

// A linked character follows its object, wherever it is placed in its room.
TEST_F(RoomChars, LinkedCharacterFollowsItsObject) {
  Rroomobj& cart = m.rooms[2].objekt.write(150);
  cart.instance = "cart";
  cart.position = {40.5f, 31.5f};
  hero.islinked = true;
  hero.linkedto = "cart";
  hero.linkx = 30;
  hero.linky = 30;
  const TPoint2 before = hero.position;
  tick();
  EXPECT_EQ(hero.position, (TPoint2{before.x + 10, before.y + 2}));
  EXPECT_EQ(hero.linkx, 40);
  EXPECT_EQ(hero.linky, 32);
  EXPECT_EQ(hero.aktion, 3);  // a linked character stands
}

// Characters beyond slot 127 are never moved or animated.
TEST_F(RoomChars, SlotsBeyond127StayStill) {
  Rroomchar& far = m.roomchars[128];
  far = hero;
  far.instance = "far";
  far.walkto = {9, 2};
  far.walkpixel = {5, 5};
  far.speaktime = 10;
  const TPoint2 position = far.position;
  tick(5);
  EXPECT_EQ(far.position, position);
  EXPECT_EQ(far.walkpixel, (TPoint2{5, 5}));
  EXPECT_EQ(far.speaktime, 10);
}

// A walk across a room with a box and another character: the walker
// arrives, never standing on a blocked cell or the other's footprint.
TEST_F(RoomChars, WalkAroundObstacles) {
  m.rooms[1].walkmap = testing::drawwalkmap({
      "..............................",
      "..........##..................",
      "..........##..................",
      "..........##..................",
      "..........##..................",
      "..............................",
  });
  Rroomchar& guard = m.roomchars[2];
  guard = hero;
  guard.instance = "guard";
  place(guard, {16, 3});
  guard.moveable = false;
  place(hero, {2, 3});
  hero.walkto = {24, 3};
  for (int t = 0; t < 400 && !(cell() == hero.walkto && hero.walkpixel == TPoint2{}); ++t) {
    tick();
    const TPoint c = cell();
    const Rwalkcell* walkcell = m.rooms[1].walkmap.get(c.x, c.y);
    ASSERT_TRUE(walkcell && walkcell->blocked == 0) << c.x << "," << c.y;
    ASSERT_FALSE(c.y == 3 && std::abs(c.x - 16) <= 1) << c.x;
  }
  EXPECT_EQ(cell(), (TPoint{24, 3}));
}

}  // namespace
}  // namespace quillo
