#pragma once
// A canvas that draws nothing and keeps every call as a value, for tests of
// what is drawn, where and in which order. Drawing that a real canvas drops
// (into an id that is not a target, of an unknown texture) is not kept.

#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/canvas/canvas.hpp"

namespace quillo {

namespace recorded {

struct CreateTarget {
  TextureId id = no_texture;  // no_texture when refused
  int width = 0;
  int height = 0;
  bool operator==(const CreateTarget&) const = default;
};
struct LoadImage {
  TextureId id = no_texture;  // no_texture when it failed
  std::string path;           // empty for a picture from memory
  bool operator==(const LoadImage&) const = default;
};
struct CreateImage {
  TextureId id = no_texture;  // no_texture when refused
  int width = 0;
  int height = 0;
  bool operator==(const CreateImage&) const = default;
};
struct UpdateImage {
  TextureId image = no_texture;
  std::vector<std::uint32_t> pixels;
  bool operator==(const UpdateImage&) const = default;
};
struct Remove {
  TextureId texture = no_texture;
  bool operator==(const Remove&) const = default;
};
struct SetFilter {
  TextureId texture = no_texture;
  Filter filter = Filter::linear;
  bool operator==(const SetFilter&) const = default;
};
struct SetTarget {
  TextureId target = no_texture;
  bool operator==(const SetTarget&) const = default;
};
struct Clip {
  TextureId target = no_texture;
  ScreenRect rect;
  bool operator==(const Clip&) const = default;
};
// Each drawing names the target it went to.
struct Clear {
  TextureId target = no_texture;
  std::uint32_t colour = 0;
  bool operator==(const Clear&) const = default;
};
struct DrawQuad {
  TextureId target = no_texture;
  TextureId texture = no_texture;
  Point4 corners{};
  SourceRect source;
  CornerColours colours{};
  Blend blend = Blend::normal;
  bool operator==(const DrawQuad&) const = default;
};
struct FillQuad {
  TextureId target = no_texture;
  Point4 corners{};
  CornerColours colours{};
  Blend blend = Blend::normal;
  bool operator==(const FillQuad&) const = default;
};
struct Line {
  TextureId target = no_texture;
  Point2 from;
  Point2 to;
  std::uint32_t colour = 0;
  Blend blend = Blend::normal;
  bool operator==(const Line&) const = default;
};
struct SmoothLine {
  TextureId target = no_texture;
  Point2 from;
  Point2 to;
  std::uint32_t from_colour = 0;
  std::uint32_t to_colour = 0;
  Blend blend = Blend::normal;
  bool operator==(const SmoothLine&) const = default;
};
struct PutPixels {
  TextureId target = no_texture;
  std::vector<Pixel> pixels;
  bool operator==(const PutPixels&) const = default;
};
struct Present {
  bool operator==(const Present&) const = default;
};

using Call = std::variant<CreateTarget, LoadImage, CreateImage, UpdateImage, Remove, SetFilter,
                          SetTarget, Clip, Clear, DrawQuad, FillQuad, Line, SmoothLine, PutPixels, Present>;

}  // namespace recorded

class RecordingCanvas final : public Canvas {
 public:
  // Pictures are decoded to learn their size, so a missing or broken file
  // fails as it would on screen.
  TextureId create_target(int width, int height) override;
  TextureId load_image(const std::string& path) override;
  TextureId load_image(std::span<const unsigned char> bytes) override;
  TextureId load_image(const DecodedPicture& picture) override;
  const std::string& load_error() const override { return load_error_; }
  TextureId create_image(int width, int height) override;
  void update_image(TextureId image, std::span<const std::uint32_t> argb) override;
  void remove(TextureId texture) override;
  int width(TextureId texture) const override;
  int height(TextureId texture) const override;
  void set_filter(TextureId texture, Filter filter) override;
  void set_target(TextureId target) override;
  void clip(const ScreenRect& rect) override;
  void clear(std::uint32_t argb) override;
  // What was drawn is not followed: the whole target.
  ScreenRect drawn_bounds(TextureId target) const override;
  void draw_quad(TextureId texture, const Point4& corners, const SourceRect& source,
                 const CornerColours& colours, Blend blend) override;
  void fill_quad(const Point4& corners, const CornerColours& colours, Blend blend) override;
  void line(Point2 from, Point2 to, std::uint32_t argb, Blend blend) override;
  void smooth_line(Point2 from, Point2 to, std::uint32_t from_argb, std::uint32_t to_argb,
                   Blend blend) override;
  void put_pixels(std::span<const Pixel> pixels) override;
  void present() override;
  // Nothing is drawn, so there are no pixels: always empty.
  std::vector<std::uint32_t> read_pixels(TextureId target) override;
  bool failed() const override { return failed_; }
  std::string technology() const override { return "recording"; }

  // From now on, targets cannot be created (a failing device).
  void refuse_targets() { refuse_targets_ = true; }

  // Called at each present, after it is recorded: a test looks at what
  // the frame showed.
  std::function<void()> on_present;

  const std::vector<recorded::Call>& calls() const { return calls_; }
  // The calls of one kind, in order.
  template <class T>
  std::vector<T> calls_of() const {
    std::vector<T> found;
    for (const recorded::Call& c : calls_) {
      if (const T* t = std::get_if<T>(&c)) found.push_back(*t);
    }
    return found;
  }
  void forget_calls() { calls_.clear(); }

 private:
  struct Texture {
    int width = 0;
    int height = 0;
    bool target = false;
    bool updatable = false;
  };
  TextureId add(Texture texture);
  const Texture* find(TextureId texture) const;
  // Whether the current target is a target, not the window.
  bool target_set() const;
  // Whether drawing into the current target shows up anywhere.
  bool drawable() const;

  std::vector<recorded::Call> calls_;
  std::map<TextureId, Texture> textures_;
  TextureId next_id_ = 1;
  TextureId target_ = no_texture;
  bool refuse_targets_ = false;
  bool failed_ = false;
  std::string load_error_;  // why the last picture could not be loaded
};

}  // namespace quillo
