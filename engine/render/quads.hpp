#pragma once
// The corner quads all drawing passes to the canvas: corners top-left,
// top-right, bottom-right, bottom-left of the picture mapped onto them (a
// rectangle by its size: rect_quad of the canvas).

#include "platform/canvas/canvas.hpp"

namespace quillo {

Point4 quadrect(double left, double top, double right, double bottom);
// The rectangle with left and right exchanged: the picture shows mirrored.
Point4 quadmirror(double left, double top, double width, double height);

}  // namespace quillo
