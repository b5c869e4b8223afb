/*
 * Checks the game state held in memory: the index bounds and starting values of its record tables,
 * the walk map's cells, and the lookups that turn a name into an index. Each test builds its own
 * records, so no state passes between them. Tables and walk maps that fill on demand are read
 * through get or [] and changed through edit or write. Comparing stored() before and after such
 * calls tells a read, which must leave nothing behind, from a write.
 */
#include "engine/state/world.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/state/lookups.hpp"

namespace quillo {
namespace {

// Bounds are inclusive and start at 1. Inner tables are reached through an element of a fresh,
// const world, so their bounds must be right even while the outer table stores nothing:
// characters[1].frame[36].hi() is 30 although no frame exists yet.
TEST(WorldRecords, TablesHaveTheirBounds) {
  const WorldRecords world;
  const Rroom& room = world.rooms[1];
  const struct {
    const char* table;
    int lo, hi, wantlo, wanthi;
  } cases[] = {
      {"rooms", world.rooms.lo(), world.rooms.hi(), 1, 1000},
      {"objects", world.objects.lo(), world.objects.hi(), 1, 3000},
      {"characters", world.characters.lo(), world.characters.hi(), 1, 300},
      {"roomchars", world.roomchars.lo(), world.roomchars.hi(), 1, 300},
      {"items", world.items.lo(), world.items.hi(), 1, 1000},
      {"cutscenes", world.cutscenes.lo(), world.cutscenes.hi(), 1, 5000},
      {"objekt", room.objekt.lo(), room.objekt.hi(), 1, 200},
      {"fxshape", room.fxshape.lo(), room.fxshape.hi(), 1, 3},
      {"object states", world.objects[1].frame.lo(), world.objects[1].frame.hi(), 1, 10},
      {"object frames", world.objects[1].frame[1].lo(), world.objects[1].frame[1].hi(), 1, 30},
      {"character sets", world.characters[1].frame.lo(), world.characters[1].frame.hi(), 1, 36},
      {"character frames", world.characters[1].frame[36].lo(), world.characters[1].frame[36].hi(),
       1, 30},
      {"extranames", world.characters[1].extranames.lo(), world.characters[1].extranames.hi(), 1,
       20},
      {"item states", world.items[1].frame.lo(), world.items[1].frame.hi(), 1, 10},
      {"item frames", world.items[1].frame[1].lo(), world.items[1].frame[1].hi(), 1, 25},
      {"item frame parts", world.items[1].frame[1][1].lo(), world.items[1].frame[1][1].hi(), 1, 2},
      {"steps", world.roomchars[1].steps.lo(), world.roomchars[1].steps.hi(), 1, 255},
      {"dowait5", world.roomchars[1].dowait5.lo(), world.roomchars[1].dowait5.hi(), 1, 100},
      {"inventorycount", world.roomchars[1].inventorycount.lo(),
       world.roomchars[1].inventorycount.hi(), 1, 5},
      {"cursors", world.mouse.frame.lo(), world.mouse.frame.hi(), 1, 10},
      {"cursor frames", world.mouse.frame[10].lo(), world.mouse.frame[10].hi(), 1, 25},
  };
  for (const auto& c : cases) {
    // All rows share these two checks, so the table's name in the message is what tells which row
    // failed.
    EXPECT_EQ(c.lo, c.wantlo) << c.table;
    EXPECT_EQ(c.hi, c.wanthi) << c.table;
  }
}

// Most probes sit on the first or last slot of a table, so a default that reaches only part of an
// array shows up. The values differ between record types and can't be merged: zustand_speicher
// starts at 255 in a room object but at 0 in an item, and zustand at 0 and 1.
TEST(WorldRecords, FreshRecordsHoldTheLoadDefaults) {
  const WorldRecords world;

  const Rroomobj& obj = world.rooms[1000].objekt[200];
  EXPECT_EQ(obj.zustand, 0);
  EXPECT_TRUE(obj.doscriptline);
  EXPECT_EQ(obj.inst_zustand, -1);
  EXPECT_EQ(obj.sourcenum, -1);
  EXPECT_EQ(obj.zustand_speicher[10], 255);
  EXPECT_EQ(obj.ani_step[10], 1);
  EXPECT_EQ(obj.ani_pos[1], 1);
  EXPECT_EQ(obj.lightist[3], 255);
  EXPECT_EQ(obj.lightsoll[1], 255);
  EXPECT_EQ(obj.alphaist, 255);
  EXPECT_EQ(obj.alphasoll, 255);

  const Rroomchar& rc = world.roomchars[300];
  EXPECT_EQ(rc.lightist[1], 255);
  EXPECT_EQ(rc.lightsoll[3], 255);
  EXPECT_EQ(rc.zoom, 1.0);
  EXPECT_TRUE(rc.doscriptline);
  EXPECT_EQ(rc.anistep[36], 1);
  EXPECT_EQ(rc.anipos[1], 1);
  EXPECT_EQ(rc.zustandspeicher[1], 0);
  EXPECT_EQ(rc.boredcount1, 1000);
  EXPECT_EQ(rc.boredcount2, 1);
  EXPECT_EQ(rc.usefont, -1);
  EXPECT_EQ(rc.lookto, 999);
  // The extra parentheses keep the macro from taking the comma inside the braces as the start of
  // another argument.
  EXPECT_EQ(rc.lastwalkto, (TPoint{-1, -1}));
  EXPECT_EQ(rc.walkpixel, (TPoint2{0, 0}));
  EXPECT_EQ(rc.stepcount, 0);
  EXPECT_EQ(rc.inventory_pos[5], 1);
  EXPECT_TRUE(rc.inventory[1].empty());
  EXPECT_FALSE(rc.dowait5[100]);
  EXPECT_EQ(rc.walksound, 0u);
  EXPECT_EQ(rc.alphaist, 255);
  EXPECT_EQ(rc.alphasoll, 255);
  EXPECT_EQ(rc.sourcenum, -1);

  const RItem& item = world.items[1];
  EXPECT_EQ(item.zustand, 1);
  EXPECT_TRUE(item.doscriptline);
  EXPECT_EQ(item.ani_step[10], 1);
  EXPECT_EQ(item.ani_pos[10], 1);
  EXPECT_EQ(item.ani_count[1], 0);
  EXPECT_EQ(item.zustand_speicher[1], 0);
  EXPECT_EQ(item.frame[10][25][1], "");
  EXPECT_EQ(item.frame[10][25][2], "");

  const Rframe& frame = world.characters[300].frame[36][30];
  EXPECT_EQ(frame.image1num, -99);
  EXPECT_EQ(frame.image2num, -99);
  // The number reads -99 in the very last slot too, though no frame is stored there.
  EXPECT_EQ(world.objects[3000].frame[10][30].image1num, -99);

  const Rroom& room = world.rooms[1];
  EXPECT_EQ(room.maxobj, 0);
  EXPECT_EQ(room.itemwidth, 1.0);
  EXPECT_EQ(room.itemheight, 1.0);
  EXPECT_EQ(room.itemspacing, 10);
  EXPECT_FALSE(room.fxshape[3].active);

  EXPECT_EQ(world.mouse.currentbefehl, 1);
  EXPECT_EQ(world.mouse.ani_step[10], 1);
  EXPECT_EQ(world.mouse.ani_pos[1], 1);
  EXPECT_EQ(world.mouse.frame[10][25], "");
}

TEST(WalkMap, EveryCellStartsBlockedWithoutScript) {
  const Rwalkmap map;
  // Two opposite corners of the 192 x 96 grid, and the cell just past its middle in both
  // directions.
  for (auto [x, y] : {std::pair{1, 1}, {192, 96}, {97, 49}}) {
    // An assertion that ends the test, because the next lines dereference the pointer.
    ASSERT_NE(map.get(x, y), nullptr);
    EXPECT_EQ(map.get(x, y)->blocked, 1);
    EXPECT_EQ(map.get(x, y)->hasscript, 0);
    EXPECT_TRUE(map.script(x, y)->empty());
  }
  // The reads above were answered without making the grid.
  EXPECT_FALSE(map.stored());
}

TEST(WalkMap, CellsOutsideTheGridAreRefused) {
  Rwalkmap map;
  // The first four pairs each step over one edge by one cell (x 0, y 0, x 193, y 97); the last two
  // are outside in both directions.
  for (auto [x, y] : {std::pair{0, 1}, {1, 0}, {193, 1}, {1, 97}, {-1, -1}, {193, 97}}) {
    EXPECT_EQ(map.get(x, y), nullptr) << x << "," << y;
    EXPECT_EQ(map.edit(x, y), nullptr) << x << "," << y;
    EXPECT_EQ(map.script(x, y), nullptr) << x << "," << y;
    EXPECT_EQ(map.editscript(x, y), nullptr) << x << "," << y;
  }
  // A refused edit must not create the grid either.
  EXPECT_FALSE(map.stored());
}

TEST(WalkMap, WritesChangeOnlyTheirCell) {
  Rwalkmap map;
  map.edit(96, 48)->blocked = 0;
  map.edit(192, 1)->hasscript = 1;
  *map.editscript(192, 1) = {"say(hello)"};
  EXPECT_TRUE(map.stored());
  EXPECT_EQ(map.get(96, 48)->blocked, 0);
  // The neighbours above and to the right are checked because a wrong row or column step in the
  // cell's position would spill the write into one of them.
  EXPECT_EQ(map.get(96, 47)->blocked, 1);
  EXPECT_EQ(map.get(97, 48)->blocked, 1);
  EXPECT_EQ(map.get(192, 1)->hasscript, 1);
  EXPECT_EQ(*map.script(192, 1), TStringList{"say(hello)"});
  EXPECT_TRUE(map.script(1, 96)->empty());

  // Clearing returns the map to its unstored state, so flags and script texts both read as
  // defaults again.
  map.clear();
  EXPECT_FALSE(map.stored());
  EXPECT_EQ(map.get(96, 48)->blocked, 1);
  EXPECT_TRUE(map.script(192, 1)->empty());
}

TEST(GrowTable, ReadsDoNotGrowAndWritesGrowThroughTheElement) {
  Robj obj;
  EXPECT_EQ(obj.frame[10][30].image1, "");
  EXPECT_EQ(obj.frame.stored(), 0);

  // Growth happens on both levels: write(3) makes the outer table hold slots 1 to 3, then write(7)
  // makes slot 3 hold frames 1 to 7.
  obj.frame.write(3).write(7).image1 = "door";
  EXPECT_EQ(obj.frame.stored(), 3);
  EXPECT_EQ(obj.frame[3].stored(), 7);
  // Slot 2 exists only to fill the gap below 3, so its own table is still empty.
  EXPECT_EQ(obj.frame[2].stored(), 0);
  EXPECT_EQ(obj.frame[3][7].image1, "door");
  // Frame 6 was made by the growth and carries defaults; frame 8 lies beyond the 7 stored but
  // within the bound of 30, so it reads as a default as well.
  EXPECT_EQ(obj.frame[3][6].image1num, -99);
  EXPECT_EQ(obj.frame[3][8].image1, "");

  obj.frame.clear();
  EXPECT_EQ(obj.frame.stored(), 0);
  EXPECT_EQ(obj.frame[3][7].image1, "");
}

// The two ways of access refuse differently: get and edit answer null, while [] and write throw.
// For objekt, 201 is one above the last slot.
TEST(GrowTable, IndexesOutsideTheBoundsAreRefused) {
  Rroom room;
  for (int index : {0, 201, -1}) {
    EXPECT_EQ(room.objekt.get(index), nullptr) << index;
    EXPECT_EQ(room.objekt.edit(index), nullptr) << index;
    EXPECT_THROW(room.objekt[index], std::out_of_range) << index;
    EXPECT_THROW(room.objekt.write(index), std::out_of_range) << index;
  }
  EXPECT_EQ(room.objekt.stored(), 0);
  RItem item;
  // The outer write(1) is within bounds; it is the inner 26, one above 25, that throws.
  EXPECT_THROW(item.frame.write(1).write(26), std::out_of_range);
  EXPECT_THROW(item.frame[1][1][3], std::out_of_range);
}

// Element `slot` of `table` gets the key `value`.
template <class Tab, class Key>
void setkey(Tab& table, Key key, int slot, const std::string& value) {
  // The member pointer lets one helper fill both name and instance, whatever the record type.
  table[slot].*key = value;
}

TEST(Lookups, FirstExactMatchOrMinusOne) {
  WorldRecords world;
  setkey(world.rooms, &Rroom::name, 1, "hall");
  setkey(world.rooms, &Rroom::name, 2, "cellar");
  // The same name as slot 1, so a search that runs downwards or keeps the last match would give 3.
  setkey(world.rooms, &Rroom::name, 3, "hall");
  setkey(world.objects, &Robj::name, 1, "door");
  setkey(world.objects, &Robj::name, 2, "door");
  setkey(world.characters, &Rcharacter::name, 1, "hero");
  setkey(world.items, &RItem::name, 1, "key");
  setkey(world.cutscenes, &Rcutscene::name, 1, "intro");
  // The table's last slot, which is found only if the search includes the upper bound.
  setkey(world.cutscenes, &Rcutscene::name, 5000, "outro");

  // The lookups run while this array is built, so every name must be set before it. The empty name
  // gives 4 because rooms 1 to 3 are named.
  const struct {
    int found, want;
    const char* what;
  } cases[] = {
      {roomindex(world, "hall"), 1, "duplicate: the first"},
      {roomindex(world, "cellar"), 2, "second"},
      {roomindex(world, "Hall"), -1, "case counts"},
      {roomindex(world, "hal"), -1, "no prefix match"},
      {roomindex(world, "attic"), -1, "unknown"},
      {roomindex(world, ""), 4, "empty: the first without a name"},
      {objindex(world, "door"), 1, "object duplicate"},
      {objindex(world, "hero"), -1, "object unknown"},
      {charindex(world, "hero"), 1, "character"},
      {charindex(world, "door"), -1, "character unknown"},
      {itemindex(world, "key"), 1, "item"},
      {itemindex(world, "KEY"), -1, "item case"},
      {cutsceneindex(world, "intro"), 1, "cutscene"},
      {cutsceneindex(world, "outro"), 5000, "last cutscene"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.found, c.want) << c.what;
}

// The last slot to search is inclusive. With activeroomchars, "guard" in 127 is found and "ghost"
// in 128 is not, which pins that constant at 127. A last slot of 0 leaves nothing to search and
// gives -1, and 1000, above the table's 300, is accepted.
TEST(Lookups, RoomCharactersWithinTheSlotsAsked) {
  WorldRecords world;
  setkey(world.roomchars, &Rroomchar::instance, 127, "guard");
  setkey(world.roomchars, &Rroomchar::instance, 128, "ghost");
  setkey(world.roomchars, &Rroomchar::instance, 300, "guard");
  const int all = world.roomchars.hi();
  const struct {
    const char* instance;
    int last, want;
  } cases[] = {
      {"guard", activeroomchars, 127},
      {"guard", all, 127},
      {"ghost", activeroomchars, -1},
      {"ghost", all, 128},
      {"ghost", 1000, 128},
      {"nobody", all, -1},
      {"guard", 0, -1},
      {"", activeroomchars, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(roomcharindex(world, c.instance, c.last), c.want) << c.instance << " " << c.last;
}

TEST(Lookups, RoomObjectsOfOneRoom) {
  Rroom room;
  room.objekt.write(3).instance = "door";
  room.objekt.write(5).instance = "door";
  room.objekt.write(200).instance = "window";
  EXPECT_EQ(roomobjindex(room, "door"), 3);
  EXPECT_EQ(roomobjindex(room, "window"), 200);
  EXPECT_EQ(roomobjindex(room, "Door"), -1);
  EXPECT_EQ(roomobjindex(room, "chair"), -1);
  // Writing slot 3 also made slots 1 and 2 with empty instances, so the first of them matches.
  EXPECT_EQ(roomobjindex(room, ""), 1);
}

// Counts a slot for each index between the bounds, both included, at the size of the element
// itself; memory an element holds elsewhere is not in the sum.
template <class T>
size_t tablebytes(const Table<T>& table) {
  return static_cast<size_t>(table.hi() - table.lo() + 1) * sizeof(T);
}

// The loops come first because the byte sum counts no grown frames, objects or walk maps; it
// stands for the whole state only while those are unstored.
TEST(WorldRecords, FreshStateIsSmall) {
  const auto world = std::make_unique<WorldRecords>();
  for (const Rroom& room : world->rooms) {
    EXPECT_FALSE(room.walkmap.stored());
    EXPECT_EQ(room.objekt.stored(), 0);
  }
  for (const Robj& obj : world->objects) EXPECT_EQ(obj.frame.stored(), 0);
  for (const Rcharacter& character : world->characters) EXPECT_EQ(character.frame.stored(), 0);
  for (const RItem& item : world->items) EXPECT_EQ(item.frame.stored(), 0);

  // The records hold their small arrays in place; nothing else is stored yet.
  const size_t bytes = sizeof(WorldRecords) + tablebytes(world->rooms) +
                       tablebytes(world->objects) + tablebytes(world->characters) +
                       tablebytes(world->roomchars) + tablebytes(world->items) +
                       tablebytes(world->cutscenes);
  // The limit is 4 x 1,048,576 = 4,194,304 bytes, and a failure prints the sum reached.
  EXPECT_LT(bytes, 4u << 20) << bytes;
}

}  // namespace
}  // namespace quillo
