#pragma once
// Settings, language and game control: the presentation settings scripts
// change during play (texts, mouse, taskbar, off-speech placement), the
// language of the interface words, and saving, loading, restarting and
// ending the game. The handlers of saving, loading and restarting live with
// the saved games (saved_games.hpp).

#include "engine/script/services.hpp"

namespace quillo {

// «setlanguage», «settransparency», «textspeed», «textenabled», «quit»,
// «loadgame», «savegame», «enablemenu», «enablemouse», «rightclickstyle»,
// «offalign», «showmouse», «taskbar», «restart».
void registersettingcommands(CommandTable& table);

}  // namespace quillo
