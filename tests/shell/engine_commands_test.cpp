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
      C::stopskip, C::textscene, C::textscenestyle, C::activate, C::deactivate, C::gotolevel,
      C::endscene, C::minicut, C::cutscene, C::showinv, C::setitem,
      C::pickup, C::setfont, C::infotextcolor, C::offtextcolor, C::entertext, C::textout,
      C::textalign, C::bindtext,
      C::texthide, C::hidealltext, C::showalltext, C::setparticles, C::particleview,
      C::startparticles, C::stopparticles, C::playanimation, C::stopanimation, C::inv_up,
      C::inv_down, C::additem, C::delitem, C::enablefxshape, C::offspeech, C::speech,
  };
  EXPECT_EQ(unhandledcommands(table), unhandled);
}

}  // namespace
}  // namespace quillo
