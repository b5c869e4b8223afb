/*
 * Converts both texts from the code page to the UTF-8 SDL expects, then blocks in SDL's simple
 * message box.
 */
#include "platform/window/message_box.hpp"

#include <SDL.h>

#include "platform/window/window.hpp"

namespace quillo {

bool message_box(std::string_view title, std::string_view text, MessageIcon icon,
                 const Codepage& cp, const Window* parent) {
  std::string utf8_title = to_utf8(title, cp);
  std::string utf8_text = to_utf8(text, cp);
  Uint32 flags = icon == MessageIcon::error     ? SDL_MESSAGEBOX_ERROR
                 : icon == MessageIcon::warning ? SDL_MESSAGEBOX_WARNING
                                                : SDL_MESSAGEBOX_INFORMATION;
  // Without a parent the box belongs to no window.
  SDL_Window* owner = parent ? parent->native() : nullptr;
  // SDL returns 0 on success and a negative value on failure.
  return SDL_ShowSimpleMessageBox(flags, utf8_title.c_str(), utf8_text.c_str(), owner) == 0;
}

}  // namespace quillo
