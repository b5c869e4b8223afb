#include "engine/shell/engine_commands.hpp"

#include "engine/script/script_commands.hpp"
#include "engine/world/world_commands.hpp"

namespace quillo {

void registerenginecommands(CommandTable& table) {
  registerscriptcommands(table);
  registerworldcommands(table);
}

}  // namespace quillo
