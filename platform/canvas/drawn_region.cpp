#include "platform/canvas/drawn_region.hpp"

#include <algorithm>

namespace quillo {

namespace {

// Less than two pixels apart: a pixel wider each, they would meet.
bool near(const ScreenRect& a, const ScreenRect& b) {
  return b.left - a.right < 2 && a.left - b.right < 2 && b.top - a.bottom < 2 && a.top - b.bottom < 2;
}

long area(const ScreenRect& r) { return r.empty() ? 0 : static_cast<long>(r.width()) * r.height(); }

}  // namespace

ScreenRect intersect(const ScreenRect& a, const ScreenRect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

ScreenRect unite(const ScreenRect& a, const ScreenRect& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

void DrawnRegion::add(const ScreenRect& rect) {
  if (rect.empty()) return;
  ScreenRect grown = rect;
  // A merged rectangle may reach others: take them in until none is near.
  for (auto it = rects_.begin(); it != rects_.end();) {
    if (near(*it, grown)) {
      grown = unite(grown, *it);
      rects_.erase(it);
      it = rects_.begin();
    } else {
      ++it;
    }
  }
  if (rects_.size() < most) {
    rects_.push_back(grown);
    return;
  }
  // Too many: the new one joins the one it grows least, and that joint one
  // goes in again, taking in what it now reaches.
  const auto cost = [&](const ScreenRect& r) { return area(unite(r, grown)) - area(r); };
  const auto cheapest = std::min_element(rects_.begin(), rects_.end(),
                                         [&](const ScreenRect& a, const ScreenRect& b) { return cost(a) < cost(b); });
  grown = unite(grown, *cheapest);
  rects_.erase(cheapest);
  add(grown);
}

ScreenRect DrawnRegion::bounds() const {
  ScreenRect all;
  for (const ScreenRect& r : rects_) all = unite(all, r);
  return all;
}

}  // namespace quillo
