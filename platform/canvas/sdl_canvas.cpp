#include "platform/canvas/sdl_canvas.hpp"

#include <SDL.h>

#include <cmath>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "platform/canvas/decode_image.hpp"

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

struct Texture {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
  bool target = false;
  bool updatable = false;  // made by create_image
};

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
    if (!t) {
      failed_ = true;
      return no_texture;
    }
    TextureId id = add({t, width, height, true});
    SDL_SetRenderTarget(renderer_, t);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderTarget(renderer_, current_texture());
    return id;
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
    return add({t, width, height, false, true});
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
    const Texture* t = find(texture);
    if (!t) return;
    // The driver changes the filter at once, so earlier drawing goes first.
    SDL_RenderFlush(renderer_);
    SDL_SetTextureScaleMode(t->texture,
                            filter == Filter::linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  }

  void set_target(TextureId target) override {
    current_ = target;
    const Texture* t = find(target);
    drawable_ = target == no_texture || (t && t->target);
    if (drawable_ && SDL_SetRenderTarget(renderer_, current_texture()) != 0) {
      drawable_ = false;
      failed_ = true;
    }
  }

  void clear(std::uint32_t argb) override {
    if (!drawable_) return;
    set_draw_colour(renderer_, argb);
    SDL_RenderClear(renderer_);
  }

  void draw_quad(TextureId texture, const Point4& corners, const SourceRect& source,
                 const CornerColours& colours, Blend blend) override {
    const Texture* t = find(texture);
    if (!drawable_ || !t || texture == current_) return;
    float u0 = source.left / t->width, u1 = (source.left + source.width) / t->width;
    float v0 = source.top / t->height, v1 = (source.top + source.height) / t->height;
    const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    SDL_SetTextureBlendMode(t->texture, blend_mode(blend));
    geometry(t->texture, corners, colours, uv);
  }

  void fill_quad(const Point4& corners, const CornerColours& colours, Blend blend) override {
    if (!drawable_) return;
    SDL_SetRenderDrawBlendMode(renderer_, blend_mode(blend));
    const SDL_FPoint uv[4] = {};
    geometry(nullptr, corners, colours, uv);
  }

  void line(Point2 from, Point2 to, std::uint32_t argb, Blend blend) override {
    if (!drawable_) return;
    SDL_SetRenderDrawBlendMode(renderer_, blend_mode(blend));
    set_draw_colour(renderer_, argb);
    SDL_RenderDrawLineF(renderer_, from.x, from.y, to.x, to.y);
  }

  // Across the line the colour fades out over one pixel on either side, as
  // the line's share of the pixels it crosses does.
  void smooth_line(Point2 from, Point2 to, std::uint32_t from_argb, std::uint32_t to_argb,
                   Blend blend) override {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float length = std::hypot(dx, dy);
    if (!drawable_ || !(length > 0)) return;
    // Half a pixel longer at each end, so the end pixels are covered whole.
    const SDL_FPoint half{0.5f * dx / length, 0.5f * dy / length};
    const SDL_FPoint across{-dy / length, dx / length};
    const SDL_FPoint ends[2] = {{from.x + 0.5f - half.x, from.y + 0.5f - half.y},
                                {to.x + 0.5f + half.x, to.y + 0.5f + half.y}};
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
  }

  // The target's pixels are changed in memory and written back whole: drawn
  // as points or squares, the quarter million of a noise pattern take a
  // second.
  void put_pixels(std::span<const Pixel> pixels) override {
    const Texture* t = find(current_);
    if (!t || !t->target || pixels.empty()) return;
    std::vector<std::uint32_t> image = read_pixels(current_);
    if (image.empty()) return;
    for (const Pixel& p : pixels) {
      if (p.x >= 0 && p.x < t->width && p.y >= 0 && p.y < t->height) {
        image[static_cast<size_t>(p.y) * t->width + p.x] = p.argb;
      }
    }
    SDL_UpdateTexture(t->texture, nullptr, image.data(), t->width * 4);
  }

  void present() override {
    set_target(no_texture);
    SDL_RenderPresent(renderer_);
  }

  std::vector<std::uint32_t> read_pixels(TextureId target) override {
    const Texture* t = find(target);
    if (!t || !t->target) return {};
    std::vector<std::uint32_t> pixels(static_cast<size_t>(t->width) * t->height);
    SDL_SetRenderTarget(renderer_, t->texture);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             t->width * 4) != 0) {
      pixels.clear();
    }
    SDL_SetRenderTarget(renderer_, current_texture());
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

  // The SDL texture drawn into: null for the window, and for an id that
  // is not a target (nothing is drawn then).
  SDL_Texture* current_texture() const {
    const Texture* t = find(current_);
    return t && t->target ? t->texture : nullptr;
  }

  // A texture of the picture, which is freed after when `owned`.
  TextureId from_surface(SDL_Surface* surface, bool owned = true) {
    if (!surface) return no_texture;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
    TextureId id = t ? add({t, surface->w, surface->h, false}) : no_texture;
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
  bool failed_ = false;
  std::string load_error_;  // why the last picture could not be loaded
};

}  // namespace

std::unique_ptr<Canvas> open_sdl_canvas(Window& window, const CanvasSetup& setup) {
  return std::make_unique<SdlCanvas>(window, setup);
}

}  // namespace quillo
