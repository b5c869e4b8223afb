#pragma once
// Screen-effect state: the effects record with its work values, particles,
// lightning bolts, the picture-sequence animation and the video.
// Strengths are alpha colours: the alpha in the top byte.

#include <cstdint>
#include <string>
#include <vector>

#include "common/table.hpp"
#include "engine/state/fixed_table.hpp"
#include "engine/state/geometry.hpp"

namespace quillo {

using Rcorners = FixedTable<TPoint, 1, 4>;

// Every screen effect. Fields marked "at rest" start where the tick leaves
// an effect that is off.
struct Reffects {
  bool fogon = false;
  uint32_t fogtarget = 0;
  uint32_t fogalpha = 0;
  bool fogfade = false;

  bool noiseon = false;
  uint32_t noisetarget = 0;
  uint32_t noisealpha = 0;
  bool noisefade = false;
  int32_t noiseframe = 0;  // 0..15

  bool colornoiseon = false;
  uint32_t colornoisetarget = 0;
  uint32_t colornoisealpha = 0;
  bool colornoisefade = false;
  int32_t colornoiseframe = 0;  // 0..15

  bool scanlineson = false;
  uint32_t scanlinesalpha = 0;

  bool monitoron = false;
  uint32_t monitoralpha = 0;
  int32_t monitoroffset = 0;  // rolling bars, -(screenheight div 4)..-1
  int32_t monitorcount = 1;   // 1..50, once per drawn frame

  bool super8on = false;
  FixedTable<int32_t, 1, 3> super8scratches;     // x of three scratches
  FixedTable<int32_t, 1, 3> super8scratchspeed;  // -5..5
  int32_t super8flicker = 1;                     // 1..5
  bool super8flickerup = true;
  int32_t super8dustcount = 5;
  FixedTable<FixedTable<TPoint2, 1, 4>, 1, 2> super8dust;  // two dust quads

  bool slowmotionon = false;
  int32_t slowmotiontarget = 0;
  int32_t slowmotionvalue = 255;  // 255 = normal speed (at rest)
  bool slowmotionfade = false;
  double soundspeed = 50.0;  // timer speed last applied to the sounds
  double timerspeed = 50.0;  // ticks per second the framework timer runs at

  bool flip = false;    // flipped vertically
  bool mirror = false;  // mirrored horizontally
  bool pixelateon = false;
  int32_t pixelatelevel = 0;  // 1..3

  bool bloomon = false;
  uint32_t bloomtarget = 0;
  double bloomvalue = 0;  // 0..1
  bool bloomfade = false;
  int32_t bloomkind = 0;  // 1 bloom, 2 emboss, 3 whoosh, 4 hell, 5 bright
  bool bloomrising = false;

  bool heaton = false;
  bool heatfade = false;
  // Heat layer 0, 1 or 2 of each screen row 0..screenheight; sized with
  // the screen (size_screen_tables).
  Table<uint8_t> heatrows;
  int32_t heatalpha = 0;
  uint8_t heatlayer = 0;  // layer being cut this frame
  uint8_t heatnext = 0;   // layer fed in at the bottom
  uint8_t heatrun = 0;    // rows left before the next layer is chosen

  bool motionbluron = false;
  int32_t motionblurslot = 1;  // ring position 1..5 of the next capture
  uint32_t motionblurcolor = 0;
  int32_t motionblurage = 0;  // ticks since the effect started
  bool motionblurgrab = false;
  // The drugged corners stored with each capture of the ring.
  FixedTable<Rcorners, 1, 5> motionblurcorners;

  bool druggedon = false;
  int32_t druggedstrength = 0;
  Rcorners druggedcorners;
  Rcorners druggedtargets;
  bool druggedrest = true;  // the corners are at rest

  bool underwateron = false;
  int32_t underwaterscroll = 0;  // 1..64
  int32_t underwaterlayer = 0;   // 1..4, set by the frame

  bool classicdark = false;

  bool whiteflashon = false;
  int32_t whiteflashin = 0;  // ticks
  int32_t whiteflashout = 0;
  uint8_t whiteflashalpha = 0;
  int32_t whiteflashstep = 0;  // ticks into the flash

  bool zoomon = false;
  int32_t zoomx = 0;
  int32_t zoomy = 0;
  int32_t zoomtarget = 0;
  bool zoomfade = false;
  bool zoomslow = false;
  int32_t zoomvalue = 100;  // percent, 100 = none (at rest)

  bool negative = false;

  bool warpspeedon = false;
  int32_t warpspeedalpha = 0;

  bool operator==(const Reffects&) const = default;
};

// The particle system's settings.
struct Rparticleset {
  bool active = false;
  int32_t interval = 0;  // ticks between spawns
  int32_t speed = -1;    // -1 = no particle object
  double dirx = 0;       // the set wind
  double diry = 0;
  double windx = 0;  // the current wind
  double windy = 0;
  int32_t rotation = 0;  // degrees
  int32_t size = 0;      // percent spread of the speed
  int32_t objnum = -1;   // objects element of the particle object; -1 none
  int32_t statecount = 0;
  int32_t spin = 0;  // degrees per tick
  int32_t spawncount = 0;
  int32_t layer = 1;  // 1 front, 2 behind the front objects, 3 behind the middle, 4 back
};

// One particle.
struct Rparticle {
  double x = 0;  // screen pixels of its top-left corner
  double y = 0;
  double angle = 0;  // radians
  int32_t object = 0;
  int32_t state = 0;  // 1..10
  bool active = false;
  FixedTable<int32_t, 1, 10> anistep;  // per state
  FixedTable<int32_t, 1, 10> anipos;
  double speedfactor = 0;
  int32_t grace = 0;  // ticks before the leave test applies
};

// One lightning bolt.
struct Rlightning {
  bool active = false;
  double x1 = 0;  // first end point
  double y1 = 0;
  double x2 = 0;  // second end point
  double y2 = 0;
  uint32_t color = 0;    // red in the low byte
  int32_t segments = 0;  // at most 20
  int32_t jag = 0;       // amplitude in pixels
  int32_t interval = 0;  // reshape interval in ticks, at most 10
  int32_t countdown = 0;
  FixedTable<TPoint2, 1, 20> points;     // current jagged points
  FixedTable<TPoint2, 1, 20> oldpoints;  // the previous shape
};

// A picture-sequence animation (playanimation).
struct Rmovie {
  std::string name;
  bool active = false;
  int32_t fps = 0;
  double step = 0;                     // frames per tick
  FixedTable<int32_t, 1, 500> images;  // image slot of each frame; -1 = none
  int32_t count = 0;
  TRect display;
  int32_t anipos = 0;
  double anistep = 0;
  bool backwards = false;
};

// A one-bit mask in room pixels; set cells are the black ones.
struct Rbitmask {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<bool> black;  // row by row
};

struct EffectsVars {
  Reffects effects;
  Rparticleset particleset;
  Table<Rparticle> particles{1, 500};
  Table<Rlightning> lightnings{1, 10};
  int32_t particleslot = 1;
  int32_t particletime = 0;
  // Wind direction of the particles, which enables the spawn edges.
  bool windxminus = false;
  bool windxplus = false;
  bool windyminus = false;
  bool windyplus = false;
  bool fxshapesenabled = true;
  bool fxmaskactive = false;
  Rbitmask fxmask;  // the current room's particle area

  Rmovie movie;
  int32_t videotime = 0;  // ticks until the video ends; > 0 while it plays
  bool moviewaiting = false;
  double moviewaituntil = 0;
  uint32_t videograph = 0;  // the playing video; 0 = none
  TRect videorect;
  TPoint videopos;
};

}  // namespace quillo
