#include "platform/canvas/canvas.hpp"

namespace quillo {

Point4 rect_quad(float left, float top, float width, float height) {
  return {Point2{left, top}, Point2{left + width, top}, Point2{left + width, top + height},
          Point2{left, top + height}};
}

void fill_rect(Canvas& canvas, float left, float top, float width, float height,
               std::uint32_t argb, Blend blend) {
  canvas.fill_quad(rect_quad(left, top, width, height), same_colour(argb), blend);
}

}  // namespace quillo
