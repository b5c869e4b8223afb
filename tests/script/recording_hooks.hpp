#pragma once
// Services whose command table records every command a statement reaches,
// with the interpreter's own handlers kept for the commands it carries
// (wait, timer, function...), so tests see both the dispatch and the flow.

#include <string>
#include <vector>

#include "engine/script/dispatch.hpp"
#include "tests/support/command_hooks.hpp"
#include "tests/support/test_services.hpp"

namespace quillo {

struct Reached {
  Command command;
  std::string statement;
  bool operator==(const Reached&) const = default;
};

struct RecordingHooks {
  // With `ownhandlers`, the interpreter's handlers run after the recording.
  explicit RecordingHooks(bool ownhandlers = true) {
    for (size_t n = 0; n < commandcount; ++n) {
      const Command command = static_cast<Command>(n);
      const CommandHandler own = ownhandlers ? hooks.own(command) : nullptr;
      hooks.set(command, [this, command, own](Mainvars& m, Services& s, const Statement& st) {
        reached.push_back({command, st.text});
        return own ? own(m, s, st) : Flow::next;
      });
    }
  }
  RecordingHooks(const RecordingHooks&) = delete;
  RecordingHooks& operator=(const RecordingHooks&) = delete;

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
  // The statements since the last look, forgotten.
  std::vector<std::string> take() {
    std::vector<std::string> out = statements();
    reached.clear();
    return out;
  }

  std::vector<Reached> reached;
  TestServices doubles;
  Services& services = doubles.services;
  CommandHooks hooks{doubles.commands};
};

}  // namespace quillo
