#pragma once
// The running engine around the game state: the render device and its
// canvas, the fixed-step timer, the audio output, the clock, and the calls
// into the parts of the engine that the frame and the tick drive.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "common/codepage.hpp"
#include "engine/render/graphics.hpp"
#include "engine/shell/audio_host.hpp"
#include "engine/shell/fixed_step_timer.hpp"
#include "engine/shell/instance_lock.hpp"
#include "engine/state/mainvars.hpp"
#include "platform/window/window_events.hpp"

namespace quillo {

// Draw handlers the frame passes run into their targets; one that is not
// set draws nothing.
struct FramePasses {
  std::function<void()> floorreflectionrender;
  std::function<void()> wallmirrorrender;
  std::function<void()> fxshapemaskrender;
  std::function<void()> fxshapecliprender;
  std::function<void()> pixelaterender;
  std::function<void()> copyrender;   // the scene as it stands
  std::function<void()> copyrender2;  // the scene for the effect layers
  std::function<void()> warpspeedrender;
  std::function<void()> heatrowrender;
  std::function<void()> heatrender;
  std::function<void()> underwaterbandrender;
  std::function<void()> underwaterrender;
  std::function<void()> renderinterface;
};

// Calls from the tick into other parts of the engine; one that is not set
// is skipped.
struct TickCalls {
  // The game-data loader, run inside the "loading" tick; it ends by setting
  // "loadingdone" (or refuses the game and asks to close).
  std::function<void()> loadgamedata;
  std::function<void(const std::string&)> runscriptline;
  std::function<void(ShiftState, int, int)> mousemove;
  std::function<void()> animatemouse;
  std::function<void()> liveupdate;
  // The second half of the world step, in this order. A script error raised
  // in any of them ends the tick's script work.
  std::function<void()> counttimers;    // the script timers
  std::function<void()> runscripts;     // the script streams and the clicks
  std::function<void()> roomchars;      // room characters 1..127
  std::function<void()> animateframes;  // characters, items, particles, objects
};

enum class DeviceState { none, connected, failed };

struct Shell {
  Shell(Mainvars& vars, const Codepage& cp) : vars(vars), cp(cp) { graphics.cp = &cp; }
  Shell(const Shell&) = delete;
  Shell& operator=(const Shell&) = delete;

  Mainvars& vars;
  const Codepage& cp;

  // Creates the canvas of the render device on the first frame; a null
  // result is a device failure.
  std::function<std::unique_ptr<Canvas>()> opencanvas;
  // Shows a message to the player (title, text; bytes in the code page).
  std::function<void(std::string_view, std::string_view)> showmessage;
  AudioHost* audio = nullptr;  // null: no sound
  FramePasses passes;
  TickCalls calls;

  std::unique_ptr<Canvas> canvas;
  Graphics graphics;
  DeviceState device = DeviceState::none;
  FixedStepTimer timer;
  InstanceLock instancelock;
  // A close was asked for (by the player, a script, a failure); carried
  // out after the frame, never inside a tick.
  bool closerequested = false;
  // The close went through: the loop ends.
  bool closed = false;
  // Tick errors already shown to the player; each is boxed once a run.
  std::set<std::string> shownerrors;
};

// Asks for a close; the loop carries it out after the frame.
inline void requestclose(Shell& shell) { shell.closerequested = true; }

// The state's clock in days, as the tick's time fields (fpsgraphtime,
// lagtesttime, moviewaituntil) hold it; whole milliseconds, which the lag
// skip relies on.
double nowdays(const Mainvars& vars);

}  // namespace quillo
