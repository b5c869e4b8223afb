#pragma once
// The part of a render target that drawing has reached since it was last
// cleared: a few rectangles, each at least two pixels from every other, so
// that a picture of the target can be drawn part by part, each part a pixel
// wider than its rectangle (all that linear sampling reaches), without
// drawing any pixel twice.

#include <cstddef>
#include <span>
#include <vector>

#include "platform/window/screen_geometry.hpp"

namespace quillo {

ScreenRect intersect(const ScreenRect& a, const ScreenRect& b);
// The bounding box of both; an empty one counts for nothing.
ScreenRect unite(const ScreenRect& a, const ScreenRect& b);

class DrawnRegion {
 public:
  // The rectangles kept at most; beyond them a new one joins the one whose
  // bounding box it grows least.
  static constexpr std::size_t most = 4;

  // Adds a rectangle; rectangles less than two pixels apart become their
  // bounding box.
  void add(const ScreenRect& rect);
  void clear() { rects_.clear(); }
  bool empty() const { return rects_.empty(); }
  // The bounding box of every rectangle.
  ScreenRect bounds() const;
  std::span<const ScreenRect> rects() const { return rects_; }

 private:
  std::vector<ScreenRect> rects_;
};

}  // namespace quillo
