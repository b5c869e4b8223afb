#include "platform/canvas/decode_image.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "common/files.hpp"

namespace quillo {

namespace {

using Size = std::pair<std::int64_t, std::int64_t>;

std::int64_t big16(std::span<const unsigned char> b, size_t at) { return (b[at] << 8) | b[at + 1]; }
std::int64_t big32(std::span<const unsigned char> b, size_t at) { return (big16(b, at) << 16) | big16(b, at + 2); }
std::int64_t little16(std::span<const unsigned char> b, size_t at) { return b[at] | (b[at + 1] << 8); }
std::int32_t little32(std::span<const unsigned char> b, size_t at) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(little16(b, at)) |
                                   static_cast<std::uint32_t>(little16(b, at + 2)) << 16);
}

bool startswith(std::span<const unsigned char> b, std::string_view magic) {
  return b.size() >= magic.size() && std::equal(magic.begin(), magic.end(), b.begin(),
                                                [](char m, unsigned char c) { return static_cast<unsigned char>(m) == c; });
}

// The frame header of a JPEG: the first start-of-frame marker's size.
std::optional<Size> jpegsize(std::span<const unsigned char> b) {
  size_t at = 2;
  while (at + 9 <= b.size()) {
    if (b[at] != 0xFF) return std::nullopt;
    const unsigned char marker = b[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) return Size{big16(b, at + 7), big16(b, at + 5)};
    at += 2 + static_cast<size_t>(big16(b, at + 2));
  }
  return std::nullopt;
}

// Decodes after the stated size was found acceptable.
SDL_Surface* decodechecked(std::span<const unsigned char> bytes, std::string& error) {
  if (const std::optional<Size> size = stated_picture_size(bytes)) {
    const auto [width, height] = *size;
    if (width > largest_picture_side || height > largest_picture_side || width * height > largest_picture_pixels) {
      error = "the picture is " + std::to_string(width) + " x " + std::to_string(height) +
              " pixels, more than " + std::to_string(largest_picture_side) + " a side or " +
              std::to_string(largest_picture_pixels) + " in all";
      return nullptr;
    }
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!surface) error = std::string("it cannot be decoded (") + IMG_GetError() + ")";
  return surface;
}

}  // namespace

std::optional<Size> stated_picture_size(std::span<const unsigned char> b) {
  if (startswith(b, "\x89PNG\r\n\x1a\n") && b.size() >= 24) return Size{big32(b, 16), big32(b, 20)};
  if ((startswith(b, "GIF87a") || startswith(b, "GIF89a")) && b.size() >= 10)
    return Size{little16(b, 6), little16(b, 8)};
  if (startswith(b, "BM") && b.size() >= 26) {
    // The core header of OS/2 pictures holds 16-bit sizes.
    if (little32(b, 14) == 12) return Size{little16(b, 18), little16(b, 20)};
    const std::int64_t height = little32(b, 22);
    return Size{std::abs(std::int64_t{little32(b, 18)}), height < 0 ? -height : height};
  }
  if (startswith(b, "\xFF\xD8")) return jpegsize(b);
  return std::nullopt;
}

SDL_Surface* decode_image(const std::string& path, std::string& error) {
  const std::optional<std::string> bytes = read_file(path);
  if (!bytes) {
    error = "it cannot be read";
    return nullptr;
  }
  return decode_image(std::span(reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size()), error);
}

SDL_Surface* decode_image(std::span<const unsigned char> bytes, std::string& error) {
  error.clear();
  // The decoders' set-up is not guarded by the library itself.
  static std::once_flag ready;
  std::call_once(ready, [] { IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG); });
  return decodechecked(bytes, error);
}

// Exported by the library, declared in its headers only from 2.28 on.
extern "C" void SDL_TLSCleanup(void);

void end_decoding_thread() { SDL_TLSCleanup(); }

DecodedPicture::DecodedPicture(std::span<const unsigned char> bytes)
    : surface_(decode_image(bytes, error_), SDL_FreeSurface) {}

}  // namespace quillo
