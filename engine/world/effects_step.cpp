#include "engine/world/effects_step.hpp"

#include <algorithm>
#include <cstdint>

#include "common/numbers.hpp"
#include "engine/state/effect_shapes.hpp"

namespace quillo {

namespace {

constexpr uint32_t alphastep = 0x02000000;  // 2 in the alpha byte
constexpr int monitorsteps = 12;            // pixels the bars roll a tick
constexpr double bloomstep = 0.01;
constexpr int maxinterval = 10;

// An alpha colour toward the target while its effect is on and back to 0
// when it is off: by two in the alpha byte a tick when fading, else at
// once. The steps stop at the ends of the 32 bits.
void fadealpha(bool on, bool fade, uint32_t target, uint32_t& alpha) {
  if (on && alpha < target)
    alpha =
        fade ? static_cast<uint32_t>(std::min<uint64_t>(uint64_t{alpha} + alphastep, UINT32_MAX)) : target;
  if (alpha != 0 && !on) alpha = fade && alpha > alphastep ? alpha - alphastep : 0;
}

uint8_t flashalpha(int step, int length) {
  return static_cast<uint8_t>(std::clamp(roundint(static_cast<double>(step) / length * 255), 0, 255));
}

// Up to full white over the in-length, held while on, down over the
// out-length once stopped.
void whiteflash(Reffects& fx) {
  if (fx.whiteflashon && fx.whiteflashstep < fx.whiteflashin) {
    ++fx.whiteflashstep;
    fx.whiteflashalpha = flashalpha(fx.whiteflashstep, fx.whiteflashin);
    if (fx.whiteflashstep >= fx.whiteflashin) fx.whiteflashstep = fx.whiteflashin = fx.whiteflashout;
  }
  if (fx.whiteflashstep > 0 && !fx.whiteflashon) {
    --fx.whiteflashstep;
    fx.whiteflashalpha = flashalpha(fx.whiteflashstep, fx.whiteflashout);
  }
}

void nextframe(int32_t& frame) { frame = frame >= 15 ? 0 : frame + 1; }

// The bars roll down and start again a quarter screen higher.
void monitor(Mainvars& m) {
  int32_t& offset = m.effects.monitoroffset;
  for (int k = 0; k < monitorsteps; ++k) {
    if (offset < 0) ++offset;
    if (offset >= 0) offset = -(m.screenheight / 4);
  }
}

void super8(Mainvars& m, Random& random) {
  Reffects& fx = m.effects;
  // The flicker swings between 1 and 5.
  if (fx.super8flickerup) {
    if (++fx.super8flicker >= 5) fx.super8flickerup = false;
  } else if (--fx.super8flicker <= 1) {
    fx.super8flickerup = true;
  }
  for (int k = 1; k <= 3; ++k) {
    int32_t& x = fx.super8scratches[k];
    int32_t& speed = fx.super8scratchspeed[k];
    bool right = random.below(2) == 1;
    if (x < 10) right = true;
    if (x > m.screenwidth - 10) right = false;
    speed = std::clamp(speed + (right ? 1 : -1), -5, 5);
    x += speed;
  }
  if (--fx.super8dustcount < 1) fx.super8dustcount = random.below(10) + 10;
  if (fx.super8dustcount != 4) return;
  for (auto& dust : fx.super8dust) {
    const int cx = random.below(m.screenwidth);
    const int cy = random.below(m.screenheight);
    const auto at = [](int x, int y) { return TPoint2{static_cast<float>(x), static_cast<float>(y)}; };
    dust[1] = at(cx, cy);
    dust[2] = at(random.below(30) + cx + 5, random.below(15) + cy - 7);
    dust[3] = at(random.below(30) + cx + 5, random.below(30) + cy + 5);
    dust[4] = at(random.below(15) + cx - 7, random.below(30) + cy + 5);
  }
}

// With fading the glow pulses between 0.5 and 1 while on and sinks to 0
// once stopped; without it jumps to 1 and to 0.
void bloom(Reffects& fx) {
  if (fx.bloomon && fx.bloomvalue < 1 && fx.bloomrising)
    fx.bloomvalue = fx.bloomfade ? fx.bloomvalue + bloomstep : 1;
  if (fx.bloomvalue >= 1) fx.bloomrising = false;
  if (fx.bloomvalue > 0 && !fx.bloomon) fx.bloomvalue = fx.bloomfade ? fx.bloomvalue - bloomstep : 0;
  if (fx.bloomon && fx.bloomvalue > 0.5 && !fx.bloomrising && fx.bloomfade) fx.bloomvalue -= bloomstep;
  if (fx.bloomon && fx.bloomvalue <= 0.5) fx.bloomrising = true;
}

// The rows move up one; `fed` comes in at the bottom.
void scrollheat(Table<uint8_t>& rows, uint8_t fed) {
  if (rows.begin() == rows.end()) return;
  std::copy(rows.begin() + 1, rows.end(), rows.begin());
  *(rows.end() - 1) = fed;
}

void heat(Reffects& fx, Random& random) {
  if (fx.heaton) {
    if (fx.heatrun == 0) {
      fx.heatrun = static_cast<uint8_t>(random.below(10));
      int layer = random.below(3);
      // The layer never jumps between 0 and 2.
      if ((layer == 0 && fx.heatnext == 2) || (layer == 2 && fx.heatnext == 0)) layer = 1;
      fx.heatnext = static_cast<uint8_t>(layer);
    } else {
      scrollheat(fx.heatrows, fx.heatnext);
      --fx.heatrun;
    }
  } else if (fx.heatalpha > 0) {
    scrollheat(fx.heatrows, 0);
    --fx.heatalpha;
  }
}

void motionblur(Reffects& fx) {
  if (!fx.motionbluron) return;
  if (++fx.motionblurage > 200) fx.motionblurage -= 100;
  fx.motionblurgrab = true;
}

void towards(int32_t& value, int32_t target, int step) {
  if (value < target) value += step;
  if (value > target) value -= step;
}

// The corners wander toward random targets while on and come back to rest
// once it is off.
void drugged(Reffects& fx, Random& random) {
  if (fx.druggedon) {
    for (int k = 1; k <= 4; ++k)
      if (fx.druggedcorners[k] == fx.druggedtargets[k])
        fx.druggedtargets[k] = {random.below(fx.druggedstrength), random.below(fx.druggedstrength)};
  }
  if (fx.druggedrest) return;
  for (int k = 1; k <= 4; ++k) {
    towards(fx.druggedcorners[k].x, fx.druggedtargets[k].x, 1);
    towards(fx.druggedcorners[k].y, fx.druggedtargets[k].y, 1);
  }
  const bool still = std::all_of(fx.druggedcorners.begin(), fx.druggedcorners.end(),
                                 [](const TPoint& corner) { return corner == TPoint{}; });
  if (!fx.druggedon && still) fx.druggedrest = true;
}

void underwater(Reffects& fx) {
  if (fx.underwateron) fx.underwaterscroll = fx.underwaterscroll >= 64 ? 1 : fx.underwaterscroll + 1;
}

void zoom(Mainvars& m) {
  Reffects& fx = m.effects;
  const int step = fx.zoomslow ? 1 : 2;
  if (fx.zoomon) {
    if (!fx.zoomfade) fx.zoomvalue = fx.zoomtarget;
    towards(fx.zoomvalue, fx.zoomtarget, step);
  } else {
    if (!fx.zoomfade || (m.cutmode.incutscene && m.cutmode.jumpover)) fx.zoomvalue = 100;
    towards(fx.zoomvalue, 100, step);
  }
}

void slowmotion(Reffects& fx) {
  if (fx.slowmotionon && fx.slowmotionvalue > fx.slowmotiontarget)
    fx.slowmotionvalue = fx.slowmotionfade ? fx.slowmotionvalue - 1 : fx.slowmotiontarget;
  if (!fx.slowmotionon && fx.slowmotionvalue < 255)
    fx.slowmotionvalue = fx.slowmotionfade ? fx.slowmotionvalue + 1 : 255;
}

}  // namespace

void effectsstep(Mainvars& m, Random& random) {
  Reffects& fx = m.effects;
  fadealpha(fx.fogon, fx.fogfade, fx.fogtarget, fx.fogalpha);
  whiteflash(fx);
  fadealpha(fx.noiseon, fx.noisefade, fx.noisetarget, fx.noisealpha);
  nextframe(fx.noiseframe);
  fadealpha(fx.colornoiseon, fx.colornoisefade, fx.colornoisetarget, fx.colornoisealpha);
  nextframe(fx.colornoiseframe);
  if (fx.monitoron) monitor(m);
  if (fx.super8on) super8(m, random);
  bloom(fx);
  heat(fx, random);
  motionblur(fx);
  drugged(fx, random);
  underwater(fx);
  zoom(m);
  slowmotion(fx);
}

void lightningstep(Mainvars& m, Random& random) {
  for (Rlightning& bolt : m.lightnings) {
    if (!bolt.active || --bolt.countdown > 0) continue;
    bolt.countdown = std::clamp(bolt.interval, 1, maxinterval);
    bolt.oldpoints = bolt.points;
    lightningpoints(bolt, random);
  }
}

}  // namespace quillo
