/*
 * Builds the text of game.002 from sample elements and checks the tables that readgame002 fills
 * from it. The samples put distinct values into the first and last slots, so a section read one
 * line too short or too long shows up as a wrong value. Later tests change one sample or edit the
 * finished lines, to cover values out of range, lists beyond the tables, unknown sections and
 * members that end early. The screen size and a few settings must be in the state before the read.
 */
#include <gtest/gtest.h>

#include "engine/state/console.hpp"
#include "engine/state/lookups.hpp"
#include "tests/support/console_lines.hpp"
#include "tests/support/game_fixture.hpp"

namespace quillo {
namespace {

// The two coin settings are copied by hand because they belong to the settings of game.001, which
// is not read here, and the right-click rule depends on them. Names are decoded with code page
// 1252.
int read002(Mainvars& vars, const GameSource& game, int width = 640, int height = 480) {
  setscreen(vars, width, height);
  vars.usecoin = game.settings.usecoin;
  vars.coinrightclick = game.settings.coinrightclick;
  return readgame002(vars, join_lines(game002lines(game)), codepage(1252));
}

// Sets 1 and 10 and frames 1 and 30 are the outer slots. The last frame has only its second
// picture, which must be enough for it to count as used.
Robj sentinelobject() {
  Robj obj;
  obj.name = "Door";
  obj.width = 40;
  obj.height = 80;
  obj.drawadd = true;
  Rframe& first = obj.frame.write(1).write(1);
  first.image1 = "door_closed";
  Rframe& last = obj.frame.write(10).write(30);
  last.image2 = "door_last";
  last.x1 = -3;
  last.y2 = 7;
  last.skriptzeile = "playsound(a;b)";
  obj.animspeed[10] = 9;
  return obj;
}

Rcharacter sentinelcharacter() {
  Rcharacter ch;
  ch.name = "Hero";
  ch.textcolor = 0xFF00FF;
  ch.walkspeed = 6;
  ch.ghost = true;
  ch.walksound_name = "steps";
  ch.extranames[1] = "Wave";
  ch.extranames[20] = "Jump";
  ch.defaultfont = 3;
  ch.charzoom = 90;
  // A room character with start direction 4 is moved by this point, so {100, 50} becomes {111,
  // 72}.
  ch.middle[4] = {11, 22};
  // A picture in set 14 is what makes hasbored true for a room character of this kind.
  ch.frame.write(14).write(1).image2 = "bored";
  Rframe& last = ch.frame.write(36).write(30);
  last.image1 = "hero_last";
  ch.width[36] = 33;
  ch.height[36] = 66;
  ch.animspeed[36] = 5;
  return ch;
}

RoomSource sentinelroom() {
  RoomSource source;
  Rroom& room = source.room;
  room.name = "Hall";
  room.width = 800;
  room.height = 480;
  room.position = {5, 6};
  room.deepline1 = 100;
  room.deepline2 = 400;
  room.zoomfactor = 50;
  room.mainimage = "Hall_Main";
  room.paraimage = "Hall_Para";
  room.doppelwalkmap = true;
  room.light[1] = 10;
  room.light[2] = 20;
  room.light[3] = 30;
  room.fxshape[3].active = true;
  room.fxshape[3].useroompos = true;
  room.fxshape[3].style = 1;
  room.fxshape[3].roomname = "Mirror";
  room.fxshape[3].middle = 12;
  room.fxshape[3].mirrorview = {7, 8};
  // A strength of 0 is not kept; the read raises it to 1.
  room.fxshape[3].strength = 0;
  room.fxshape[3].ecken[4] = {99, 98};
  room.has_itemmap = true;
  room.itemmap = {1, 2, 3, 4};
  room.itemwidth = 1.5;
  room.itemheight = 2.25;
  room.itemspacing = 12;
  // "#" is a blocked cell, "." a free one, and "S" a blocked cell that also has a script.
  source.walkmap = walkmapart({"#.", ".S"});
  room.maxobj = 2;
  Rroomobj& door = room.objekt.write(1);
  door.instance = "FrontDoor";
  door.source = "Door";
  door.position = {100, 200};
  door.zustand = 10;
  door.viewstyle = 1;
  door.viewpoint = 12;
  // Differs from twice the viewpoint, 24, so the check can tell a stored value from a derived one.
  door.middleplus = 30;
  Rroomobj& last = room.objekt.write(2);
  last.instance = "Unknown";
  // No object has this name, so its sourcenum must become -1 and the room must still load.
  last.source = "nothing";
  return source;
}

GameSource scrambledgame() {
  GameSource game;
  // The room characters come last, after the characters and rooms they name, and the objects
  // precede the room that places them.
  game.order = {ElementKind::objects, ElementKind::rooms, ElementKind::characters,
                ElementKind::items, ElementKind::roomchars};
  RItem item;
  item.name = "Key";
  item.frame.write(1).write(1)[1] = "key_first";
  auto& last = item.frame.write(10).write(25);
  last[1] = "key_last";
  last[2] = "setnum(a;1)";
  item.animspeed[10] = 4;
  game.items = {item};
  game.objects = {sentinelobject()};
  game.characters = {sentinelcharacter()};
  Rroomchar rc;
  rc.instance = "HeroInHall";
  rc.source = "Hero";
  rc.iswhere = "Hall";
  rc.position = {100, 50};
  rc.startdirection = 4;
  rc.moveable = true;
  game.roomchars = {rc};
  game.rooms = {sentinelroom()};
  return game;
}

TEST(Game002, ScrambledSectionsKeepTheirFirstAndLastSlots) {
  Mainvars vars;
  EXPECT_EQ(read002(vars, scrambledgame()), 1);
  EXPECT_EQ(vars.itemcount, 1);
  EXPECT_EQ(vars.roomcount, 1);
  EXPECT_EQ(vars.roomcharcount, 1);

  const RItem& item = vars.items[1];
  EXPECT_EQ(item.name, "key");
  EXPECT_EQ(item.frame[1][1][1], "key_first");
  EXPECT_EQ(item.frame[10][25][1], "key_last");
  EXPECT_EQ(item.frame[10][25][2], "setnum(a;1)");
  EXPECT_EQ(item.animspeed[10], 4);
  // The count is the number of the highest filled frame, not of the filled ones: set 10 holds a
  // single frame, in slot 25, and yields 25.
  EXPECT_EQ(item.ani_count[10], 25);
  EXPECT_EQ(item.ani_count[2], 0);

  const Robj& obj = vars.objects[1];
  EXPECT_EQ(obj.name, "door");
  EXPECT_EQ(obj.width, 40);
  EXPECT_TRUE(obj.drawadd);
  EXPECT_EQ(obj.frame[1][1].image1, "door_closed");
  EXPECT_EQ(obj.frame[10][30].image2, "door_last");
  EXPECT_EQ(obj.frame[10][30].x1, -3);
  EXPECT_EQ(obj.frame[10][30].y2, 7);
  EXPECT_EQ(obj.frame[10][30].skriptzeile, "playsound(a;b)");
  // -99 is what the picture number holds after the read, although the frame has a picture name.
  EXPECT_EQ(obj.frame[10][30].image1num, -99);
  EXPECT_EQ(obj.ani_count[10], 30);
  EXPECT_EQ(obj.animspeed[10], 9);

  const Rcharacter& ch = vars.characters[1];
  EXPECT_EQ(ch.name, "hero");
  EXPECT_EQ(ch.textcolor, 0xFF00FFu);
  EXPECT_TRUE(ch.ghost);
  EXPECT_EQ(ch.walksound_name, "steps");
  EXPECT_EQ(ch.extranames[1], "wave");
  EXPECT_EQ(ch.extranames[20], "jump");
  EXPECT_EQ(ch.defaultfont, 3);
  EXPECT_EQ(ch.charzoom, 90);
  EXPECT_EQ(ch.frame[36][30].image1, "hero_last");
  EXPECT_EQ(ch.width[36], 33);
  EXPECT_EQ(ch.height[36], 66);
  EXPECT_EQ(ch.animspeed[36], 5);
  EXPECT_EQ(ch.ani_count[36], 30);

  const Rroomchar& rc = vars.roomchars[1];
  EXPECT_EQ(rc.instance, "heroinhall");
  // The number is found by name, with "Hero" lowered to match the stored "hero". The walk sound is
  // then taken over from that character, since the room character was given none.
  EXPECT_EQ(rc.sourcenum, 1);
  EXPECT_EQ(rc.iswhere, "hall");
  EXPECT_EQ(rc.aktion, 3);  // start direction 4 uses set 3
  EXPECT_EQ(rc.position, (TPoint2{111, 72}));
  EXPECT_TRUE(rc.moveable);
  EXPECT_TRUE(rc.hasbored);
  EXPECT_EQ(rc.walksound_name, "steps");

  const Rroom& room = vars.rooms[1];
  EXPECT_EQ(room.name, "hall");
  // The given position is also the target position sollpos, and in the same way lightist starts
  // with the values of light.
  EXPECT_EQ(room.sollpos, (TPoint{5, 6}));
  // Picture names keep their capitals, unlike the names of elements.
  EXPECT_EQ(room.mainimage, "Hall_Main");
  EXPECT_TRUE(room.doppelwalkmap);
  EXPECT_EQ(room.light[1], 10);
  EXPECT_EQ(room.light[3], 30);
  EXPECT_EQ(room.lightist[2], 20);
  const Rfxshape& mirror = room.fxshape[3];
  EXPECT_TRUE(mirror.active);
  EXPECT_TRUE(mirror.useroompos);
  EXPECT_EQ(mirror.roomname, "Mirror");
  EXPECT_EQ(mirror.middle, 12);
  EXPECT_EQ(mirror.strength, 1u);  // 0 becomes 1
  EXPECT_EQ(mirror.ecken[4], (TPoint{99, 98}));
  EXPECT_TRUE(room.has_itemmap);
  EXPECT_EQ(room.itemmap, (TRect{1, 2, 3, 4}));
  EXPECT_EQ(room.itemwidth, 1.5);
  EXPECT_EQ(room.itemheight, 2.25);
  EXPECT_EQ(room.itemspacing, 12);
  EXPECT_EQ(room.walkmap.get(1, 1)->blocked, 1);
  EXPECT_EQ(room.walkmap.get(1, 2)->blocked, 0);
  EXPECT_EQ(room.walkmap.get(2, 1)->blocked, 0);
  EXPECT_EQ(room.walkmap.get(2, 2)->blocked, 1);
  EXPECT_EQ(room.walkmap.get(2, 2)->hasscript, 1);
  EXPECT_EQ(room.maxobj, 2);
  const Rroomobj& door = room.objekt[1];
  EXPECT_EQ(door.instance, "frontdoor");
  EXPECT_EQ(door.sourcenum, 1);
  EXPECT_EQ(door.sollpos, (TPoint{100, 200}));
  EXPECT_EQ(door.zustand, 10);
  EXPECT_EQ(door.middleplus, 30);  // kept as given, not 2 x viewpoint
  EXPECT_EQ(room.objekt[2].sourcenum, -1);
}

TEST(Game002, WalkMapLineLengthPicksTheGrid) {
  // Every described cell is free; cells a short line leaves out read "0"
  // as well, so the whole described grid is free.
  const struct {
    // A cell takes two characters, so 96 x 48 cells need 9216 and 192 x 96 need 36864. The lengths
    // 15000 and 100 both fall back to the small grid, the first with characters left over and the
    // second with most of them absent.
    size_t length;
    int columns, rows;
  } cases[] = {{9216, 96, 48}, {15000, 96, 48}, {36864, 192, 96}, {100, 96, 48}};
  for (const auto& c : cases) {
    GameSource game;
    RoomSource room;
    room.room.name = "r";
    room.walkmap.assign(c.length, '0');  // every described cell free
    game.rooms = {room};
    Mainvars vars;
    read002(vars, game);
    const Rwalkmap& map = vars.rooms[1].walkmap;
    EXPECT_EQ(map.get(1, 1)->blocked, 0) << c.length;
    EXPECT_EQ(map.get(c.columns, c.rows)->blocked, 0) << c.length;
    if (c.columns == 96) {
      // Cells outside the small grid are blocked, so nothing can walk beyond the part the line
      // describes.
      EXPECT_EQ(map.get(97, 1)->blocked, 1) << c.length;
      EXPECT_EQ(map.get(1, 49)->blocked, 1) << c.length;
    }
    EXPECT_EQ(map.get(192, 96)->blocked, c.columns == 192 ? 0 : 1) << c.length;
  }
}

TEST(Game002, WalkMapLineEndingInsideACell) {
  // 101 characters: the last one is the blocked flag of column 2, row 3,
  // whose script flag is missing.
  GameSource game;
  RoomSource room;
  room.room.name = "r";
  // Cells run down a column of 48 rows before the next column starts. 101 characters make 50 whole
  // cells and a half: cell 50 is column 2, row 2, and the half cell 51 is row 3.
  room.walkmap.assign(101, '1');
  game.rooms = {room};
  Mainvars vars;
  read002(vars, game);
  const Rwalkmap& map = vars.rooms[1].walkmap;
  EXPECT_EQ(map.get(2, 2)->blocked, 1);
  EXPECT_EQ(map.get(2, 2)->hasscript, 1);
  EXPECT_EQ(map.get(2, 3)->blocked, 1);
  EXPECT_EQ(map.get(2, 3)->hasscript, 0);
  EXPECT_EQ(map.get(2, 4)->blocked, 0);
  EXPECT_EQ(map.get(96, 48)->blocked, 0);
}

TEST(Game002, CursorsAndTheRightClickRule) {
  const struct {
    // The result is 1 only if a command cursor has a picture and neither cursor mode 2 nor a coin
    // opened by right click claims the button. The second and fourth rows show that the coin alone
    // changes nothing.
    const char* what;
    int pictured;  // cursor with a first picture; 0 none
    bool coin, coinright, donothing;
    int rightclick;
  } cases[] = {{"only cursor 1", 1, false, false, false, 2},
               {"a command cursor", 3, false, false, false, 1},
               {"right click opens the coin", 3, true, true, false, 2},
               {"coin without right click", 3, true, false, false, 1},
               {"cursor mode 2", 3, false, false, true, 2}};
  for (const auto& c : cases) {
    GameSource game;
    game.settings.usecoin = c.coin;
    game.settings.coinrightclick = c.coinright;
    // Frames 2 and 3 stay empty, yet the expected count is 4, the highest filled frame.
    game.mouse.frame[c.pictured][1] = "arrow";
    game.mouse.frame[c.pictured][4] = "arrow4";
    game.mouse.commands[2] = 5;
    game.mouse.clickpoint[10] = {3, 4};
    game.mouse.itempoint[10] = {5, 6};
    Mainvars vars;
    // Must be set before the read, because rightclick is decided there.
    vars.mouse.donothing = c.donothing;
    read002(vars, game);
    EXPECT_EQ(vars.mouse.rightclick, c.rightclick) << c.what;
    EXPECT_EQ(vars.mouse.ani_count[c.pictured], 4) << c.what;
    // Looks at a cursor without pictures, which has to be another one than the pictured cursor.
    EXPECT_EQ(vars.mouse.ani_count[c.pictured == 1 ? 2 : 1], 0) << c.what;
    EXPECT_EQ(vars.mouse.commands[2], 5);
    EXPECT_EQ(vars.mouse.clickpoint[10], (TPoint{3, 4}));
    EXPECT_EQ(vars.mouse.itempoint[10], (TPoint{5, 6}));
  }
}

TEST(Game002, ItemGridSpacingDefaults) {
  const struct {
    int width;
    std::string field;
    int spacing;
  } cases[] = {{640, "", 10}, {320, "", 5}, {320, "7", 7}};
  for (const auto& c : cases) {
    GameSource game;
    game.rooms = {sentinelroom()};
    game.objects = {sentinelobject()};
    auto lines = game002lines(game);
    // The walk map text serves as the search key, and the item grid is the line just before it.
    const size_t walk = linestarting(lines, game.rooms[0].walkmap);
    // Four numbers for the area, then width, height and spacing. Empty fields take defaults: the
    // width becomes 1 and the spacing is the screen width divided by 64, so 640 gives 10 and 320
    // gives 5. A given 7 is used as it stands, without scaling.
    lines[walk - 1] = "1;2;3;4;;;" + c.field;
    Mainvars vars;
    setscreen(vars, c.width, 200);
    readgame002(vars, join_lines(lines), codepage(1252));
    EXPECT_EQ(vars.rooms[1].itemspacing, c.spacing) << c.width << c.field;
    EXPECT_EQ(vars.rooms[1].itemwidth, 1.0);
  }
}

TEST(Game002, WideRoomsAreCentredOnAWideScreen) {
  const struct {
    // A room narrower than the screen gets half the gap, (640 - 600) / 2 = 20, but only with
    // widescreen on. A room of 800 would give -80 and stays at 0.
    bool widescreen;
    int width, wx;
  } cases[] = {{true, 600, 20}, {false, 600, 0}, {true, 800, 0}};
  for (const auto& c : cases) {
    GameSource game;
    RoomSource room;
    room.room.width = c.width;
    game.rooms = {room};
    Mainvars vars;
    vars.widescreen = c.widescreen;
    read002(vars, game);
    EXPECT_EQ(vars.rooms[1].wx, c.wx);
  }
}

TEST(Game002, UnknownSectionIsSkippedWithAConsoleLine) {
  GameSource game = scrambledgame();
  auto lines = game002lines(game);
  const size_t item = linestarting(lines, "//Item");
  // The skipped lines contain plain numbers, which must not be taken for a header or for part of
  // the item that follows. Finding the key in slot 1 shows that reading resumed at the right line.
  lines.insert(lines.begin() + static_cast<long>(item), {"//Sprite strange", "1", "2", ""});
  Mainvars vars;
  setscreen(vars, 640, 480);
  readgame002(vars, join_lines(lines), codepage(1252));
  EXPECT_EQ(vars.items[1].name, "key");
  EXPECT_EQ(vars.itemcount, 1);
  // One line in total: unlike game.001, this member adds no opening line of its own.
  ASSERT_EQ(vars.konsole.liste.size(), 1u);
  EXPECT_TRUE(consolehas(vars, "unknown section \"//Sprite strange\" skipped."));
}

TEST(Game002, HostileValuesAreClampedWithAConsoleLine) {
  GameSource game = scrambledgame();
  game.roomchars[0].startdirection = 9;
  // An unknown source is kept with number -1 rather than dropped, so users of sourcenum have to
  // test for it before they index the characters.
  game.roomchars[0].source = "nobody";
  RoomSource& room = game.rooms[0];
  room.room.objekt.write(1).zustand = 11;
  room.room.objekt.write(1).middleplus = 0;
  // Each clamp goes to the nearest end of its range, 60 to 48 here and 0 to 1 for the depth band
  // above, and adds its own console line that names both values.
  room.room.fxshape[3].middle = 60;
  Mainvars vars;
  read002(vars, game);
  const Rroomchar& rc = vars.roomchars[1];
  EXPECT_EQ(rc.startdirection, 4);
  EXPECT_EQ(rc.sourcenum, -1);
  EXPECT_EQ(rc.position, (TPoint2{100, 50}));  // no definition, no correction
  EXPECT_EQ(vars.rooms[1].objekt[1].zustand, 10);
  EXPECT_EQ(vars.rooms[1].objekt[1].middleplus, 1);
  EXPECT_EQ(vars.rooms[1].fxshape[3].middle, 48);
  EXPECT_TRUE(consolehas(vars, "start direction 9 outside 1..4, taken as 4."));
  EXPECT_TRUE(consolehas(vars, "object state 11 outside 0..10, taken as 10."));
  EXPECT_TRUE(consolehas(vars, "depth band 0 outside 1..96, taken as 1."));
  EXPECT_TRUE(consolehas(vars, "mirror row 60 outside 1..48, taken as 48."));
}

TEST(Game002, ElementsBeyondTheTablesAreReadButNotKept) {
  GameSource game;
  // Each of these lists exceeds its table by one. The surplus elements have to be parsed all the
  // same, because further sections follow them.
  game.items.resize(1001);
  game.items.back().name = "extra";
  game.roomchars.resize(301);
  // Direction 1 lies within 1..4, so no clamp is involved in this test.
  for (Rroomchar& rc : game.roomchars) rc.startdirection = 1;
  game.rooms.resize(1001);
  game.rooms[0].room.name = "crowded";
  game.rooms[0].room.maxobj = 1;
  game.rooms[0].room.objekt.write(1).instance = "first";
  auto lines = game002lines(game);
  // 200 further objects in the first room.
  const auto object = lines.begin() + static_cast<long>(linestarting(lines, ";;Roomobject"));
  const std::vector<std::string> block(object, object + 9);
  for (int k = 0; k < 200; ++k) lines.insert(object + 9, block.begin(), block.end());
  Mainvars vars;
  setscreen(vars, 640, 480);
  readgame002(vars, join_lines(lines), codepage(1252));
  EXPECT_EQ(vars.itemcount, 1000);
  EXPECT_EQ(vars.roomcharcount, 300);
  EXPECT_EQ(vars.roomcount, 1000);
  // One object from the source and 200 copies make 201, of which 200 are kept; maxobj has to stop
  // at the table size too, as it bounds later loops over the objects.
  EXPECT_EQ(vars.rooms[1].maxobj, 200);
  EXPECT_EQ(vars.rooms[1].objekt[200].instance, "first");
  // Looking for the name of item 1001 proves that it was not stored in some other slot.
  EXPECT_EQ(itemindex(vars, "extra"), -1);
  EXPECT_TRUE(consolehas(vars, "more than 1000 items; the rest is ignored."));
  EXPECT_TRUE(consolehas(vars, "more than 300 room characters; the rest is ignored."));
  EXPECT_TRUE(consolehas(vars, "more than 1000 rooms; the rest is ignored."));
  EXPECT_TRUE(consolehas(vars, "more than 200 objects in room \"crowded\"; the rest is ignored."));
}

TEST(Game002, AMemberEndingInsideASectionNamesTheLine) {
  const auto lines = game002lines(scrambledgame());
  Mainvars vars;
  setscreen(vars, 640, 480);
  // Every cut inside the cursor block and sections, sampled, and right
  // after each header.
  std::vector<size_t> cuts;
  // Trying every cut would repeat the whole read for each line, so a step of 97 takes samples
  // across the member. Adding k + 1 as a further cut keeps the header at k as the last line, which
  // leaves its section without a body.
  for (size_t keep = 1; keep < lines.size(); keep += 97) cuts.push_back(keep);
  for (size_t k = 0; k < lines.size(); ++k)
    if (lines[k].starts_with("//") || lines[k].starts_with(";;")) cuts.push_back(k + 1);
  for (size_t keep : cuts) {
    const std::vector<std::string> cut(lines.begin(), lines.begin() + static_cast<long>(keep));
    try {
      readgame002(vars, join_lines(cut), codepage(1252));
      ADD_FAILURE() << "read " << keep << " lines";
    } catch (const GameDataError& error) {
      // The message has to begin with the member and the first missing line; what was expected
      // there differs from cut to cut and is left open.
      EXPECT_EQ(std::string(error.what())
                    .find("game.002, line " + std::to_string(keep + 1) + ": expected "),
                0u)
          << error.what();
    }
  }
}

}  // namespace
}  // namespace quillo
