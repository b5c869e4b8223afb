#include "engine/script/script_hooks.hpp"

#include "engine/script/functions.hpp"
#include "engine/script/waits_timers.hpp"

namespace quillo {

namespace {

// The commands the engine carries so far; the rest do nothing until their
// handlers are added here.
ScriptHooks buildenginehooks() {
  ScriptHooks hooks;
  auto set = [&](Command command, CommandHandler handler) {
    hooks.commands[commandnumber(command)] = std::move(handler);
  };
  set(Command::wait, waitcommand);
  set(Command::moviewait, moviewaitcommand);
  set(Command::timer, timercommand);
  set(Command::function, functioncommand);
  set(Command::stopfunction, stopfunctioncommand);
  return hooks;
}

}  // namespace

const ScriptHooks& enginehooks() {
  static const ScriptHooks hooks = buildenginehooks();
  return hooks;
}

const ScriptHooks& scripthooks(const Mainvars& m) { return m.hooks ? *m.hooks : enginehooks(); }

}  // namespace quillo
