/*
 * Fills the command table with the interpreter's own handlers, so that a statement's command
 * number leads to the function that carries it out.
 */
#include "engine/script/script_commands.hpp"

#include "engine/script/functions.hpp"
#include "engine/script/item_commands.hpp"
#include "engine/script/object_commands.hpp"
#include "engine/script/scene_commands.hpp"
#include "engine/script/waits_timers.hpp"

namespace quillo {

// Each line ties one Command value to a handler taking the state, the services and the statement,
// and returning a Flow. A new command of this group needs its line here as well as its handler.
void registerscriptcommands(CommandTable& table) {
  setcommand(table, Command::wait, waitcommand);
  setcommand(table, Command::moviewait, moviewaitcommand);
  setcommand(table, Command::timer, timercommand);
  setcommand(table, Command::function, functioncommand);
  setcommand(table, Command::stopfunction, stopfunctioncommand);
  setcommand(table, Command::instmouse, instmousecommand);
  setcommand(table, Command::instobj, instobjcommand);
  setcommand(table, Command::showinfo, showinfocommand);
  // The underscore is there because break is a reserved word in C++.
  setcommand(table, Command::break_, breakcommand);
  setcommand(table, Command::setbool, setboolcommand);
  setcommand(table, Command::setobj, setobjcommand);
  setcommand(table, Command::turnitoff, turnitoffcommand);
  setcommand(table, Command::command, commandcommand);
  setcommand(table, Command::simclick, simclickcommand);
  setcommand(table, Command::charsimclick, charsimclickcommand);
  setcommand(table, Command::itemsimclick, itemsimclickcommand);
  // The item and inventory handlers are entered by their own function into the same table, so they
  // are not listed here.
  registeritemcommands(table);
  // The handler is the wrapper, as stopskip itself takes no statement and returns no Flow.
  setcommand(table, Command::stopskip, stopskipcommand);
  setcommand(table, Command::textscene, textscenecommand);
  setcommand(table, Command::textscenestyle, textscenestylecommand);
  setcommand(table, Command::activate, activatecommand);
  setcommand(table, Command::deactivate, deactivatecommand);
  setcommand(table, Command::gotolevel, gotolevelcommand);
  setcommand(table, Command::endscene, endscenecommand);
  setcommand(table, Command::minicut, minicutcommand);
  setcommand(table, Command::cutscene, cutscenecommand);
}

}  // namespace quillo
