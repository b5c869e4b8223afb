/*
 * Checks virtual_key, which turns SDL key codes into virtual key numbers, against a table of pairs
 * and then against codes that have no number and must give 0.
 */
#include "platform/window/virtual_keys.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

namespace quillo {
namespace {

TEST(VirtualKey, TranslatesSdlKeyCodes) {
  // Several keys may share one number: both Shifts give 16, both Enters 13, backslash and caret
  // 220. Letters give their capital's code, so SDLK_a, which is 97, becomes 65.
  const std::pair<SDL_Keycode, int> cases[] = {
      {SDLK_a, 65},         {SDLK_m, 77},        {SDLK_z, 90},       {SDLK_0, 48},
      {SDLK_9, 57},         {SDLK_RETURN, 13},   {SDLK_KP_ENTER, 13}, {SDLK_ESCAPE, 27},
      {SDLK_BACKSPACE, 8},  {SDLK_SPACE, 32},    {SDLK_LEFT, 37},    {SDLK_UP, 38},
      {SDLK_RIGHT, 39},     {SDLK_DOWN, 40},     {SDLK_F1, 112},     {SDLK_F10, 121},
      {SDLK_F11, 122},      {SDLK_F13, 124},     {SDLK_LSHIFT, 16},  {SDLK_RSHIFT, 16},
      {SDLK_LCTRL, 17},     {SDLK_RCTRL, 17},    {SDLK_LALT, 18},    {SDLK_PAUSE, 19},
      {SDLK_BACKSLASH, 220}, {SDLK_CARET, 220},  {SDLK_KP_PLUS, 107}, {SDLK_KP_MINUS, 109},
      {SDLK_KP_0, 96},      {SDLK_KP_9, 105},    {SDLK_PAGEUP, 33},  {SDLK_HOME, 36},
      {SDLK_END, 35},       {SDLK_DELETE, 46},
  };
  for (auto [sdl, expected] : cases) {
    EXPECT_EQ(virtual_key(sdl), expected) << SDL_GetKeyName(sdl);
  }
}

TEST(VirtualKey, UnknownKeysHaveNone) {
  EXPECT_EQ(virtual_key(SDLK_UNKNOWN), 0);
  EXPECT_EQ(virtual_key(SDLK_AUDIOPLAY), 0);
  // A code past SDL's scancode range: 57 + 1000 = 1057, above the limit of 512.
  EXPECT_EQ(virtual_key(SDLK_CAPSLOCK + 1000), 0);
}

}  // namespace
}  // namespace quillo
