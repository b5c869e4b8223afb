/*
 * Takes the timer's speed from the game values first, lets a cutscene skip override it, then
 * passes the resulting speed on to the mixer.
 */
#include "engine/shell/game_speed.hpp"

#include "engine/script/script_step.hpp"
#include "engine/sound/sound_rings.hpp"

namespace quillo {

namespace {

constexpr double skipspeed = 10000;

}  // namespace

void updategamespeed(Mainvars& vars, Services& s) {
  FixedStepTimer& timer = s.timer;
  followgamespeed(vars, timer);
  if (vars.cutmode.incutscene && vars.cutmode.jumpover) timer.setspeed(skipspeed);
  followsoundspeed(vars, s.mixer, timer.speed());
}

}  // namespace quillo
