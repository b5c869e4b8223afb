#include "engine/world/world_commands.hpp"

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
  registerviewcommands(table);
}

}  // namespace quillo
