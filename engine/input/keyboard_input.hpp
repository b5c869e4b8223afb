#pragma once
// The keyboard in the game. The window calls these with virtual-key codes
// (key down, key up; a held key repeats its key down) and with typed
// characters in the code page (Backspace, Return and Esc as 8, 13, 27).
// They keep the key table scripts test, edit a running text entry, skip
// cutscenes and videos with Esc, open and close the menu, and give the
// developer the console, the speed keys, the variable viewer and the pause
// key. Nothing happens outside play.

#include "engine/script/services.hpp"

namespace quillo {

void keydown(Mainvars& m, Services& s, int key);
void keypress(Mainvars& m, Services& s, unsigned char character);
void keyup(Mainvars& m, int key);

}  // namespace quillo
