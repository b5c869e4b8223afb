#pragma once
// Scripts and the key table name keys by Windows virtual-key codes; this is
// the one translation from SDL key codes to them.

#include <cstdint>

namespace quillo {

// Virtual-key codes the engine itself names.
namespace vk {
constexpr int back = 8;
constexpr int tab = 9;
constexpr int return_key = 13;
constexpr int shift = 16;
constexpr int control = 17;
constexpr int alt = 18;
constexpr int pause = 19;
constexpr int escape = 27;
constexpr int space = 32;
constexpr int pageup = 33;
constexpr int pagedown = 34;
constexpr int end = 35;
constexpr int home = 36;
constexpr int left = 37;
constexpr int up = 38;
constexpr int right = 39;
constexpr int down = 40;
constexpr int numpad_plus = 107;
constexpr int numpad_minus = 109;
constexpr int f1 = 112;
constexpr int f11 = 122;
constexpr int oem_5 = 220;
}  // namespace vk

// The virtual-key code of an SDL key code (SDL_Keycode), 0 when it has none.
int virtual_key(std::int32_t sdl_keycode);

}  // namespace quillo
