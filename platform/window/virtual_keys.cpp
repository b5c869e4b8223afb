#include "platform/window/virtual_keys.hpp"

#include <SDL.h>

#include <array>

namespace quillo {

namespace {

// A run of SDL key codes first..last that maps onto consecutive virtual keys.
struct KeyRun {
  SDL_Keycode first;
  SDL_Keycode last;
  int vk_first;
};

constexpr KeyRun run(SDL_Keycode key, int vk_code) { return {key, key, vk_code}; }

// SDL key codes follow the keyboard layout, as virtual keys do: a letter key
// gives its letter whatever its place. The punctuation keys get the codes a
// US layout gives them; '^' (the key left of 1 on German keyboards), and the
// German letters on punctuation keys, get the codes of that layout.
constexpr std::array key_runs{
    KeyRun{SDLK_a, SDLK_z, 'A'},
    KeyRun{SDLK_0, SDLK_9, '0'},
    KeyRun{SDLK_F1, SDLK_F12, vk::f1},
    KeyRun{SDLK_F13, SDLK_F24, vk::f1 + 12},
    KeyRun{SDLK_KP_1, SDLK_KP_9, 97},
    run(SDLK_KP_0, 96),
    run(SDLK_KP_MULTIPLY, 106),
    run(SDLK_KP_PLUS, 107),
    run(SDLK_KP_MINUS, 109),
    run(SDLK_KP_PERIOD, 110),
    run(SDLK_KP_DIVIDE, 111),
    run(SDLK_KP_ENTER, vk::return_key),
    run(SDLK_BACKSPACE, vk::back),
    run(SDLK_TAB, vk::tab),
    run(SDLK_RETURN, vk::return_key),
    run(SDLK_LSHIFT, vk::shift),
    run(SDLK_RSHIFT, vk::shift),
    run(SDLK_LCTRL, vk::control),
    run(SDLK_RCTRL, vk::control),
    run(SDLK_LALT, vk::alt),
    run(SDLK_RALT, vk::alt),
    run(SDLK_PAUSE, vk::pause),
    run(SDLK_CAPSLOCK, 20),
    run(SDLK_ESCAPE, vk::escape),
    run(SDLK_SPACE, vk::space),
    run(SDLK_PAGEUP, 33),
    run(SDLK_PAGEDOWN, 34),
    run(SDLK_END, 35),
    run(SDLK_HOME, 36),
    run(SDLK_LEFT, vk::left),
    run(SDLK_UP, vk::up),
    run(SDLK_RIGHT, vk::right),
    run(SDLK_DOWN, vk::down),
    run(SDLK_PRINTSCREEN, 44),
    run(SDLK_INSERT, 45),
    run(SDLK_DELETE, 46),
    run(SDLK_LGUI, 91),
    run(SDLK_RGUI, 92),
    run(SDLK_APPLICATION, 93),
    run(SDLK_NUMLOCKCLEAR, 144),
    run(SDLK_SCROLLLOCK, 145),
    run(SDLK_SEMICOLON, 186),
    run(SDLK_EQUALS, 187),
    run(SDLK_PLUS, 187),
    run(SDLK_COMMA, 188),
    run(SDLK_MINUS, 189),
    run(SDLK_PERIOD, 190),
    run(SDLK_SLASH, 191),
    run(SDLK_HASH, 191),
    run(SDLK_BACKQUOTE, 192),
    run(SDLK_LEFTBRACKET, 219),
    run(SDLK_BACKSLASH, vk::oem_5),
    run(SDLK_CARET, vk::oem_5),
    run(SDLK_RIGHTBRACKET, 221),
    run(SDLK_QUOTE, 222),
    run(SDLK_LESS, 226),
    run(0xFC, 186),  // ü
    run(0xF6, 192),  // ö
    run(0xE4, 222),  // ä
    run(0xDF, 219),  // ß
};

}  // namespace

int virtual_key(std::int32_t sdl_keycode) {
  for (const KeyRun& r : key_runs) {
    if (sdl_keycode >= r.first && sdl_keycode <= r.last) return r.vk_first + (sdl_keycode - r.first);
  }
  return 0;
}

}  // namespace quillo
