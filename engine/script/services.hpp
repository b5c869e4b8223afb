#pragma once
// The run's services: what a routine may need beyond the game state, each
// reached by reference. The run owns what they refer to and passes the
// bundle down; a test builds one over doubles (a fixed clock, a seeded
// random source, a recording canvas, the mixer with no output or an
// offline one, a pointer set by hand). Both build it with `makeservices`
// (engine/shell/service_objects.hpp).
//
// Each floor reaches what it may: the interpreter uses the code page, the
// clock, the random source, the timer, the archives, the mixer and the
// pointer; the picture cache and the drawing objects are complete only to
// the renderer and the floors above it, the sound system only to the sound
// floor and above, the video player only to the video floor and above.

#include <array>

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

// The handler of a command, a free function named for its command
// ("savegame": `savegamecommand`) in the file of its family: the statement
// reaches the state and the services. Each subsystem registers the
// handlers of its own commands.
using CommandHandler = Flow (*)(Mainvars&, Services&, const Statement&);

// The handler of each command; null where the command is not part of the
// engine yet, and its statements do nothing. The run keeps one beside the
// services, filled once at its start.
struct CommandTable {
  std::array<CommandHandler, commandcount> handlers{};

  CommandHandler& operator[](Command command) { return handlers[commandnumber(command)]; }
  CommandHandler operator[](Command command) const { return handlers[commandnumber(command)]; }
};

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
  const CommandTable& commands;
  StopRequest& stop;  // made by SIGTERM or SIGINT: every statement polls it
};

// Sets the handler of a command.
inline void setcommand(CommandTable& table, Command command, CommandHandler handler) { table[command] = handler; }

}  // namespace quillo
