#pragma once
// The 2D canvas all drawing goes through: render targets, images, textured
// and plain quads, lines and pixels, each with one of eight blend effects.
// One implementation draws with OpenGL (sdl_canvas.hpp); the recording one
// (recording_canvas.hpp) keeps the calls for tests.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/canvas/decode_image.hpp"
#include "platform/window/screen_geometry.hpp"

namespace quillo {

// Names an image or a render target of one canvas; 0 names nothing. Either
// can be drawn from; only a target can be drawn into. A removed texture's id
// is never handed out again.
using TextureId = std::uint32_t;
constexpr TextureId no_texture = 0;

// A point in pixels of the target drawn into.
struct Point2 {
  float x = 0;
  float y = 0;
  bool operator==(const Point2&) const = default;
};

// Four corners in the order top-left, top-right, bottom-right, bottom-left
// of the picture mapped onto them: corner i gets the picture's corner i.
using Point4 = std::array<Point2, 4>;

// A colour per corner, in the corner order; 32-bit ARGB, alpha in the top
// byte. The picture's pixels are multiplied by it.
using CornerColours = std::array<std::uint32_t, 4>;

constexpr CornerColours same_colour(std::uint32_t argb) { return {argb, argb, argb, argb}; }

// Part of a texture in its pixels; fractions sample between pixels.
struct SourceRect {
  float left = 0;
  float top = 0;
  float width = 0;
  float height = 0;
  bool operator==(const SourceRect&) const = default;
};

// How a drawing combines with the target (src: the drawn colour, dst: the
// target's). Each factor applies alike to colour and alpha unless noted.
enum class Blend {
  normal,            // src * srcA + dst * (1 - srcA)
  shadow,            // dst * (1 - srcA) on colour; the target's alpha stays
  add,               // src * srcA + dst
  multiply,          // dst * src
  inverse_multiply,  // dst * (1 - src)
  src_colour,        // src * src + dst * (1 - src)
  src_colour_add,    // src * src + dst
  eraser,            // dst * (1 - srcA): clears the target where the drawing is opaque
};

// One pixel set by put_pixels.
struct Pixel {
  int x = 0;
  int y = 0;
  std::uint32_t argb = 0;
  bool operator==(const Pixel&) const = default;
};

// Sampling of a texture drawn at another size or between pixels.
enum class Filter { linear, nearest };

class Canvas {
 public:
  virtual ~Canvas() = default;

  // A render target of exactly width x height ARGB pixels, cleared to
  // transparent black. On failure: no_texture, and failed() is set.
  virtual TextureId create_target(int width, int height) = 0;
  // A PNG, JPEG, BMP or GIF picture; no_texture when it is missing, of
  // another kind, too large (platform/canvas/decode_image.hpp) or cannot be
  // decoded, and then load_error() says why.
  virtual TextureId load_image(const std::string& path) = 0;
  virtual TextureId load_image(std::span<const unsigned char> bytes) = 0;
  // A picture decoded beforehand; the same picture may be loaded again.
  virtual TextureId load_image(const DecodedPicture& picture) = 0;
  virtual const std::string& load_error() const = 0;
  // An image of width x height ARGB pixels, transparent black, whose
  // pixels update_image replaces (a video's frames); no_texture when it
  // cannot be made.
  virtual TextureId create_image(int width, int height) = 0;
  // Replaces all pixels of an image made by create_image with `argb`, row
  // by row from the top. Ignored for other ids and for a pixel count that
  // is not its width x height.
  virtual void update_image(TextureId image, std::span<const std::uint32_t> argb) = 0;
  // Frees an image or target; other ids stay valid. Unknown ids are ignored.
  virtual void remove(TextureId texture) = 0;
  // Size in pixels; 0 for an unknown id.
  virtual int width(TextureId texture) const = 0;
  virtual int height(TextureId texture) const = 0;
  // Textures start linear.
  virtual void set_filter(TextureId texture, Filter filter) = 0;

  // Where the following drawing goes: a target, or no_texture for the
  // window. Drawing into an id that is not a target draws nothing.
  virtual void set_target(TextureId target) = 0;
  // Until the next set_target, drawing and clearing change only this
  // rectangle of the current target (pixels, right and bottom exclusive).
  virtual void clip(const ScreenRect& rect) = 0;
  // Fills the whole target (or its clip) with a colour, alpha included,
  // ignoring blends.
  virtual void clear(std::uint32_t argb) = 0;
  // The part of a target that drawing may have changed since it was last
  // cleared whole to transparent black or made: empty when nothing was
  // drawn since, the whole target when that is not known. Outside it the
  // target is transparent black.
  virtual ScreenRect drawn_bounds(TextureId target) const = 0;

  // Draws the source part of a texture onto a quad.
  virtual void draw_quad(TextureId texture, const Point4& corners, const SourceRect& source,
                         const CornerColours& colours, Blend blend) = 0;
  virtual void fill_quad(const Point4& corners, const CornerColours& colours, Blend blend) = 0;
  // A one-pixel line from the centre of one pixel to another's.
  virtual void line(Point2 from, Point2 to, std::uint32_t argb, Blend blend) = 0;
  // An antialiased line between the same pixel centres, its colour running
  // from the first end's to the second's.
  virtual void smooth_line(Point2 from, Point2 to, std::uint32_t from_argb, std::uint32_t to_argb,
                           Blend blend) = 0;
  // Sets pixels of the current target, alpha included; those outside it
  // are skipped. Not for the window.
  virtual void put_pixels(std::span<const Pixel> pixels) = 0;

  // Shows the window's picture (after the vertical retrace when vsync is
  // on); the next frame starts from an undefined window picture.
  virtual void present() = 0;
  // The pixels of a target as ARGB, row by row from the top; empty for an
  // id that is not a target.
  virtual std::vector<std::uint32_t> read_pixels(TextureId target) = 0;

  // The device cannot draw: a target could not be created.
  virtual bool failed() const = 0;
  // The drawing technology, for messages ("OpenGL 4.5 ...").
  virtual std::string technology() const = 0;
};

// The quad of an axis-aligned rectangle.
Point4 rect_quad(double left, double top, double width, double height);

// Fills a rectangle in one colour.
void fill_rect(Canvas& canvas, float left, float top, float width, float height,
               std::uint32_t argb, Blend blend);

// The one-pixel border of a rectangle: its outermost rows and columns,
// each pixel drawn once.
void frame_rect(Canvas& canvas, float left, float top, float width, float height,
                std::uint32_t argb, Blend blend);

}  // namespace quillo
