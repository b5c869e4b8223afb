#include "engine/shell/game_speed.hpp"

#include <algorithm>

#include "common/numbers.hpp"

namespace quillo {

namespace {

constexpr double skipspeed = 10000;
constexpr double maxsoundspeed = 125;

template <class Streams, class Rates>
void setrates(AudioHost& audio, const Streams& streams, const Rates& rates, double factor) {
  for (int slot = streams.lo(); slot <= streams.hi(); ++slot) {
    const float* rate = rates.get(slot);
    if (streams[slot] == 0 || !rate) continue;
    audio.setfrequency(streams[slot], static_cast<float>(round_half_even(*rate * factor)));
  }
}

}  // namespace

void setsoundrates(const Mainvars& vars, AudioHost& audio, double speed) {
  const double factor = std::min(speed, maxsoundspeed) / 50.0;
  setrates(audio, vars.soundstreams, vars.soundfreqs, factor);
  setrates(audio, vars.speechstreams, vars.speechfreqs, factor);
  setrates(audio, vars.loopstreams, vars.loopfreqs, factor);
  for (const Rroomchar& rc : vars.roomchars) {
    if (rc.instance.empty() || rc.walksound == 0) continue;
    audio.setfrequency(rc.walksound, static_cast<float>(round_half_even(rc.walksound_freq * factor)));
  }
  setrates(audio, vars.musicstreams, vars.musicfreqs, factor);
  setrates(audio, vars.musicmodules, vars.modulefreqs, factor);
}

void updategamespeed(Shell& shell) {
  Mainvars& vars = shell.vars;
  const Reffects& fx = vars.effects;
  FixedStepTimer& timer = shell.timer;
  if (fx.slowmotionon || round_half_even(50 * vars.gamespeed) != timer.speed()) {
    timer.setspeed(static_cast<float>(fx.slowmotionvalue * 50 / 255.0 * vars.gamespeed));
  }
  const bool skipping = vars.cutmode.incutscene && vars.cutmode.jumpover;
  if (skipping) timer.setspeed(skipspeed);
  if (timer.speed() != vars.effects.soundspeed && !skipping) {
    if (shell.audio) setsoundrates(vars, *shell.audio, timer.speed());
    vars.effects.soundspeed = timer.speed();
  }
}

}  // namespace quillo
