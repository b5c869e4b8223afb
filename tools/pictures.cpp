/*
 * Checks a picture's description and computes its pixels from formulas, without any stored image.
 * parsepicture builds the PictureSource, and shapeof decides how many colours and numbers it
 * holds. picturepixel indexes those lists without checking, so it depends on that count being
 * right. drawpicture feeds it to pngbytes, which fills an SDL surface from a per-pixel callback
 * and encodes it in memory.
 */
#include "tools/pictures.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>

#include "common/numbers.hpp"

namespace quillo {

namespace {

// How many colours, and after them how many numbers, follow the kind, width and height.
struct Shape {
  int colours;
  int numbers;
};

std::optional<Shape> shapeof(const std::string& kind) {
  if (kind == "fill" || kind == "disc" || kind == "key") return Shape{1, 0};
  if (kind == "gradient") return Shape{2, 0};
  if (kind == "scene") return Shape{2, 1};
  if (kind == "figure") return Shape{1, 2};
  return std::nullopt;
}

}  // namespace

// Seven characters are #RRGGBB and become opaque, so #FF0000 gives 0xFFFF0000. Nine carry the
// alpha first, as in #80FF0000. Any other length or a wrong digit gives nullopt.
std::optional<std::uint32_t> parsecolour(const std::string& word) {
  if (word.size() != 7 && word.size() != 9) return std::nullopt;
  if (word[0] != '#') return std::nullopt;
  std::uint32_t value = 0;
  for (size_t k = 1; k < word.size(); ++k) {
    const char c = word[k];
    const int digit = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  return word.size() == 7 ? 0xFF000000u | value : value;
}

namespace {

// Mixes the four bytes separately, alpha included: from 0 to 255, step 1 of 3 gives 85. The step
// must lie in 0..steps, or a channel could spill into its neighbour. A steps of 0, as in a
// gradient one row high, counts as 1 to avoid dividing by zero.
std::uint32_t blend(std::uint32_t a, std::uint32_t b, int step, int steps) {
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const int x = static_cast<int>((a >> shift) & 0xFF), y = static_cast<int>((b >> shift) & 0xFF);
    out |= static_cast<std::uint32_t>(x + (y - x) * step / (steps > 0 ? steps : 1)) << shift;
  }
  return out;
}

// Goes a third of the way to black and keeps the alpha, so a channel of 240 becomes 160.
std::uint32_t darker(std::uint32_t colour) { return blend(colour, colour & 0xFF000000u, 1, 3); }

bool inellipse(int x, int y, int cx, int cy, int rx, int ry) {
  // Radii come from whole-number division and can be 0 in tiny pictures, which would divide by
  // zero below.
  if (rx <= 0 || ry <= 0) return false;
  const double dx = double(x - cx) / rx, dy = double(y - cy) / ry;
  return dx * dx + dy * dy <= 1.0;
}

// A person: head, body and two legs in the lower part of the box.
std::uint32_t figurepixel(const PictureSource& s, int x, int y) {
  const int w = s.width, h = s.height, colour = 0;
  const int legs = s.numbers[0], mouth = s.numbers[1];
  const int cx = w / 2, head = h / 7;
  // The head is centred at head + 1, so with a height of 140 it covers rows 1 to 41 and the body
  // starts at row 42.
  if (inellipse(x, y, cx, head + 1, w / 5, head)) {
    const bool eye = y == head && (x == cx - w / 12 || x == cx + w / 12);
    // Any mouth value but 0 opens a dark patch up to 5 wide and 3 high.
    const bool open = mouth && y >= head + head / 2 && y <= head + head / 2 + 2 && x >= cx - 2 &&
                      x <= cx + 2;
    return eye || open ? 0xFF101010u : 0xFFF0C8A0u;
  }
  const int bodytop = 2 * head + 2, bodybottom = h * 2 / 3;
  if (y >= bodytop && y < bodybottom && x >= w / 4 && x < w - w / 4) return s.colours[colour];
  if (y >= bodybottom && y < h) {
    // The legs part further towards the feet: with legs 2, width 80 and height 140, the spread
    // grows from 0 at row 93 to 15 at row 139. The divisor is positive because y lies between
    // bodybottom and h.
    const int spread = legs * w / 10 * (y - bodybottom) / (h - bodybottom);
    const int legwidth = w / 8 + 1;
    const int left = cx - w / 8 - spread, right = cx + w / 8 + spread;
    if ((x >= left - legwidth / 2 && x <= left + legwidth / 2) ||
        (x >= right - legwidth / 2 && x <= right + legwidth / 2))
      return darker(s.colours[colour]);
  }
  return 0;
}

// A key lying across the box: a ring on the left, the shaft to the right
// edge with two teeth below it.
std::uint32_t keypixel(const PictureSource& s, int x, int y) {
  // Limiting the radius to half the height keeps the ring inside a flat box: 80 x 24 gives 12, not
  // 20.
  const int w = s.width, h = s.height, cy = h / 2, r = std::min(w / 4, h / 2);
  const bool ring = inellipse(x, y, r, cy, r, r) && !inellipse(x, y, r, cy, r / 2, r / 2);
  const int half = std::max(h / 12, 1);
  // The shaft starts at the ring's centre, so it also crosses the right half of the hole.
  const bool shaft = x >= r && y >= cy - half && y <= cy + half;
  const auto between = [](int v, int from, int to) { return v >= from && v < to; };
  // In a box of 80 x 24 the teeth fill rows 15 to 18, at columns 50 to 57 and 62 to 69.
  const bool tooth = y > cy + half && y <= cy + h / 4 &&
                     (between(x, w * 5 / 8, w * 5 / 8 + w / 10) || between(x, w * 7 / 8 - w / 10, w * 7 / 8));
  return ring || shaft || tooth ? s.colours[0] : 0;
}

}  // namespace

std::uint32_t picturepixel(const PictureSource& s, int x, int y) {
  if (s.kind == "fill") return s.colours[0];
  // Dividing by height - 1 makes the last row exactly the second colour.
  if (s.kind == "gradient") return blend(s.colours[0], s.colours[1], y, s.height - 1);
  if (s.kind == "disc")
    return inellipse(x, y, s.width / 2, s.height / 2, s.width / 2, s.height / 2) ? s.colours[0] : 0;
  if (s.kind == "key") return keypixel(s, x, y);
  if (s.kind == "scene") {
    const int horizon = s.numbers[0];
    // Tripling the horizon lets the sky go only about a third of the way to white. A horizon of 0
    // or less leaves no sky, so the divisor stays positive.
    if (y < horizon) return blend(s.colours[0], 0xFFFFFFFFu, y, horizon * 3);
    // Floor tiles are 40 x 20, counted from the horizon: with a horizon of 240, the point (50,
    // 265) is in column 1 and row 1, an even sum, and gets the plain colour.
    const bool tile = ((x / 40) + ((y - horizon) / 20)) % 2 == 0;
    return tile ? s.colours[1] : darker(s.colours[1]);
  }
  return figurepixel(s, x, y);
}

ParsedPicture parsepicture(const std::vector<std::string>& words) {
  ParsedPicture out;
  if (words.empty()) return {{}, "a picture needs a kind"};
  const auto shape = shapeof(words[0]);
  if (!shape) return {{}, "unknown picture kind \"" + words[0] + "\""};
  // The 3 stands for kind, width and height, so a scene takes 6 words. The exact match lets the
  // loops below index words without further tests.
  const size_t count = 3 + static_cast<size_t>(shape->colours + shape->numbers);
  if (words.size() != count)
    return {{}, "picture kind \"" + words[0] + "\" needs " + std::to_string(count - 1) + " values"};
  out.spec.kind = words[0];
  const auto width = parse_int32(words[1]), height = parse_int32(words[2]);
  // At 4096 x 4096 the buffer in pngbytes is 83951616 bytes, which still fits the int that SDL
  // takes.
  if (!width || !height || *width < 1 || *height < 1 || *width > 4096 || *height > 4096)
    return {{}, "a picture's size is two whole numbers 1..4096"};
  out.spec.width = *width;
  out.spec.height = *height;
  for (int k = 0; k < shape->colours; ++k) {
    const auto colour = parsecolour(words[3 + static_cast<size_t>(k)]);
    if (!colour) return {{}, "\"" + words[3 + static_cast<size_t>(k)] + "\" is no #RRGGBB colour"};
    out.spec.colours.push_back(*colour);
  }
  for (int k = 0; k < shape->numbers; ++k) {
    const auto number = parse_int32(words[3 + static_cast<size_t>(shape->colours + k)]);
    if (!number) return {{}, "a picture number must be a whole number"};
    out.spec.numbers.push_back(*number);
  }
  return out;
}

std::string pngbytes(int width, int height, const std::function<std::uint32_t(int x, int y)>& argb) {
  // The smart pointer frees the surface on all ways out, also when the callback throws.
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888),
      SDL_FreeSurface);
  if (!surface) throw std::runtime_error(SDL_GetError());
  for (int y = 0; y < height; ++y) {
    // The pitch counts bytes and may include padding, so the row is found by byte offset before
    // the cast to pixels.
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(surface->pixels) +
                                                 y * surface->pitch);
    for (int x = 0; x < width; ++x) row[x] = argb(x, y);
  }
  // Room for an uncompressed picture and the PNG framing around it.
  std::string buffer(static_cast<size_t>(width) * static_cast<size_t>(height) * 5 + 65536, '\0');
  SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  if (!out) throw std::runtime_error(SDL_GetError());
  // The final 0 leaves the stream open, because its position is read next as the size of the PNG.
  const int result = IMG_SavePNG_RW(surface.get(), out, 0);
  const Sint64 size = SDL_RWtell(out);
  SDL_RWclose(out);
  // Tested after closing, so that the stream is released on failure too.
  if (result != 0 || size <= 0) throw std::runtime_error("cannot make a PNG picture");
  // Cuts the unused room off the end, leaving just the PNG bytes.
  buffer.resize(static_cast<size_t>(size));
  return buffer;
}

std::string drawpicture(const PictureSource& spec) {
  return pngbytes(spec.width, spec.height, [&spec](int x, int y) { return picturepixel(spec, x, y); });
}

}  // namespace quillo
