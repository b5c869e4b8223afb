#include "engine/shell/logic_tick.hpp"

#include "common/numbers.hpp"
#include "engine/script/script_errors.hpp"
#include "engine/shell/game_speed.hpp"

namespace quillo {

namespace {

void call(const std::function<void()>& f) {
  if (f) f();
}

// Leaves "prepreloading" once the loading picture was drawn (or there is
// none). The instance lock was tried at start-up, before any shared file was
// touched; a second instance ends here.
void prepreloading(Shell& shell) {
  Mainvars& vars = shell.vars;
  if (vars.loadingimage.id != -1 && !vars.loadingshown) return;
  vars.instancemutex = shell.instancelock.held() ? 1 : 0;
  if (shell.instancelock.busy()) {
    vars.versionrefused = true;
    requestclose(shell);
  }
  vars.gamestate = "preloading";
}

// True when a movie wait holds the tick.
bool moviewait(Shell& shell, double now) {
  Mainvars& vars = shell.vars;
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
      value = static_cast<int32_t>(round_to_int(50 / (elapsed / vars.ticklength)).value_or(0));
    }
    if (int32_t* entry = vars.fpsgraph.get(vars.fpsgraphpos)) *entry = value;
  }
  vars.fpsgraphtime = now;
}

// True when the tick is skipped: several ticks in the same clock
// millisecond mean the frame is catching up.
bool lagskip(Shell& shell, double now) {
  Mainvars& vars = shell.vars;
  const double d = now - vars.lagtesttime;
  if (d == 0) {
    vars.lagcount = vars.lagcount >= 2 ? 3 : vars.lagcount + 1;
  } else {
    vars.lagcount = vars.lagcount == 3 ? 1 : 0;
  }
  vars.lagtesttime = now;
  return vars.lagcount > 2 && shell.timer.speed() < 51;
}

void deferredcommand(Shell& shell) {
  Mainvars& vars = shell.vars;
  if (vars.pendingticks <= 0) return;
  vars.pendingticks -= 1;
  if (vars.pendingticks == 1 && shell.calls.runscriptline) {
    shell.calls.runscriptline(vars.pendingcommand);
  }
  if (vars.pendingticks == 5) {
    vars.fadestate = "fadein";
    vars.pendingticks = 0;
  }
}

// The thing under a resting mouse is looked at again five times a second.
void hoverrefresh(Shell& shell) {
  Mainvars& vars = shell.vars;
  if (vars.mouseidle > 0) vars.mouseidle -= 1;
  if (vars.tickcount % 10 == 0 && vars.mouseidle == 0 && shell.calls.mousemove) {
    ShiftState shift;
    shift.left = true;
    shell.calls.mousemove(shift, vars.mousewindowpos.x, vars.mousewindowpos.y);
  }
}

}  // namespace

void runscriptwork(Shell& shell, const std::function<void()>& work) {
  const std::optional<std::string> message = runcaught(shell.vars, work);
  if (message && shell.showmessage) shell.showmessage("quilloengine", *message);
}

void worldstep(Shell& shell) {
  Mainvars& vars = shell.vars;
  const double now = nowdays(vars);
  if (moviewait(shell, now)) return;
  developerkey(vars);
  call(shell.calls.animatemouse);
  if (vars.paused) return;
  framegraph(vars, now);
  if (lagskip(shell, now)) return;
  deferredcommand(shell);
  hoverrefresh(shell);
  if (vars.tickcount == 10) call(shell.calls.liveupdate);
  if (vars.menuopen) return;
  updategamespeed(shell);
  const TickCalls& calls = shell.calls;
  runscriptwork(shell, [&] {
    call(calls.counttimers);
    call(calls.runscripts);
    call(calls.roomchars);
    call(calls.animateframes);
  });
}

void processgame(Shell& shell) {
  Mainvars& vars = shell.vars;
  if (vars.gamestate == "prepreloading") {
    prepreloading(shell);
  } else if (vars.gamestate == "loading") {
    vars.gamestate = "isloading";
    call(shell.calls.loadgamedata);
  } else if (vars.gamestate == "ingame") {
    worldstep(shell);
  }
}

}  // namespace quillo
