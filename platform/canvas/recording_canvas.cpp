/*
 * Turns each canvas call into a value appended to one list, while a map holds the size and kind of
 * each live texture. No pixels of loaded pictures are kept; the map is there to answer size
 * queries and to decide which calls count. Creating, loading, removing and switching target are
 * recorded even when they fail or name an unknown id, whereas drawing is filtered by the target
 * that set_target chose last.
 */
#include "platform/canvas/recording_canvas.hpp"

#include <SDL.h>

#include <optional>
#include <utility>

#include "platform/canvas/decode_image.hpp"

namespace quillo {

namespace {

// The size of a decoded picture, which is then freed; nothing when there
// was no picture.
std::optional<std::pair<int, int>> take_size(SDL_Surface* surface) {
  if (!surface) return std::nullopt;
  // Copied out first, since the surface must not be touched once it is freed.
  std::pair<int, int> size{surface->w, surface->h};
  SDL_FreeSurface(surface);
  return size;
}

}  // namespace

TextureId RecordingCanvas::add(Texture texture) {
  // Ids count up from 1 and are not reused after a removal, so a stale id cannot come to mean a
  // newer texture.
  TextureId id = next_id_++;
  textures_.emplace(id, texture);
  return id;
}

const RecordingCanvas::Texture* RecordingCanvas::find(TextureId texture) const {
  auto it = textures_.find(texture);
  return it == textures_.end() ? nullptr : &it->second;
}

bool RecordingCanvas::target_set() const {
  const Texture* t = find(target_);
  return t && t->target;
}

// An unknown id or a plain picture set as target is neither case, so drawing is dropped until
// another target is set.
bool RecordingCanvas::drawable() const { return target_ == no_texture || target_set(); }

TextureId RecordingCanvas::create_target(int width, int height) {
  TextureId id = no_texture;
  if (refuse_targets_ || width <= 0 || height <= 0) {
    // Nothing resets this flag, so one refusal marks the canvas as failed for good.
    failed_ = true;
  } else {
    id = add({width, height, true});
  }
  calls_.push_back(recorded::CreateTarget{id, width, height});
  return id;
}

TextureId RecordingCanvas::load_image(const std::string& path) {
  // Decoding also sets load_error_: the reason on failure, empty on success.
  auto size = take_size(decode_image(path, load_error_));
  TextureId id = size ? add({size->first, size->second, false}) : no_texture;
  calls_.push_back(recorded::LoadImage{id, path});
  return id;
}

TextureId RecordingCanvas::load_image(std::span<const unsigned char> bytes) {
  auto size = take_size(decode_image(bytes, load_error_));
  TextureId id = size ? add({size->first, size->second, false}) : no_texture;
  calls_.push_back(recorded::LoadImage{id, {}});
  return id;
}

TextureId RecordingCanvas::load_image(const DecodedPicture& picture) {
  load_error_ = picture.valid() ? std::string() : picture.error();
  // The surface still belongs to the picture and its copies, so it is only looked at here;
  // take_size would free it under them.
  SDL_Surface* surface = picture.surface();
  TextureId id = surface ? add({surface->w, surface->h, false}) : no_texture;
  calls_.push_back(recorded::LoadImage{id, {}});
  return id;
}

TextureId RecordingCanvas::create_image(int width, int height) {
  // The last flag is what lets update_image accept this id. Unlike a refused target, a refused
  // image leaves failed_ alone.
  TextureId id = width > 0 && height > 0 ? add({width, height, false, true}) : no_texture;
  calls_.push_back(recorded::CreateImage{id, width, height});
  return id;
}

void RecordingCanvas::update_image(TextureId image, std::span<const std::uint32_t> argb) {
  const Texture* t = find(image);
  // The count must match exactly: a 4 x 3 image takes 12 pixels, and 11 or 13 record nothing. The
  // cast widens the product beyond int.
  if (t && t->updatable && argb.size() == static_cast<size_t>(t->width) * t->height) {
    calls_.push_back(recorded::UpdateImage{image, {argb.begin(), argb.end()}});
  }
}

void RecordingCanvas::remove(TextureId texture) {
  calls_.push_back(recorded::Remove{texture});
  textures_.erase(texture);
}

int RecordingCanvas::width(TextureId texture) const {
  const Texture* t = find(texture);
  return t ? t->width : 0;
}

int RecordingCanvas::height(TextureId texture) const {
  const Texture* t = find(texture);
  return t ? t->height : 0;
}

void RecordingCanvas::set_filter(TextureId texture, Filter filter) {
  calls_.push_back(recorded::SetFilter{texture, filter});
}

void RecordingCanvas::set_target(TextureId target) {
  target_ = target;
  calls_.push_back(recorded::SetTarget{target});
}

void RecordingCanvas::clip(const ScreenRect& rect) {
  if (target_set()) calls_.push_back(recorded::Clip{target_, rect});
}

ScreenRect RecordingCanvas::drawn_bounds(TextureId target) const {
  const Texture* t = find(target);
  return t && t->target ? ScreenRect{0, 0, t->width, t->height} : ScreenRect{};
}

void RecordingCanvas::clear(std::uint32_t argb) {
  if (drawable()) calls_.push_back(recorded::Clear{target_, argb});
}

void RecordingCanvas::draw_quad(TextureId texture, const Point4& corners,
                                const SourceRect& source, const CornerColours& colours,
                                Blend blend) {
  // A target cannot be drawn into itself.
  if (drawable() && find(texture) && texture != target_) {
    calls_.push_back(recorded::DrawQuad{target_, texture, corners, source, colours, blend});
  }
}

void RecordingCanvas::fill_quad(const Point4& corners, const CornerColours& colours,
                                Blend blend) {
  if (drawable()) calls_.push_back(recorded::FillQuad{target_, corners, colours, blend});
}

void RecordingCanvas::line(Point2 from, Point2 to, std::uint32_t argb, Blend blend) {
  if (drawable()) calls_.push_back(recorded::Line{target_, from, to, argb, blend});
}

void RecordingCanvas::smooth_line(Point2 from, Point2 to, std::uint32_t from_argb,
                                  std::uint32_t to_argb, Blend blend) {
  if (drawable()) {
    calls_.push_back(recorded::SmoothLine{target_, from, to, from_argb, to_argb, blend});
  }
}

void RecordingCanvas::put_pixels(std::span<const Pixel> pixels) {
  // The window takes no pixels. Positions are not checked, so pixels outside the target are
  // recorded too.
  if (target_set()) calls_.push_back(recorded::PutPixels{target_, {pixels.begin(), pixels.end()}});
}

void RecordingCanvas::present() {
  // Back to the window before the callback runs, with no SetTarget recorded for it.
  target_ = no_texture;
  calls_.push_back(recorded::Present{});
  if (on_present) on_present();
}

std::vector<std::uint32_t> RecordingCanvas::read_pixels(TextureId) { return {}; }

}  // namespace quillo
