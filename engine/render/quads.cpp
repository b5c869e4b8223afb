/*
 * Builds corner quads in doubles, narrowing to float last; quadrect takes edges, while quadmirror
 * takes a corner and size and passes the right edge as left.
 */
#include "engine/render/quads.hpp"

namespace quillo {

namespace {
Point2 point(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }
}  // namespace

Point4 quadrect(double left, double top, double right, double bottom) {
  return {point(left, top), point(right, top), point(right, bottom), point(left, bottom)};
}

Point4 quadmirror(double left, double top, double width, double height) {
  return quadrect(left + width, top, left, top + height);
}

}  // namespace quillo
