#include "engine/input/input_commands.hpp"

#include "engine/input/keyboard_input.hpp"
#include "platform/window/virtual_keys.hpp"

namespace quillo {

// The key goes up again at once, so Esc is not left held in the key table.
Flow popupmenucommand(Mainvars& m, Services& s, const Statement&) {
  if (m.menuopen && !m.menuroomopen) return Flow::next;
  keydown(m, s, vk::escape);
  keyup(m, vk::escape);
  return Flow::next;
}

void registerinputcommands(CommandTable& table) { setcommand(table, Command::popupmenu, popupmenucommand); }

}  // namespace quillo
