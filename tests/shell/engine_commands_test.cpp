// Every row of the command table has its handler in the engine, or is on
// this list of commands not built yet. Each subsystem that comes takes its
// rows off the list; in the end it is empty.

#include "engine/shell/engine_commands.hpp"

#include <gtest/gtest.h>

#include "engine/script/dispatch.hpp"

namespace quillo {
namespace {

using C = Command;

TEST(EngineCommands, OnlyTheseRowsHaveNoHandlerYet) {
  CommandTable table;
  registerenginecommands(table);
  const std::vector<Command> unhandled = {
      C::linkchar, C::unlinkchar, C::movetext, C::moveobj,
      C::givelink, C::link,
      C::return_, C::coinreturn, C::popupcoin, C::coinsub, C::subroom, C::unloadsub,
      C::realcoinreturn, C::realreturn, C::popupmenu,
      C::autotaskbar, C::popuptaskbar,
  };
  EXPECT_EQ(unhandledcommands(table), unhandled);
}

}  // namespace
}  // namespace quillo
