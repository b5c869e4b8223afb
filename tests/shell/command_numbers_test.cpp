// Every command of the table given the extremes of the 32-bit numbers, and
// sums that pass them ("+2147483647" adds to the present value), in the
// demo in play, with frames run after each command. The test build traps
// signed overflow: a command, or a frame after it, that works a script
// number into a present value in 32 bits fails here. A number that is no
// number only ends its statement.

#include <gtest/gtest.h>

#include <exception>
#include <string>

#include "engine/script/dispatch.hpp"
#include "tests/shell/demo_run.hpp"

namespace quillo {
namespace {

using CommandNumbersTest = DemoTest;

TEST_F(CommandNumbersTest, EveryCommandTakesTheExtremesOfItsNumbers) {
  // Field 1 names a room, a room character, an object or an item of the
  // demo, or is a number itself; fields 2 and 3 are the number, and so are
  // the fields after them, or these are 9 (the slowest speed, the largest
  // count of many commands).
  const char* const firsts[] = {"hall", "hero", "book", "key", "self", "2147483647"};
  // "~" makes the least number absolute, "-" subtracts from the present value.
  const char* const numbers[] = {"2147483647", "~2147483648", "-2147483648", "+2147483647", "-2147483647",
                                 "*2147483647", "99999999999"};
  for (const CommandTest& row : commandtests) {
    // "quit" ends the run the frames need.
    if (row.word.empty() || row.word == "quit") continue;
    for (const char* first : firsts) {
      for (const char* number : numbers) {
        for (const char* rest : {number, "9"}) {
          std::string statement = std::string(row.word) + " (" + first + "; " + number + "; " + number;
          for (int field = 4; field <= 8; ++field) statement += std::string("; ") + rest;
          try {
            runscriptline(vars, run.engine.services, statement + ")");
          } catch (const std::exception&) {
          }
        }
      }
    }
    play([] { return false; }, 2);
    ASSERT_FALSE(run.engine.closed) << row.word;
  }
}

}  // namespace
}  // namespace quillo
