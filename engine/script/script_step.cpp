#include "engine/script/script_step.hpp"

#include <cmath>

#include "engine/script/actions.hpp"
#include "engine/script/context.hpp"
#include "engine/script/dispatch.hpp"
#include "engine/script/functions.hpp"
#include "engine/script/stream_run.hpp"
#include "engine/script/streams.hpp"
#include "engine/state/lookups.hpp"

namespace quillo {

namespace {

void countdown(int32_t& wait) {
  if (wait > 0) --wait;
}

// Runs until used up or until a statement sets a wait or a gate, and
// starts again from its first line on the next tick.
void mainscriptstep(Mainvars& m, Services& s) {
  const StreamPass pass = runstream(m, s, {StreamKind::main}, true, [&] {
    return m.mainscript != -1 && m.fadestate != FadeState::leer && m.mainwait == 0 && !m.cutmode.incutscene &&
           !m.textmode.intextscene && !m.menuroomopen && !m.entertext.active;
  });
  if (pass.ended) {
    m.mainpos[0] = 0;
    m.mainpos[1] = 1;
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
  // A used-up cutscene clears `incutscene` in the reader.
  runstream(m, s, {StreamKind::cut, scene}, false,
            [&] { return cut.incutscene && m.cutwait == 0 && !m.entertext.active; });
  if (cut.incutscene) return;
  if (cut.jumpover) endskipping(m, s, true);
  // The thing under the mouse gets a fresh hover event.
  m.lastmouseobject = std::string(22, 'a');
}

// No wait counter holds this stream back: everything queued runs now.
void enterexitstep(Mainvars& m, Services& s) {
  if (m.enterexitqueue.empty()) return;
  runstream(m, s, {StreamKind::enterexit}, false, [] { return true; });
}

void endminicut(Mainvars& m, Services& s) {
  m.cutmode.fakecut = false;
  m.cutmode.incutscene = false;
  endskipping(m, s, false);
}

// A plain click block runs to its end in one tick, even through a "wait":
// only a dialogue or a minicut makes the event queue wait.
void eventstep(Mainvars& m, Services& s) {
  if (!m.eventqueue.empty()) {
    const StreamPass pass = runstream(m, s, {StreamKind::events}, false, [&] {
      return !m.entertext.active && !(m.cutwait != 0 && (m.textmode.intextscene || m.cutmode.fakecut));
    });
    if (pass.ended && m.cutmode.fakecut) endminicut(m, s);
  }
  if (m.eventqueue.empty() && m.cutmode.fakecut) endminicut(m, s);
  countdown(m.cutwait);
}

void rewindloop(Mainvars& m, int loop) {
  m.streamline[loop] = 0;
  m.streamcol[loop] = 1;
}

// Each loop runs through its whole text once per tick unless a statement
// sets its wait counter.
void loopsstep(Mainvars& m, Services& s) {
  auto loop1mayrun = [&] { return m.fadestate != FadeState::leer && m.loop1wait == 0; };
  if (runstream(m, s, {StreamKind::loop1}, true, loop1mayrun).ended) rewindloop(m, 2);
  auto loop2mayrun = [&] {
    return m.fadestate != FadeState::leer && m.loop2wait == 0 && !loop2interrupted(m) && !m.entertext.active;
  };
  if (loop2mayrun()) m.loop2running = true;
  if (runstream(m, s, {StreamKind::loop2}, true, loop2mayrun).ended) rewindloop(m, 3);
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
