#pragma once
// Hooks that record every command a statement reaches, with the engine's own
// handlers kept for the commands the interpreter carries (wait, timer,
// function...), so tests see both the dispatch and the flow.

#include <string>
#include <vector>

#include "engine/script/script_hooks.hpp"

namespace quillo {

struct Reached {
  Command command;
  std::string statement;
  bool operator==(const Reached&) const = default;
};

struct RecordingHooks {
  std::vector<Reached> reached;
  std::vector<std::string> extracted;  // "cut 3"
  ScriptHooks hooks;

  // With `ownhandlers`, the engine's handlers run after the recording.
  explicit RecordingHooks(bool ownhandlers = true) {
    for (size_t n = 0; n < commandcount; ++n) {
      CommandHandler own = ownhandlers ? enginehooks().commands[n] : CommandHandler();
      hooks.commands[n] = [this, n, own](Mainvars& m, const Statement& s) {
        reached.push_back({static_cast<Command>(n), s.text});
        return own ? own(m, s) : Flow::next;
      };
    }
    hooks.extractsounds = [this](Mainvars&, const std::string& kind, int index) {
      extracted.push_back(kind + " " + std::to_string(index));
    };
  }

  void install(Mainvars& m) const { m.hooks = &hooks; }

  std::vector<Command> commands() const {
    std::vector<Command> out;
    for (const Reached& r : reached) out.push_back(r.command);
    return out;
  }
  std::vector<std::string> statements() const {
    std::vector<std::string> out;
    for (const Reached& r : reached) out.push_back(r.statement);
    return out;
  }
};

}  // namespace quillo
