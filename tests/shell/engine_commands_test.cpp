// Every row of the command table has its handler in the engine.

#include "engine/shell/engine_commands.hpp"

#include <gtest/gtest.h>

#include "engine/script/dispatch.hpp"

namespace quillo {
namespace {

TEST(EngineCommands, EveryRowHasItsHandler) {
  CommandTable table;
  registerenginecommands(table);
  EXPECT_EQ(unhandledcommands(table), std::vector<Command>{});
}

}  // namespace
}  // namespace quillo
