#pragma once
// Picture files decoded into SDL surfaces, for the canvases.

#include <span>
#include <string>

struct SDL_Surface;

namespace quillo {

// The decoded picture, which the caller frees; null when it is missing or
// cannot be decoded.
SDL_Surface* decode_image(const std::string& path);
SDL_Surface* decode_image(std::span<const unsigned char> bytes);

}  // namespace quillo
