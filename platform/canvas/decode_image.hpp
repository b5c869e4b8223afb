#pragma once
// Picture files decoded into SDL surfaces, for the canvases: PNG, JPEG,
// BMP and GIF, known by their content whatever the file's name says. A
// picture whose header states a size beyond the largest one, or whose size
// cannot be read, is refused before it is decoded: the decoder would try
// to hold all of its pixels. Other kinds, whose size is not read, are
// refused as well.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>

struct SDL_Surface;

namespace quillo {

// The largest picture decoded: its sides, and all its pixels.
constexpr std::int64_t largest_picture_side = 16384;
constexpr std::int64_t largest_picture_pixels = std::int64_t{64} << 20;

// The width and height that a PNG, GIF, BMP or JPEG header states (for a
// GIF, the larger of its screen and its first image); nothing for other
// data or a header cut short.
std::optional<std::pair<std::int64_t, std::int64_t>> stated_picture_size(
    std::span<const unsigned char> bytes);

// The decoded picture, which the caller frees; null when it is missing, of
// another kind, too large or cannot be decoded, and then `error` says why.
// Safe on any thread.
SDL_Surface* decode_image(const std::string& path, std::string& error);
SDL_Surface* decode_image(std::span<const unsigned char> bytes, std::string& error);

// Frees what decoding left with the calling thread (the library's error
// text): a thread that decoded and was not started by the library calls it
// as it ends.
void end_decoding_thread();

// A picture decoded away from the canvas (on a worker thread), for
// Canvas::load_image; copies share the pixels.
class DecodedPicture {
 public:
  DecodedPicture() = default;
  explicit DecodedPicture(std::span<const unsigned char> bytes);

  bool valid() const { return surface_ != nullptr; }
  // Why there is no picture.
  const std::string& error() const { return error_; }
  SDL_Surface* surface() const { return surface_.get(); }

 private:
  std::string error_ = "nothing was decoded";  // made before the surface, which decoding sets it with
  std::shared_ptr<SDL_Surface> surface_;
};

}  // namespace quillo
