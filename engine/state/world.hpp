#pragma once
// The world of a running game: rooms with their walk grids and placed
// objects, object and character definitions, the characters placed in the
// world, inventory items, named scripts and the mouse cursors.
//
// Every table and nested array is numbered from 1. A fresh record holds the
// values the game-data reader gives every element it reads, so records made
// in code behave like loaded ones; fields the game data fills are zero or
// empty. Key names (name, instance) are stored lower-cased. A string list
// (script, sound names, inventory) the game never filled is simply empty.

#include <cstdint>
#include <string>

#include "common/table.hpp"
#include "engine/state/fixed_table.hpp"
#include "engine/state/geometry.hpp"
#include "engine/state/grow_table.hpp"
#include "engine/state/integer_list.hpp"
#include "engine/state/walk_map.hpp"

namespace quillo {

// Room characters beyond this slot keep their state but are never moved,
// animated, drawn or hit.
constexpr int activeroomchars = 127;

// One animation frame of an object or character.
struct Rframe {
  std::string image1;       // first picture; empty = none
  std::string image2;       // second picture, drawn over the first; empty = none
  std::string skriptzeile;  // statement run when the frame is reached
  int32_t x1 = 0;           // offsets of the pictures from the element's position
  int32_t y1 = 0;
  int32_t x2 = 0;
  int32_t y2 = 0;
  int32_t image1num = -99;  // cached image slot; negative = resolve on the next draw
  int32_t image2num = -99;
};

// Whether the frame shows a picture at all.
inline bool haspicture(const Rframe& frame) { return !frame.image1.empty() || !frame.image2.empty(); }

// Every cached picture slot of the frames is resolved anew on the next draw.
template <int Rows, int Columns>
void forgetframeslots(GrowGrid<Rframe, Rows, Columns>& frames) {
  for (int row = 1; row <= frames.stored(); ++row) {
    auto& columns = *frames.edit(row);
    for (int k = 1; k <= columns.stored(); ++k) {
      Rframe& frame = *columns.edit(k);
      frame.image1num = -99;
      frame.image2num = -99;
    }
  }
}

// An object placed in a room.
struct Rroomobj {
  // Every member has its starting value below; a constructor of its own
  // keeps a table's fresh records from being zero-filled before that.
  Rroomobj() {}
  std::string source;    // its definition's name
  std::string instance;  // its own name, unique in the room
  TPoint sollpos;        // target of a scripted move
  int32_t movetime = 0;  // length of the move in milliseconds, when given so
  double movespeed = 0;
  TPoint2 speedxy;      // per-tick displacement of the move
  TPoint2 position;     // top-left in room pixels
  int32_t zustand = 0;  // state 1..10; 0 = not shown
  bool doscriptline = true;
  int32_t viewstyle = 0;   // 0 behind the characters, 1 among them, 2 in front
  int32_t viewpoint = 0;   // depth band of 48
  int32_t middleplus = 0;  // depth band 1..96 for viewstyle 1
  TStringList skript;
  TStringList exlist;                                // sound files the script uses
  int32_t inst_zustand = -1;                         // state before the first instobj; -1 = none
  FixedTable<uint8_t, 1, 10> zustand_speicher{255};  // states to show next; 255 = empty
  FixedTable<uint8_t, 1, 10> ani_step{1};
  FixedTable<uint8_t, 1, 10> ani_pos{1};
  FixedTable<int32_t, 1, 3> lightsoll{255};
  FixedTable<int32_t, 1, 3> lightist{255};
  uint8_t alphasoll = 255;
  uint8_t alphaist = 255;
  int32_t sourcenum = -1;  // element of `objects`; -1 = no definition
};

// An effect area of a room (reflection, mirror, masked area).
struct Rfxshape {
  bool active = false;
  bool useroompos = false;
  int32_t style = 0;  // 0 floor reflection, 1 wall mirror, 2 masked area
  std::string roomname;
  int32_t middle = 0;  // the mirror's line in rows of the cell size
  TPoint ziehmitte;
  TPoint mirrorview;
  uint32_t strength = 0;  // low byte: opacity of the area
  FixedTable<TPoint, 1, 4> ecken;
};

struct Rroom {
  TStringList skript;
  TStringList exlist;
  std::string name;
  int32_t width = 0;
  int32_t height = 0;
  int32_t wx = 0;   // horizontal offset of a narrow room on a wide screen
  TPoint position;  // scroll position of the view
  TPoint sollpos;   // scroll target
  int32_t deepline1 = 0;
  int32_t deepline2 = 0;
  int32_t zoomfactor = 0;
  std::string mainimage;
  std::string paraimage;  // background picture, scrolled at half speed
  Rwalkmap walkmap;
  GrowTable<Rroomobj, 1, 200> objekt;
  int32_t maxobj = 0;          // objekt 1..maxobj are placed
  bool doppelwalkmap = false;  // fine cells (screen height / 48)
  bool has_itemmap = false;
  TRect itemmap;  // left, top, then the grid's columns and rows
  double itemheight = 1.0;
  double itemwidth = 1.0;
  int32_t itemspacing = 10;
  FixedTable<int32_t, 1, 3> light;     // target light, red, green, blue
  FixedTable<int32_t, 1, 3> lightist;  // current light
  FixedTable<Rfxshape, 1, 3> fxshape;
};

// An object definition, shared by every placed object that names it.
struct Robj {
  std::string name;
  GrowGrid<Rframe, 10, 30> frame;  // state, frame
  int32_t stat = 0;
  FixedTable<uint8_t, 1, 10> animspeed;  // ticks per frame
  FixedTable<uint8_t, 1, 10> ani_count;  // last frame with a picture or statement
  uint16_t width = 0;
  uint16_t height = 0;
  bool drawadd = false;  // additive blending
};

// A character definition: the animation sets of a figure. Sets 1..16 are
// standing, walking, talking, talking while walking (each toward the viewer,
// away, right) and the idle sets 13 and 14; sets 17..36 are the extra sets.
struct Rcharacter {
  std::string name;
  FixedTable<uint8_t, 1, 36> animspeed;
  FixedTable<uint8_t, 1, 36> ani_count;
  FixedTable<uint16_t, 1, 36> width;
  FixedTable<uint16_t, 1, 36> height;
  uint32_t textcolor = 0;
  FixedTable<TPoint, 1, 36> middle;           // foot point relative to the pictures
  FixedTable<std::string, 1, 20> extranames;  // extra set k is set 16 + k
  int32_t walkspeed = 0;                      // ticks per cell at scale 1
  bool dontzoom = false;
  bool useleft = false;  // sets 33..36 are the left-facing sets
  bool memres = false;   // pictures stay loaded when it leaves the room
  bool ghost = false;    // path finding of others ignores it
  std::string walksound_name;
  int32_t defaultfont = 0;
  int32_t charzoom = 0;
  GrowGrid<Rframe, 36, 30> frame;  // set, frame
};

// A character placed in the world.
struct Rroomchar {
  std::string lookbackup;  // statement held back while the character turns
  FixedTable<uint8_t, 1, 3> lightist{255};
  FixedTable<uint8_t, 1, 3> lightsoll{255};
  double zoom = 1.0;
  int32_t charzoom_ist = 0;
  int32_t charzoom_soll = 0;
  bool stopzoom = false;
  int32_t lastspeech = 0;      // voice slot 1..20
  std::string source;          // its definition's name
  std::string instance;        // its own name
  std::string iswhere;         // the room it is in
  TPoint2 position;            // foot point in room pixels
  uint8_t startdirection = 0;  // 1 toward the viewer, 2 away, 3 right, 4 left
  int32_t aktion = 0;          // current animation set 1..36
  bool doscriptline = true;
  bool moveable = false;
  FixedTable<uint8_t, 1, 10> zustandspeicher;  // sets to play next; 0 = empty
  int32_t aktionbackup = 0;
  FixedTable<uint8_t, 1, 36> anistep{1};
  FixedTable<uint8_t, 1, 36> anipos{1};
  TStringList charskript;
  TStringList exlist;
  int32_t boredcount1 = 1000;  // ticks until the next idle animation
  int32_t boredcount2 = 1;
  bool hasbored = false;
  int32_t speaktime = 0;
  int32_t fadetime = 0;
  std::string speaktext;
  int32_t speakfont = 0;
  int32_t usefont = -1;  // -1 = the definition's font
  TPoint walkto;
  TPoint nextstep;
  bool walksound_on = false;
  uint32_t walksound = 0;  // sound handles; 0 = none (its silence tail lives in the mixer)
  uint32_t walksound_decode = 0;
  uint32_t walksound_dsp = 0;
  float walksound_freq = 0;
  std::string walksound_name;
  TPoint lastpos;                    // cell of the previous tick
  bool dowait = false;               // the cutscene or dialogue stream waits for it
  bool dowait2 = false;              // loop 1
  bool dowait3 = false;              // loop 2
  bool dowait4 = false;              // main script
  FixedTable<bool, 1, 100> dowait5;  // the script function in that slot waits
  TPoint lastwalkto{-1, -1};
  TPoint2 walkpixel;
  TPoint2 walkrest;
  bool iswalking = false;
  int32_t turndelay = 0;
  int32_t lookto = 999;  // 999 = none
  int32_t stepcount = 0;
  bool islinked = false;
  bool isrunning = false;
  std::string linkedto;
  int32_t linkx = 0;
  int32_t linky = 0;
  FixedTable<TPoint, 1, 255> steps;  // the path, walked from steps[stepcount] down
  FixedTable<TStringList, 1, 5> inventory;
  FixedTable<int32_t, 1, 5> inventory_pos{1};
  FixedTable<TIntegerList, 1, 5> inventorycount;
  uint8_t alphasoll = 255;
  uint8_t alphaist = 255;
  int32_t sourcenum = -1;  // element of `characters`; -1 = no definition
};

// An inventory item. A frame holds element 1 the picture name and element 2
// a statement run when the frame is reached.
struct RItem {
  std::string name;
  FixedTable<int32_t, 1, 10> animspeed;
  GrowGrid<FixedTable<std::string, 1, 2>, 10, 25> frame;
  TStringList skript;
  TStringList exlist;
  FixedTable<int32_t, 1, 10> ani_step{1};
  FixedTable<int32_t, 1, 10> ani_pos{1};
  FixedTable<int32_t, 1, 10> ani_count;
  int32_t zustand = 1;
  bool doscriptline = true;
  FixedTable<uint8_t, 1, 10> zustand_speicher;  // states to show next; 0 = empty
};

// A named script: cutscene, script function, main script or dialogue scene.
struct Rcutscene {
  std::string name;
  TStringList skript;
  TStringList exlist;
};

// The cursors and the command each stands for. Cursor 1 selects no command,
// 2..9 the game's commands, 10 is the busy cursor.
struct Rmouse {
  FixedTable<FixedTable<std::string, 1, 25>, 1, 10> frame;  // cursor, frame
  FixedTable<int32_t, 1, 10> commands;  // k >= 3 selects command table entry k - 2
  int32_t currentbefehl = 1;
  bool intelligent = false;
  bool donothing = false;
  int32_t instmouse = 0;   // cursor forced by instmouse; 0 = none
  int32_t rightclick = 0;  // 1 cycles the cursors, 2 leaves them alone
  bool usewheel = false;
  int32_t wheelisup = 0;
  int32_t wheelisdown = 0;
  FixedTable<int32_t, 1, 10> animspeed;
  FixedTable<int32_t, 1, 10> ani_step{1};
  FixedTable<int32_t, 1, 10> ani_pos{1};
  FixedTable<int32_t, 1, 10> ani_count;
  FixedTable<TPoint, 1, 10> clickpoint;
  FixedTable<TPoint, 1, 10> itempoint;
};

struct WorldRecords {
  Table<Rroom> rooms{1, 1000};
  Table<Robj> objects{1, 3000};
  Table<Rcharacter> characters{1, 300};
  Table<Rroomchar> roomchars{1, 300};
  Table<RItem> items{1, 1000};
  Table<Rcutscene> cutscenes{1, 5000};
  Rmouse mouse;
};

}  // namespace quillo
