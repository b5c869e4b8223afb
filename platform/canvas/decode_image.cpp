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

enum class PictureKind { png, gif, bmp, jpeg };

// The kind of picture, from its first bytes; nothing for other data.
std::optional<PictureKind> kindof(std::span<const unsigned char> b) {
  if (startswith(b, "\x89PNG\r\n\x1a\n")) return PictureKind::png;
  if (startswith(b, "GIF87a") || startswith(b, "GIF89a")) return PictureKind::gif;
  if (startswith(b, "BM")) return PictureKind::bmp;
  if (startswith(b, "\xFF\xD8")) return PictureKind::jpeg;
  return std::nullopt;
}

// The sides of a GIF's screen and of its first image, the one decoded,
// whichever is larger; nothing when no image follows the header.
std::optional<Size> gifsize(std::span<const unsigned char> b) {
  if (b.size() < 13) return std::nullopt;
  size_t at = 13;
  if (b[10] & 0x80) at += 3 * (size_t{2} << (b[10] & 7));  // the global colour table
  while (at < b.size()) {
    const unsigned char c = b[at++];
    if (c == ';') return std::nullopt;  // the end, before any image
    if (c == '!') {
      // An extension: its label, then blocks of data up to an empty one.
      for (++at; at < b.size() && b[at] != 0; at += 1 + size_t{b[at]}) {
      }
      ++at;
      continue;
    }
    if (c != ',') continue;  // the decoder skips stray bytes as well
    if (at + 9 > b.size()) return std::nullopt;
    return Size{std::max(little16(b, 6), little16(b, at + 4)), std::max(little16(b, 8), little16(b, at + 6))};
  }
  return std::nullopt;
}

// The frame header of a JPEG: the first start-of-frame marker's size.
// Markers are found as the decoder finds them, past stray bytes and fill.
std::optional<Size> jpegsize(std::span<const unsigned char> b) {
  size_t at = 2;
  for (;;) {
    while (at < b.size() && b[at] != 0xFF) ++at;
    while (at + 1 < b.size() && b[at + 1] == 0xFF) ++at;
    if (at + 1 >= b.size()) return std::nullopt;
    const unsigned char marker = b[at + 1];
    if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no parameters
      at += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // the end or the scan before a frame
    if (at + 4 > b.size()) return std::nullopt;
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) return at + 9 <= b.size() ? std::optional(Size{big16(b, at + 7), big16(b, at + 5)}) : std::nullopt;
    at += 2 + static_cast<size_t>(big16(b, at + 2));
  }
}

// Decodes a picture of one of the four kinds whose stated size was found
// acceptable; other kinds are not decoded at all, for their size is not
// known before the decoder has allocated it.
SDL_Surface* decodechecked(std::span<const unsigned char> bytes, std::string& error) {
  const std::optional<PictureKind> kind = kindof(bytes);
  if (!kind) {
    error = "it cannot be decoded: it is no PNG, JPEG, BMP or GIF picture";
    return nullptr;
  }
  const std::optional<Size> size = stated_picture_size(bytes);
  if (!size) {
    error = "it cannot be decoded: its header is damaged or cut short";
    return nullptr;
  }
  const auto [width, height] = *size;
  if (width > largest_picture_side || height > largest_picture_side || width * height > largest_picture_pixels) {
    error = "the picture is " + std::to_string(width) + " x " + std::to_string(height) + " pixels, more than " +
            std::to_string(largest_picture_side) + " a side or " + std::to_string(largest_picture_pixels) +
            " in all";
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) {
    error = std::string("it cannot be read (") + SDL_GetError() + ")";
    return nullptr;
  }
  SDL_Surface* surface = nullptr;
  switch (*kind) {
    case PictureKind::png: surface = IMG_LoadPNG_RW(rw); break;
    case PictureKind::gif: surface = IMG_LoadGIF_RW(rw); break;
    case PictureKind::bmp: surface = IMG_LoadBMP_RW(rw); break;
    case PictureKind::jpeg: surface = IMG_LoadJPG_RW(rw); break;
  }
  SDL_RWclose(rw);
  if (!surface) error = std::string("it cannot be decoded (") + IMG_GetError() + ")";
  return surface;
}

}  // namespace

std::optional<Size> stated_picture_size(std::span<const unsigned char> b) {
  const std::optional<PictureKind> kind = kindof(b);
  if (kind == PictureKind::png && b.size() >= 24) return Size{big32(b, 16), big32(b, 20)};
  if (kind == PictureKind::gif) return gifsize(b);
  if (kind == PictureKind::bmp && b.size() >= 26) {
    // The core header of OS/2 pictures holds 16-bit sizes.
    if (little32(b, 14) == 12) return Size{little16(b, 18), little16(b, 20)};
    return Size{std::abs(std::int64_t{little32(b, 18)}), std::abs(std::int64_t{little32(b, 22)})};
  }
  if (kind == PictureKind::jpeg) return jpegsize(b);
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
