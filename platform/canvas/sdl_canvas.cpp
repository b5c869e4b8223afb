#include "platform/canvas/sdl_canvas.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "platform/canvas/decode_image.hpp"
#include "platform/canvas/drawn_region.hpp"

namespace quillo {

namespace {

struct BlendFactors {
  SDL_BlendFactor src_colour;
  SDL_BlendFactor dst_colour;
  SDL_BlendFactor src_alpha;
  SDL_BlendFactor dst_alpha;
};

// In the order of enum Blend.
constexpr BlendFactors blend_factors[] = {
    {SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDFACTOR_SRC_ALPHA,
     SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA},
    // A shadow darkens what lies beneath without making it transparent.
    {SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDFACTOR_ZERO,
     SDL_BLENDFACTOR_ONE},
    {SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_SRC_ALPHA,
     SDL_BLENDFACTOR_ONE},
    {SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_COLOR, SDL_BLENDFACTOR_ZERO,
     SDL_BLENDFACTOR_SRC_COLOR},
    {SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR, SDL_BLENDFACTOR_ZERO,
     SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR},
    {SDL_BLENDFACTOR_SRC_COLOR, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR, SDL_BLENDFACTOR_SRC_COLOR,
     SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR},
    {SDL_BLENDFACTOR_SRC_COLOR, SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_SRC_COLOR,
     SDL_BLENDFACTOR_ONE},
    {SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDFACTOR_ZERO,
     SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA},
};
static_assert(std::size(blend_factors) == static_cast<size_t>(Blend::eraser) + 1);

SDL_BlendMode blend_mode(Blend blend) {
  const BlendFactors& f = blend_factors[static_cast<size_t>(blend)];
  return SDL_ComposeCustomBlendMode(f.src_colour, f.dst_colour, SDL_BLENDOPERATION_ADD,
                                    f.src_alpha, f.dst_alpha, SDL_BLENDOPERATION_ADD);
}

SDL_Color sdl_colour(std::uint32_t argb) {
  return {static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8), static_cast<Uint8>(argb),
          static_cast<Uint8>(argb >> 24)};
}

void set_draw_colour(SDL_Renderer* renderer, std::uint32_t argb) {
  SDL_Color c = sdl_colour(argb);
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
}

// The first of the OpenGL render drivers that SDL offers.
int opengl_driver() {
  for (const char* wanted : {"opengl", "opengles2"}) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
      SDL_RendererInfo info;
      if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string_view(info.name) == wanted) return i;
    }
  }
  throw std::runtime_error("no OpenGL render driver");
}

// "OpenGL 4.5 (Compatibility Profile) Mesa 22.3.6 (llvmpipe ...)" for the
// context the renderer made current.
std::string gl_description() {
  using GetString = const unsigned char* (*)(unsigned);
  auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!get_string) return "OpenGL";
  auto text = [&](unsigned name) {
    const unsigned char* s = get_string(name);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
  };
  constexpr unsigned gl_renderer = 0x1F01;
  constexpr unsigned gl_version = 0x1F02;
  std::string version = text(gl_version);
  if (version.rfind("OpenGL", 0) != 0) version = "OpenGL " + version;
  return version + " (" + text(gl_renderer) + ")";
}

// The two triangles of a quad's corners.
constexpr int quad_indices[6] = {0, 1, 2, 0, 2, 3};

// The pixels a drawing between these points may cover: their bounding box
// out to whole pixels, widened by `margin` pixels; empty for points that
// are not numbers.
template <class Points>
ScreenRect pixels_of(const Points& points, int margin) {
  float left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
  for (const auto& p : points) {
    left = std::min(left, p.x);
    top = std::min(top, p.y);
    right = std::max(right, p.x);
    bottom = std::max(bottom, p.y);
  }
  if (!(left <= right && top <= bottom)) return {};
  const auto whole = [](float v) { return static_cast<int>(std::clamp(v, -1e9f, 1e9f)); };
  return {whole(std::floor(left)) - margin, whole(std::floor(top)) - margin, whole(std::ceil(right)) + margin,
          whole(std::ceil(bottom)) + margin};
}

constexpr ScreenRect everywhere{-(1 << 30), -(1 << 30), 1 << 30, 1 << 30};

// Blends under which a transparent black pixel of the target stays so,
// whatever is drawn over it.
bool keeps_transparent_black(Blend blend) {
  return blend == Blend::shadow || blend == Blend::multiply || blend == Blend::inverse_multiply ||
         blend == Blend::eraser;
}

// Blends under which a transparent black picture leaves the target as it
// is: all but multiply.
bool passes_transparent_black(Blend blend) { return blend != Blend::multiply; }

// Whether every pixel of a decoded picture is opaque.
bool opaque(SDL_Surface* surface) {
  if (SDL_HasColorKey(surface)) return false;
  if (const SDL_Palette* palette = surface->format->palette) {
    return std::all_of(palette->colors, palette->colors + palette->ncolors, [](SDL_Color c) { return c.a == 0xFF; });
  }
  if (!SDL_ISPIXELFORMAT_ALPHA(surface->format->format)) return true;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return false;
  bool all = true;
  for (int y = 0; y < argb->h && all; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(argb->pixels) + y * argb->pitch);
    all = std::all_of(row, row + argb->w, [](std::uint32_t p) { return p >> 24 == 0xFF; });
  }
  SDL_FreeSurface(argb);
  return all;
}

// Whether a quad is an axis-aligned rectangle (turned or not) that shows a
// source of some size.
bool upright(const Point4& quad, const SourceRect& source) {
  return quad[0].y == quad[1].y && quad[2].y == quad[3].y && quad[0].x == quad[3].x && quad[1].x == quad[2].x &&
         source.width > 0 && source.height > 0;
}

// The pixels of an upright quad whose samples of its source may reach
// `content` of it: the pixels whose centres fall where the source within a
// pixel of the content shows, all that linear or nearest sampling reaches
// from there. Pixels at the rim sample only transparent black, so which side
// of the rim a centre falls on is of no matter, and the parts of rectangles
// two pixels apart share no pixel.
ScreenRect showing(const Point4& quad, const SourceRect& source, const ScreenRect& content) {
  const float left = std::max(source.left, static_cast<float>(content.left - 1));
  const float top = std::max(source.top, static_cast<float>(content.top - 1));
  const float right = std::min(source.left + source.width, static_cast<float>(content.right + 1));
  const float bottom = std::min(source.top + source.height, static_cast<float>(content.bottom + 1));
  if (!(left < right && top < bottom)) return {};
  const auto x = [&](float u) { return quad[0].x + (u - source.left) / source.width * (quad[1].x - quad[0].x); };
  const auto y = [&](float v) { return quad[0].y + (v - source.top) / source.height * (quad[3].y - quad[0].y); };
  const auto [x0, x1] = std::minmax({x(left), x(right)});
  const auto [y0, y1] = std::minmax({y(top), y(bottom)});
  const auto first = [](float edge) { return static_cast<int>(std::clamp(std::ceil(edge - 0.5f), -1e9f, 1e9f)); };
  return {first(x0), first(y0), first(x1), first(y1)};
}

struct Texture {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
  bool target = false;
  bool updatable = false;  // made by create_image
  bool opaque = false;     // a picture without a pixel that is not opaque
  Filter filter = Filter::linear;
  // A target is transparent black outside this: what drawing since it was
  // made or last cleared so may have reached.
  DrawnRegion drawn;

  ScreenRect whole() const { return {0, 0, width, height}; }
};

// Drawing reaches the driver only where it can change a picture: every
// target knows the part of it drawing has reached since it was last cleared
// (outside it the target is transparent black), so a clear touches only
// that part, a picture of a target is drawn only over what lies inside it,
// a drawing that leaves transparent black as it is stays inside it, and a
// target is bound only when something is drawn into it.
class SdlCanvas final : public Canvas {
 public:
  SdlCanvas(Window& window, const CanvasSetup& setup) {
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (setup.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    renderer_ = SDL_CreateRenderer(window.native(), opengl_driver(), flags);
    if (!renderer_) throw std::runtime_error(std::string("renderer: ") + SDL_GetError());
    technology_ = gl_description();
  }

  ~SdlCanvas() override {
    for (auto& [id, t] : textures_) SDL_DestroyTexture(t.texture);
    SDL_DestroyRenderer(renderer_);
  }

  TextureId create_target(int width, int height) override {
    SDL_Texture* t = width > 0 && height > 0
                         ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_TARGET, width, height)
                         : nullptr;
    if (!t || !bind(t)) {
      if (t) SDL_DestroyTexture(t);
      failed_ = true;
      return no_texture;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    return add({t, width, height, true, false, false, Filter::linear, {}});
  }

  TextureId load_image(const std::string& path) override { return from_surface(decode_image(path, load_error_)); }

  TextureId load_image(std::span<const unsigned char> bytes) override {
    return from_surface(decode_image(bytes, load_error_));
  }

  TextureId load_image(const DecodedPicture& picture) override {
    if (!picture.valid()) {
      load_error_ = picture.error();
      return no_texture;
    }
    load_error_.clear();
    return from_surface(picture.surface(), false);
  }

  const std::string& load_error() const override { return load_error_; }

  // A streaming texture: the driver keeps it where new pixels reach it
  // fastest, as they do each frame of a video.
  TextureId create_image(int width, int height) override {
    SDL_Texture* t = width > 0 && height > 0
                         ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STREAMING, width, height)
                         : nullptr;
    if (!t) return no_texture;
    std::vector<std::uint32_t> clear(static_cast<size_t>(width) * height, 0);
    SDL_UpdateTexture(t, nullptr, clear.data(), width * 4);
    return add({t, width, height, false, true, false, Filter::linear, {}});
  }

  void update_image(TextureId image, std::span<const std::uint32_t> argb) override {
    const Texture* t = find(image);
    if (!t || !t->updatable || argb.size() != static_cast<size_t>(t->width) * t->height) return;
    SDL_UpdateTexture(t->texture, nullptr, argb.data(), t->width * 4);
  }

  void remove(TextureId texture) override {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    if (texture == current_) set_target(no_texture);
    // SDL draws into the window again when the bound target goes.
    if (it->second.texture == bound_) bound_ = nullptr;
    SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
  }

  int width(TextureId texture) const override {
    const Texture* t = find(texture);
    return t ? t->width : 0;
  }

  int height(TextureId texture) const override {
    const Texture* t = find(texture);
    return t ? t->height : 0;
  }

  void set_filter(TextureId texture, Filter filter) override {
    auto it = textures_.find(texture);
    if (it == textures_.end() || it->second.filter == filter) return;
    // The driver changes the filter at once, so earlier drawing goes first.
    SDL_RenderFlush(renderer_);
    SDL_SetTextureScaleMode(it->second.texture,
                            filter == Filter::linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    it->second.filter = filter;
  }

  void set_target(TextureId target) override {
    current_ = target;
    const Texture* t = find(target);
    drawable_ = target == no_texture || (t && t->target);
    clip_.reset();
  }

  void clip(const ScreenRect& rect) override {
    const Texture* t = current_target();
    clip_ = t ? intersect(rect, t->whole()) : rect;
  }

  void clear(std::uint32_t argb) override {
    Texture* t = current_target();
    if (!t) {
      if (ready(clip_)) clear_exact(clip_, argb);
      return;
    }
    const ScreenRect area = clip_.value_or(t->whole());
    if (argb != 0) {
      if (ready(std::nullopt)) clear_exact(clip_, argb);
      t->drawn.add(area);
      return;
    }
    // Transparent black is there already outside what was drawn.
    std::vector<ScreenRect> dirty;
    long dirtyarea = 0;
    for (const ScreenRect& r : t->drawn.rects()) {
      const ScreenRect part = intersect(r, area);
      if (part.empty()) continue;
      dirty.push_back(part);
      dirtyarea += static_cast<long>(part.width()) * part.height();
    }
    if (dirty.empty() || !ready(std::nullopt)) return;
    if (!clip_ && 2 * dirtyarea > static_cast<long>(t->width) * t->height) {
      clear_exact(std::nullopt, 0);
    } else {
      for (const ScreenRect& part : dirty) clear_exact(part, 0);
    }
    if (intersect(t->drawn.bounds(), area) == t->drawn.bounds()) t->drawn.clear();
  }

  ScreenRect drawn_bounds(TextureId target) const override {
    const Texture* t = find(target);
    return t && t->target ? t->drawn.bounds() : ScreenRect{};
  }

  void draw_quad(TextureId texture, const Point4& corners, const SourceRect& source,
                 const CornerColours& colours, Blend blend) override {
    const Texture* t = find(texture);
    if (!drawable_ || !t || texture == current_) return;
    const std::optional<ScreenRect> limit = limit_for(blend);
    if (t->target && passes_transparent_black(blend)) {
      // Only what was drawn into the picture can show: the quad is drawn as
      // it is, held to the pixels that show that.
      if (t->drawn.empty()) return;
      if (upright(corners, source)) {
        for (const ScreenRect& content : t->drawn.rects()) {
          const ScreenRect pixels = showing(corners, source, content);
          if (!pixels.empty()) draw_part(*t, corners, source, colours, blend, intersect(pixels, limit.value_or(pixels)));
        }
        return;
      }
    }
    draw_part(*t, corners, source, colours, blend, limit);
  }

  void fill_quad(const Point4& corners, const CornerColours& colours, Blend blend) override {
    const std::optional<ScreenRect> limit = limit_for(blend);
    const ScreenRect reach = pixels_of(corners, 0);
    if (!ready(limit, reach)) return;
    SDL_SetRenderDrawBlendMode(renderer_, blend_mode(blend));
    const SDL_FPoint uv[4] = {};
    geometry(nullptr, corners, colours, uv);
    mark_drawn(reach, blend, limit);
  }

  void line(Point2 from, Point2 to, std::uint32_t argb, Blend blend) override {
    const std::optional<ScreenRect> limit = limit_for(blend);
    const ScreenRect reach = pixels_of(std::array{from, to}, 2);
    if (!ready(limit, reach)) return;
    SDL_SetRenderDrawBlendMode(renderer_, blend_mode(blend));
    set_draw_colour(renderer_, argb);
    SDL_RenderDrawLineF(renderer_, from.x, from.y, to.x, to.y);
    mark_drawn(reach, blend, limit);
  }

  // Across the line the colour fades out over one pixel on either side, as
  // the line's share of the pixels it crosses does.
  void smooth_line(Point2 from, Point2 to, std::uint32_t from_argb, std::uint32_t to_argb,
                   Blend blend) override {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float length = std::hypot(dx, dy);
    const std::optional<ScreenRect> limit = limit_for(blend);
    if (!(length > 0)) return;
    // Half a pixel longer at each end, so the end pixels are covered whole.
    const SDL_FPoint half{0.5f * dx / length, 0.5f * dy / length};
    const SDL_FPoint across{-dy / length, dx / length};
    const SDL_FPoint ends[2] = {{from.x + 0.5f - half.x, from.y + 0.5f - half.y},
                                {to.x + 0.5f + half.x, to.y + 0.5f + half.y}};
    const ScreenRect reach = pixels_of(std::array{ends[0], ends[1]}, 2);
    if (!ready(limit, reach)) return;
    const std::uint32_t colours[2] = {from_argb, to_argb};
    // Per end: one side, the middle, the other side.
    SDL_Vertex v[6];
    for (int end = 0; end < 2; ++end) {
      const SDL_FPoint p = ends[end];
      SDL_Color middle = sdl_colour(colours[end]);
      SDL_Color side = middle;
      side.a = 0;
      v[3 * end] = {{p.x + across.x, p.y + across.y}, side, {}};
      v[3 * end + 1] = {p, middle, {}};
      v[3 * end + 2] = {{p.x - across.x, p.y - across.y}, side, {}};
    }
    constexpr int indices[12] = {0, 1, 3, 1, 4, 3, 1, 2, 4, 2, 5, 4};
    SDL_SetRenderDrawBlendMode(renderer_, blend_mode(blend));
    SDL_RenderGeometry(renderer_, nullptr, v, 6, indices, 12);
    mark_drawn(reach, blend, limit);
  }

  // The target's pixels are changed in memory and written back whole: drawn
  // as points or squares, the quarter million of a noise pattern take a
  // second. Clips do not reach them.
  void put_pixels(std::span<const Pixel> pixels) override {
    Texture* t = current_target();
    if (!t || pixels.empty()) return;
    std::vector<std::uint32_t> image = read_pixels(current_);
    if (image.empty()) return;
    ScreenRect reached;
    for (const Pixel& p : pixels) {
      if (p.x >= 0 && p.x < t->width && p.y >= 0 && p.y < t->height) {
        image[static_cast<size_t>(p.y) * t->width + p.x] = p.argb;
        reached = unite(reached, {p.x, p.y, p.x + 1, p.y + 1});
      }
    }
    SDL_UpdateTexture(t->texture, nullptr, image.data(), t->width * 4);
    t->drawn.add(reached);
  }

  void present() override {
    set_target(no_texture);
    if (ready(std::nullopt)) SDL_RenderPresent(renderer_);
  }

  std::vector<std::uint32_t> read_pixels(TextureId target) override {
    const Texture* t = find(target);
    if (!t || !t->target || !bind(t->texture)) return {};
    std::vector<std::uint32_t> pixels(static_cast<size_t>(t->width) * t->height);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             t->width * 4) != 0) {
      pixels.clear();
    }
    return pixels;
  }

  bool failed() const override { return failed_; }
  std::string technology() const override { return technology_; }

 private:
  TextureId add(const Texture& t) {
    SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    TextureId id = next_id_++;
    textures_.emplace(id, t);
    return id;
  }

  const Texture* find(TextureId texture) const {
    auto it = textures_.find(texture);
    return it == textures_.end() ? nullptr : &it->second;
  }

  // The target drawn into; null for the window and for an id that is not
  // a target.
  Texture* current_target() {
    auto it = textures_.find(current_);
    return it != textures_.end() && it->second.target ? &it->second : nullptr;
  }

  // Where a drawing with the blend can change the current target: its
  // clip, and for a blend that keeps transparent black, what was drawn.
  std::optional<ScreenRect> limit_for(Blend blend) {
    const Texture* t = current_target();
    if (!t || !keeps_transparent_black(blend)) return clip_;
    return intersect(clip_.value_or(t->whole()), t->drawn.bounds());
  }

  // Marks what a drawing reached in the current target.
  void mark_drawn(const ScreenRect& reached, Blend blend, const std::optional<ScreenRect>& limit) {
    Texture* t = current_target();
    if (!t || keeps_transparent_black(blend)) return;
    t->drawn.add(intersect(reached, limit.value_or(t->whole())));
  }

  // Draws the source part of a picture onto a quad, held to `limit`. An
  // opaque picture in opaque colours covers the target as it is, blended
  // normally or not: it goes without blending, which costs less.
  void draw_part(const Texture& t, const Point4& quad, const SourceRect& part, const CornerColours& colours,
                 Blend blend, const std::optional<ScreenRect>& limit) {
    const ScreenRect reach = pixels_of(quad, 0);
    if (!ready(limit, reach)) return;
    const bool covers = t.opaque && blend == Blend::normal &&
                        std::all_of(colours.begin(), colours.end(), [](std::uint32_t c) { return c >> 24 == 0xFF; });
    const float u0 = part.left / t.width, u1 = (part.left + part.width) / t.width;
    const float v0 = part.top / t.height, v1 = (part.top + part.height) / t.height;
    const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    SDL_SetTextureBlendMode(t.texture, covers ? SDL_BLENDMODE_NONE : blend_mode(blend));
    geometry(t.texture, quad, colours, uv);
    mark_drawn(reach, blend, limit);
  }

  // Makes the driver draw into an SDL texture (null: the window).
  bool bind(SDL_Texture* texture) {
    if (texture == bound_) return true;
    if (SDL_SetRenderTarget(renderer_, texture) != 0) return false;
    bound_ = texture;
    SDL_RenderSetClipRect(renderer_, nullptr);
    sdl_clip_.reset();
    return true;
  }

  // Binds the current target with its drawing held to `limit`; false when
  // nothing can be drawn there, or a drawing that reaches no further than
  // `reach` would fall outside it.
  bool ready(const std::optional<ScreenRect>& limit, const ScreenRect& reach = everywhere) {
    if (!drawable_ || (limit && intersect(*limit, reach).empty())) return false;
    const Texture* t = current_target();
    if (!bind(t ? t->texture : nullptr)) {
      drawable_ = false;
      failed_ = true;
      return false;
    }
    if (limit != sdl_clip_) {
      const SDL_Rect r = limit ? SDL_Rect{limit->left, limit->top, limit->width(), limit->height()} : SDL_Rect{};
      SDL_RenderSetClipRect(renderer_, limit ? &r : nullptr);
      sdl_clip_ = limit;
    }
    return true;
  }

  // Sets a rectangle of the bound target (all of it for none) to a colour,
  // alpha included.
  void clear_exact(const std::optional<ScreenRect>& rect, std::uint32_t argb) {
    set_draw_colour(renderer_, argb);
    if (!rect) {
      SDL_RenderClear(renderer_);
      return;
    }
    const SDL_Rect r{rect->left, rect->top, rect->width(), rect->height()};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, &r);
  }

  // A texture of the picture, which is freed after when `owned`.
  TextureId from_surface(SDL_Surface* surface, bool owned = true) {
    if (!surface) return no_texture;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
    TextureId id = t ? add({t, surface->w, surface->h, false, false, opaque(surface), Filter::linear, {}}) : no_texture;
    if (!t) load_error_ = std::string("the device cannot hold it (") + SDL_GetError() + ")";
    if (owned) SDL_FreeSurface(surface);
    return id;
  }

  void geometry(SDL_Texture* texture, const Point4& corners, const CornerColours& colours,
                const SDL_FPoint (&uv)[4]) {
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
      v[i] = {{corners[i].x, corners[i].y}, sdl_colour(colours[i]), uv[i]};
    }
    SDL_RenderGeometry(renderer_, texture, v, 4, quad_indices, 6);
  }

  SDL_Renderer* renderer_ = nullptr;
  std::string technology_;
  std::unordered_map<TextureId, Texture> textures_;
  TextureId next_id_ = 1;
  TextureId current_ = no_texture;
  bool drawable_ = true;
  std::optional<ScreenRect> clip_;  // of the current target
  SDL_Texture* bound_ = nullptr;    // what the driver draws into: null for the window
  std::optional<ScreenRect> sdl_clip_;  // the driver's clip there
  bool failed_ = false;
  std::string load_error_;  // why the last picture could not be loaded
};

}  // namespace

std::unique_ptr<Canvas> open_sdl_canvas(Window& window, const CanvasSetup& setup) {
  return std::make_unique<SdlCanvas>(window, setup);
}

}  // namespace quillo
