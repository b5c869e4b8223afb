#pragma once
// Running one statement: its word is tested against the command table in
// order, by prefix, and every command whose test passes runs.

#include <array>
#include <string_view>
#include <vector>

#include "engine/script/services.hpp"

namespace quillo {

// When a command's test is made at all.
enum class Gate {
  always,
  waitcontext,  // a cutscene or dialogue runs, or loop 1, loop 2, main script, function
  nodialogue,   // no dialogue scene runs
};

// One row of the command table: the word (and a synonym) that must begin
// the lower-cased statement, and longer words that must not.
struct CommandTest {
  std::string_view word;
  std::string_view synonym;
  std::array<std::string_view, 2> excluded;
  Command command;
  Gate gate;
};

extern const std::array<CommandTest, commandcount> commandtests;

// Runs a statement as a stream returned it (leading blanks removed) through
// the handlers of `s.commands`. The sentinels "end" and "next" and words no
// command begins do nothing. A number argument that is no number throws
// ConversionError, ending the statement where it stands. Each statement,
// sentinels too, counts towards the work's statement limit (see
// runstream); when the program is asked to end it throws Stopped
// instead of running.
void runscriptline(Mainvars& m, Services& s, std::string_view statement);

// The commands of the table that have no handler, in table order.
std::vector<Command> unhandledcommands(const CommandTable& table);

}  // namespace quillo
