/*
 * Builds plain rectangles from the canvas's quads: a fill is one quad, and a border is up to four
 * one-pixel-thick fills.
 */
#include "platform/canvas/canvas.hpp"

namespace quillo {

Point4 rect_quad(double left, double top, double width, double height) {
  // Edges are summed in double and narrowed last, so each is rounded to float once.
  const auto x = [](double v) { return static_cast<float>(v); };
  return {Point2{x(left), x(top)}, Point2{x(left + width), x(top)}, Point2{x(left + width), x(top + height)},
          Point2{x(left), x(top + height)}};
}

void fill_rect(Canvas& canvas, float left, float top, float width, float height,
               std::uint32_t argb, Blend blend) {
  canvas.fill_quad(rect_quad(left, top, width, height), same_colour(argb), blend);
}

void frame_rect(Canvas& canvas, float left, float top, float width, float height,
                std::uint32_t argb, Blend blend) {
  if (width <= 0 || height <= 0) return;
  // Rows and columns that never overlap, so a translucent border is even.
  fill_rect(canvas, left, top, width, 1, argb, blend);
  if (height > 1) fill_rect(canvas, left, top + height - 1, width, 1, argb, blend);
  // One or two rows already cover the whole height.
  if (height <= 2) return;
  // The columns leave out the corner pixels: a 5 by 4 border draws 5 + 5 + 2 + 2 = 14 pixels.
  fill_rect(canvas, left, top + 1, 1, height - 2, argb, blend);
  if (width > 1) fill_rect(canvas, left + width - 1, top + 1, 1, height - 2, argb, blend);
}

}  // namespace quillo
