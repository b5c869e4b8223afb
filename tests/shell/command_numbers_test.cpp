// Every command of the table given the extremes of the 32-bit numbers, and
// sums that pass them ("+2147483647" adds to the present value), in the
// demo in play, with frames run after each command; and a dialogue placed
// by them. The test build traps signed overflow: a command, or a frame
// after it, that works a script number into a present value in 32 bits
// fails here. A number that is no number only ends its statement.

#include <gtest/gtest.h>

#include <exception>
#include <string>

#include "engine/script/dispatch.hpp"
#include "tests/shell/demo_mouse.hpp"
#include "tests/shell/demo_run.hpp"

namespace quillo {
namespace {

using CommandNumbersTest = DemoTest;

// "~" makes the least number absolute, "-" subtracts from the present value.
const char* const numbers[] = {"2147483647", "~2147483648", "-2147483648", "+2147483647", "-2147483647",
                               "*2147483647", "99999999999"};

// Runs a statement; a number that is no number ends it.
void run(EngineRun& run, const std::string& statement) {
  try {
    runscriptline(run.vars, run.engine.services, statement);
  } catch (const std::exception&) {
  }
}

TEST_F(CommandNumbersTest, EveryCommandTakesTheExtremesOfItsNumbers) {
  // Field 1 names a room, a room character, an object or an item of the
  // demo, or is a number itself; fields 2 and 3 are the number, and so are
  // the fields after them, or these are 9 (the slowest speed, the largest
  // count of many commands).
  const char* const firsts[] = {"hall", "hero", "book", "key", "self", "2147483647"};
  for (const CommandTest& row : commandtests) {
    // "quit" ends the run the frames need.
    if (row.word.empty() || row.word == "quit") continue;
    for (const char* first : firsts) {
      for (const char* number : numbers) {
        for (const char* rest : {number, "9"}) {
          std::string statement = std::string(row.word) + " (" + first + "; " + number + "; " + number;
          for (int field = 4; field <= 8; ++field) statement += std::string("; ") + rest;
          quillo::run(run, statement + ")");
        }
      }
    }
    play([] { return false; }, 2);
    ASSERT_FALSE(run.engine.closed) << row.word;
  }
}

// The owl's dialogue placed and sized by the extremes, its rows as text
// and as items, drawn and pointed at.
TEST_F(CommandNumbersTest, ADialogueTakesTheExtremesOfItsPlace) {
  DemoMouse mouse{run};
  for (const char* style : {"usetext", "useitem"}) {
    for (const char* number : numbers) {
      quillo::run(run, std::string("textscenestyle (") + style + ")");
      quillo::run(run, std::string("textscene (owltalk; ") + number + "; " + number + "; " + number + "; " +
                           number + ")");
      play([&] {
        mouse.move(320, 400);
        return false;
      }, 3);
      quillo::run(run, "endscene ()");
      play([] { return false; }, 3);
      ASSERT_FALSE(run.engine.closed) << style << " " << number;
    }
  }
}

}  // namespace
}  // namespace quillo
