#include "engine/script/script_step.hpp"

#include <cmath>

#include "engine/script/actions.hpp"
#include "engine/script/context.hpp"
#include "engine/script/dispatch.hpp"
#include "engine/script/functions.hpp"
#include "engine/script/streams.hpp"
#include "engine/state/lookups.hpp"

namespace quillo {

namespace {

void countdown(int32_t& wait) {
  if (wait > 0) --wait;
}

void mainscriptstep(Mainvars& m, Services& s) {
  while (m.mainscript != -1 && m.fadestate != FadeState::leer && m.mainwait == 0 && !m.cutmode.incutscene &&
         !m.textmode.intextscene && !m.menuroomopen && !m.entertext.active) {
    m.blockskipped = false;
    m.currentline = nextscriptline(m, s.clock, {StreamKind::main});
    m.inmain = true;
    runscriptline(m, s, m.currentline);
    m.inmain = false;
    if (m.currentline == endline) {
      m.mainpos[0] = 0;
      m.mainpos[1] = 1;
      break;
    }
  }
  countdown(m.mainwait);
}

// A cutscene starts only once the speech still running at its start ended.
void speechgate(Mainvars& m) {
  Rcutmode& cut = m.cutmode;
  if (!cut.incutscene || cut.notalk || cut.fakecut || m.entertext.active) return;
  cut.notalk = !somebodyspeaks(m);
}

void cutscenestep(Mainvars& m, Services& s) {
  Rcutmode& cut = m.cutmode;
  if (!cut.incutscene || m.cutwait != 0 || !cut.notalk || cut.fakecut || m.entertext.active) return;
  const int scene = cut.name_of_scene.empty() ? -1 : cutsceneindex(m, cut.name_of_scene);
  if (scene == -1) return;
  auto mayrun = [&] { return cut.incutscene && m.cutwait == 0 && !m.entertext.active; };
  m.blockskipped = false;
  m.currentline = nextscriptline(m, s.clock, {StreamKind::cut, scene});
  while (mayrun()) {
    m.incutscenestep = true;
    runscriptline(m, s, m.currentline);
    m.blockskipped = false;
    if (mayrun()) m.currentline = nextscriptline(m, s.clock, {StreamKind::cut, scene});
    m.incutscenestep = false;
  }
  if (cut.incutscene) return;
  if (cut.jumpover) endskipping(m, s, true);
  // The thing under the mouse gets a fresh hover event.
  m.lastmouseobject = std::string(22, 'a');
}

void enterexitstep(Mainvars& m, Services& s) {
  if (m.enterexitqueue.empty()) return;
  m.blockskipped = false;
  m.currentline = nextscriptline(m, s.clock, {StreamKind::enterexit});
  while (m.currentline != endline) {
    m.inenterexit = true;
    runscriptline(m, s, m.currentline);
    m.blockskipped = false;
    m.currentline = nextscriptline(m, s.clock, {StreamKind::enterexit});
    m.inenterexit = false;
  }
}

void endminicut(Mainvars& m, Services& s) {
  m.cutmode.fakecut = false;
  m.cutmode.incutscene = false;
  endskipping(m, s, false);
}

void eventstep(Mainvars& m, Services& s) {
  // Only a dialogue or a minicut makes the event queue wait.
  auto held = [&] { return m.cutwait != 0 && (m.textmode.intextscene || m.cutmode.fakecut); };
  if (!m.eventqueue.empty() && !m.entertext.active && !held()) {
    m.blockskipped = false;
    m.currentline = nextscriptline(m, s.clock, {StreamKind::events});
    while (m.currentline != endline) {
      runscriptline(m, s, m.currentline);
      m.blockskipped = false;
      // The next statement is taken only when it will run now.
      if (m.entertext.active || held()) break;
      m.currentline = nextscriptline(m, s.clock, {StreamKind::events});
    }
    if (m.currentline == endline && m.cutmode.fakecut) endminicut(m, s);
  }
  if (m.eventqueue.empty() && m.cutmode.fakecut) endminicut(m, s);
  countdown(m.cutwait);
}

void rewindloop(Mainvars& m, int loop) {
  m.streamline[loop] = 0;
  m.streamcol[loop] = 1;
}

void loopsstep(Mainvars& m, Services& s) {
  while (m.fadestate != FadeState::leer && m.loop1wait == 0) {
    m.blockskipped = false;
    m.currentline = nextscriptline(m, s.clock, {StreamKind::loop1});
    m.inloop1 = true;
    runscriptline(m, s, m.currentline);
    m.inloop1 = false;
    if (m.currentline == endline) {
      rewindloop(m, 2);
      break;
    }
  }
  while (m.fadestate != FadeState::leer && m.loop2wait == 0 && !loop2interrupted(m) && !m.entertext.active) {
    m.loop2running = true;
    m.blockskipped = false;
    m.currentline = nextscriptline(m, s.clock, {StreamKind::loop2});
    m.inloop2 = true;
    runscriptline(m, s, m.currentline);
    m.inloop2 = false;
    if (m.currentline == endline) {
      rewindloop(m, 3);
      break;
    }
  }
  // Loop 2 starts over from its first line when it resumes.
  if (m.loop2running && loop2interrupted(m)) rewindloop(m, 3);
}

void commandresetstep(Mainvars& m) {
  if (m.resetcommand) {
    if (m.mouse.intelligent || m.mouse.donothing) m.mouse.currentbefehl = 1;
    m.resetcommand = false;
  }
  countdown(m.loop1wait);
  countdown(m.loop2wait);
}

}  // namespace

void runscripts(Mainvars& m, Services& s) {
  mainscriptstep(m, s);
  speechgate(m);
  cutscenestep(m, s);
  enterexitstep(m, s);
  stepfunctions(m, s);
  eventstep(m, s);
  loopsstep(m, s);
  commandresetstep(m);
  if (m.doactionpending) {
    doaction(m);
    m.doactionpending = false;
  }
  dispatchaction(m);
}

bool somebodyspeaks(const Mainvars& m) {
  for (int c = 1; c <= activeroomchars; ++c)
    if (m.roomchars[c].speaktime > 0) return true;
  return m.offspeechtime > 0;
}

float gamerate(const Mainvars& m) {
  return static_cast<float>(m.effects.slowmotionvalue * 50 / 255.0 * m.gamespeed);
}

void followgamespeed(const Mainvars& m, FixedStepTimer& timer) {
  if (m.effects.slowmotionon || std::nearbyint(50 * m.gamespeed) != timer.speed()) timer.setspeed(gamerate(m));
}

void endskipping(Mainvars& m, Services& s, bool speedtest) {
  Rcutmode& cut = m.cutmode;
  if (!cut.jumpover) return;
  // Cleared first: the held statements must not be held back again.
  cut.jumpover = false;
  if (speedtest)
    followgamespeed(m, s.timer);
  else
    s.timer.setspeed(gamerate(m));
  const std::string music = std::move(cut.lastmusic);
  const std::string room = std::move(cut.lastroom);
  cut.lastmusic.clear();
  cut.lastroom.clear();
  if (!music.empty()) runscriptline(m, s, music);
  if (!room.empty()) runscriptline(m, s, room);
}

}  // namespace quillo
