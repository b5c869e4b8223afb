#include "engine/script/script_commands.hpp"

#include "engine/script/functions.hpp"
#include "engine/script/waits_timers.hpp"

namespace quillo {

void registerscriptcommands(CommandTable& table) {
  setcommand(table, Command::wait, waitcommand);
  setcommand(table, Command::moviewait, moviewaitcommand);
  setcommand(table, Command::timer, timercommand);
  setcommand(table, Command::function, functioncommand);
  setcommand(table, Command::stopfunction, stopfunctioncommand);
}

}  // namespace quillo
