#include "engine/shell/game_speed.hpp"

#include "common/numbers.hpp"
#include "engine/sound/sound_rings.hpp"

namespace quillo {

namespace {

constexpr double skipspeed = 10000;

}  // namespace

void updategamespeed(Mainvars& vars, Services& s) {
  const Reffects& fx = vars.effects;
  FixedStepTimer& timer = s.timer;
  if (fx.slowmotionon || round_half_even(50 * vars.gamespeed) != timer.speed()) {
    timer.setspeed(static_cast<float>(fx.slowmotionvalue * 50 / 255.0 * vars.gamespeed));
  }
  if (vars.cutmode.incutscene && vars.cutmode.jumpover) timer.setspeed(skipspeed);
  followsoundspeed(vars, s.mixer, timer.speed());
}

}  // namespace quillo
