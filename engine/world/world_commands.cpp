/*
 * Fills the command table with the world's script commands. It enters the room and movement
 * handlers one by one, then hands the same table to the registering functions of the view,
 * particle and overlay commands, which add their own.
 */
#include "engine/world/world_commands.hpp"

#include "engine/world/movement_commands.hpp"
#include "engine/world/particle_commands.hpp"
#include "engine/world/overlay_commands.hpp"
#include "engine/world/room_commands.hpp"
#include "engine/world/view_commands.hpp"

namespace quillo {

void registerworldcommands(CommandTable& table) {
  setcommand(table, Command::setwalkmap, setwalkmapcommand);
  setcommand(table, Command::set_rect_walkmap, set_rect_walkmapcommand);
  setcommand(table, Command::setscreenchange, setscreenchangecommand);
  setcommand(table, Command::loadchar, loadcharcommand);
  setcommand(table, Command::unloadroom, unloadroomcommand);
  setcommand(table, Command::loadroom, loadroomcommand);
  setcommand(table, Command::runspeed, runspeedcommand);
  setcommand(table, Command::setfocus, setfocuscommand);
  setcommand(table, Command::setchar, setcharcommand);
  setcommand(table, Command::walkto, walktocommand);
  setcommand(table, Command::stepto, steptocommand);
  setcommand(table, Command::follow, followcommand);
  setcommand(table, Command::lookto, looktocommand);
  setcommand(table, Command::beamto, beamtocommand);
  // A new view command is entered in registerviewcommands(), beside its handler, and reaches the
  // table through this call.
  registerviewcommands(table);
  registerparticlecommands(table);
  registeroverlaycommands(table);
}

}  // namespace quillo
