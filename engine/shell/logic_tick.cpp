#include "engine/shell/logic_tick.hpp"

#include "common/numbers.hpp"
#include "engine/input/gamepad_input.hpp"
#include "engine/input/mouse_input.hpp"
#include "engine/script/dispatch.hpp"
#include "engine/script/script_errors.hpp"
#include "engine/script/script_step.hpp"
#include "engine/script/waits_timers.hpp"
#include "engine/shell/game_speed.hpp"
#include "engine/shell/live_update.hpp"
#include "engine/shell/loading.hpp"
#include "engine/sound/music.hpp"
#include "engine/video/video_commands.hpp"
#include "engine/world/animation.hpp"
#include "engine/world/dialogue_rows.hpp"
#include "engine/world/effects_step.hpp"
#include "engine/world/glides.hpp"
#include "engine/world/particles.hpp"
#include "engine/world/overlay_fades.hpp"
#include "engine/world/room_transitions.hpp"
#include "engine/world/roomchar_step.hpp"
#include "engine/world/text_step.hpp"
#include "engine/world/tick_counters.hpp"

namespace quillo {

namespace {

// Leaves "prepreloading" once the loading picture was drawn (or there is
// none). The instance lock was tried at start-up, before any shared file was
// touched; a second instance ends here.
void prepreloading(Run& run) {
  Mainvars& vars = run.vars;
  if (vars.loadingimage.id != -1 && !vars.loadingshown) return;
  vars.instancemutex = run.instancelock.held() ? 1 : 0;
  if (run.instancelock.busy()) {
    vars.versionrefused = true;
    requestclose(vars);
  }
  vars.gamestate = GameState::preloading;
}

// True when a movie wait holds the tick.
bool moviewait(Run& run, double now) {
  Mainvars& vars = run.vars;
  if (!vars.moviewaiting) return false;
  if (now <= vars.moviewaituntil) return true;
  vars.moviewaiting = false;
  return false;
}

void developerkey(Mainvars& vars) {
  if (vars.devmode) return;
  vars.devkeyticks = vars.devkeyheld ? vars.devkeyticks + 1 : 0;
}

void framegraph(Mainvars& vars, double now) {
  vars.fpsgraphpos = vars.fpsgraphpos + 1 > vars.screenwidth ? 1 : vars.fpsgraphpos + 1;
  if (vars.fpsgraphtime != 0) {
    const double elapsed = now - vars.fpsgraphtime;
    int32_t value = 0;
    if (elapsed > vars.ticklength / 3) {
      value = roundint(50 / (elapsed / vars.ticklength));
    }
    if (int32_t* entry = vars.fpsgraph.get(vars.fpsgraphpos)) *entry = value;
  }
  vars.fpsgraphtime = now;
}

// True when the tick is skipped: several ticks in the same clock
// millisecond mean the frame is catching up.
bool lagskip(Run& run, double now) {
  Mainvars& vars = run.vars;
  const double d = now - vars.lagtesttime;
  if (d == 0) {
    vars.lagcount = vars.lagcount >= 2 ? 3 : vars.lagcount + 1;
  } else {
    vars.lagcount = vars.lagcount == 3 ? 1 : 0;
  }
  vars.lagtesttime = now;
  return vars.lagcount > 2 && run.services.timer.speed() < 51;
}

void deferredcommand(Run& run) {
  Mainvars& vars = run.vars;
  if (vars.pendingticks <= 0) return;
  vars.pendingticks -= 1;
  if (vars.pendingticks == 1) {
    runscriptwork(run, [&] { runscriptline(vars, run.services, vars.pendingcommand); });
  }
  if (vars.pendingticks == 5) {
    vars.fadestate = FadeState::fadein;
    vars.pendingticks = 0;
  }
}

}  // namespace

void runscriptwork(Run& run, const std::function<void()>& work) {
  const std::optional<std::string> message = runcaught(run.vars, work);
  if (message) run.platform.showmessage("quilloengine", *message);
}

void worldstep(Run& run) {
  Mainvars& vars = run.vars;
  const double now = nowdays(run.services.clock);
  if (moviewait(run, now)) return;
  developerkey(vars);
  animatemouse(vars);
  if (vars.paused) return;
  framegraph(vars, now);
  if (lagskip(run, now)) return;
  deferredcommand(run);
  hoverrefresh(vars);
  liveupdate(vars);
  Services& s = run.services;
  // A script error ends the rest of the tick.
  runscriptwork(run, [&] {
    overlayfades(vars, s);
    countdoubleclick(vars);
    // The built-in menu holds the world; its fade above still runs.
    if (vars.menuopen) return;
    animatemovie(vars, s);
    evaluatetexts(vars, s.clock);
    fadetexts(vars);
    particlestep(vars, s.random);
    // The timer speed follows slow motion.
    effectsstep(vars, s.random);
    updategamespeed(vars, s);
    lightningstep(vars, s.random);
    fadelights(vars);
    slideroom(vars);
    shakescreen(vars, s.random);
    countitemremoval(vars);
    duckunderspeech(vars);
    countkeys(vars);
    if (run.gamepad) readgamepads(vars, *run.gamepad);
    padmouse(vars, s);
    countwheelandskip(vars);
    dialoguestep(vars, s);
    counttimers(vars, s);
    countvideo(vars, s);
    runscripts(vars, s);
    replayclicks(vars, s);
    glidemusic(vars, s.mixer);
    movetexts(vars);
    moveobjects(vars);
    slidetaskbar(vars);
    // After the gliding values, before the room characters.
    roomtransitions(vars, s);
    roomcharstep(vars, s);
    animateframes(vars, s);
  });
}

void processgame(Run& run, const std::function<void()>& repaint) {
  Mainvars& vars = run.vars;
  if (vars.gamestate == GameState::prepreloading) {
    prepreloading(run);
  } else if (vars.gamestate == GameState::loading) {
    vars.gamestate = GameState::isloading;
    loadgamedata(run, repaint);
  } else if (vars.gamestate == GameState::ingame) {
    worldstep(run);
  }
}

}  // namespace quillo
