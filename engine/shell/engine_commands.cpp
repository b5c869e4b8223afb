/*
 * Fills one command table by handing it to the register function of each subsystem in turn.
 */
#include "engine/shell/engine_commands.hpp"

#include "engine/input/input_commands.hpp"
#include "engine/script/effect_commands.hpp"
#include "engine/script/link_commands.hpp"
#include "engine/script/script_commands.hpp"
#include "engine/script/settings_commands.hpp"
#include "engine/script/text_commands.hpp"
#include "engine/script/variable_commands.hpp"
#include "engine/sound/sound_commands.hpp"
#include "engine/video/video_commands.hpp"
#include "engine/world/world_commands.hpp"

namespace quillo {

// The caller owns the table, and the handlers are added to that same table throughout. A subsystem
// with commands of its own joins by one more call here.
void registerenginecommands(CommandTable& table) {
  registerscriptcommands(table);
  registereffectcommands(table);
  registersettingcommands(table);
  registertextcommands(table);
  registersoundcommands(table);
  registervariablecommands(table);
  registerworldcommands(table);
  registervideocommands(table);
  registerlinkcommands(table);
  registerinputcommands(table);
}

}  // namespace quillo
