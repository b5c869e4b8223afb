#include "platform/canvas/decode_image.hpp"

#include <SDL_image.h>

namespace quillo {

SDL_Surface* decode_image(const std::string& path) { return IMG_Load(path.c_str()); }

SDL_Surface* decode_image(std::span<const unsigned char> bytes) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  return rw ? IMG_Load_RW(rw, 1) : nullptr;
}

}  // namespace quillo
