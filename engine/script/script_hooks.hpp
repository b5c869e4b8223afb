#pragma once
// What the interpreter calls outside itself: the handler of each command,
// the sound extraction of a script, and the mouse routines that replay
// deferred clicks. `enginehooks` holds the interpreter's own handlers; the
// shell copies it, adds the routines that need its sound system and mouse
// input, and points `Mainvars::hooks` at the copy. A test does the same to
// see what a statement reaches.

#include <array>
#include <functional>
#include <string>

#include "engine/script/commands.hpp"
#include "engine/state/mainvars.hpp"

namespace quillo {

using CommandHandler = std::function<Flow(Mainvars&, const Statement&)>;
using MouseHandler =
    std::function<void(Mainvars&, const std::string& button, int shift, int x, int y)>;

struct ScriptHooks {
  // By commandnumber; an empty handler means the command is not part of the
  // engine yet, and its statements do nothing.
  std::array<CommandHandler, commandcount> commands;
  // Extracts the sounds a script uses ("cut": the cutscene of that number).
  std::function<void(Mainvars&, const std::string& kind, int index)> extractsounds;
  MouseHandler mousedown;
  MouseHandler mouseup;
};

// The engine's own hooks.
const ScriptHooks& enginehooks();

// The hooks in force: `m.hooks`, else the engine's own.
const ScriptHooks& scripthooks(const Mainvars& m);

}  // namespace quillo
