#pragma once
// The run's services: what a routine may need beyond the game state. The
// run owns one and passes it down; a test builds one over doubles (a fixed
// clock, a seeded random source, a recording canvas, the mixer with no
// output or an offline one, a pointer set by hand).
//
// Each floor reaches what it may: the interpreter uses the code page, the
// clock, the random source, the timer, the archives, the mixer and the
// pointer; the picture cache and the drawing objects are complete only to
// the renderer and the floors above it, the sound system only to the sound
// floor and above, the video player only to the video floor and above.

#include <array>
#include <functional>

#include "common/clock.hpp"
#include "common/codepage.hpp"
#include "common/fixed_step_timer.hpp"
#include "common/random.hpp"
#include "common/stop_request.hpp"
#include "engine/script/commands.hpp"
#include "engine/state/mainvars.hpp"
#include "platform/archive/archive_session.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/window/pointer.hpp"

namespace quillo {

struct Graphics;
struct ImageCache;
struct PathFinder;
struct SoundSystem;
struct VideoScreen;
struct Services;

// The handler of a command: the statement reaches the state and the
// services. Each subsystem registers the handlers of its own commands.
using CommandHandler = std::function<Flow(Mainvars&, Services&, const Statement&)>;
// By command number; an empty handler means the command is not part of
// the engine yet, and its statements do nothing.
using CommandTable = std::array<CommandHandler, commandcount>;

struct Services {
  const Codepage& cp;  // of the game's text
  const Clock& clock;
  Random& random;
  FixedStepTimer& timer;  // the frame loop's: its speed is the game's
  ArchiveSession& archives;
  Mixer& mixer;
  Graphics& graphics;
  ImageCache& images;
  SoundSystem& sound;
  PathFinder& finder;  // the path finder's working memory
  VideoScreen& video;  // the video player and what is shown of it
  Pointer& pointer;    // the mouse pointer over the main window
  CommandTable commands;
  // Made by SIGTERM or SIGINT: every statement polls it.
  StopRequest stop;
};

// Sets the handler of a command.
inline void setcommand(CommandTable& table, Command command, CommandHandler handler) {
  table[commandnumber(command)] = std::move(handler);
}

}  // namespace quillo
