#include "platform/canvas/canvas.hpp"

namespace quillo {

Point4 rect_quad(double left, double top, double width, double height) {
  const auto x = [](double v) { return static_cast<float>(v); };
  return {Point2{x(left), x(top)}, Point2{x(left + width), x(top)}, Point2{x(left + width), x(top + height)},
          Point2{x(left), x(top + height)}};
}

void fill_rect(Canvas& canvas, float left, float top, float width, float height,
               std::uint32_t argb, Blend blend) {
  canvas.fill_quad(rect_quad(left, top, width, height), same_colour(argb), blend);
}

}  // namespace quillo
