/*
 * Copies screen-sized targets into the current one through drawscreencopy. copyrender reads the
 * shown page and copyrender2 the page being drawn, so the two must not be swapped.
 */
#include "engine/render/copy_passes.hpp"

#include "engine/render/quads.hpp"

namespace quillo {

namespace {
constexpr std::uint32_t opaque_black = 0xFF000000;
constexpr std::uint32_t opaque_white = 0xFFFFFFFF;
constexpr float copymargin = 10;
}  // namespace

void drawscreencopy(const ScreenVars& vars, const Graphics& graphics, TextureId picture, double left,
                    double top, std::uint32_t argb, Blend blend) {
  const float w = static_cast<float>(vars.screenwidth);
  const float h = static_cast<float>(vars.screenheight);
  graphics.canvas->draw_quad(picture, rect_quad(left, top, w, h), {0, 0, w, h}, same_colour(argb), blend);
}

void copyrender(const ScreenVars& vars, const Graphics& graphics) {
  drawscreencopy(vars, graphics, rendertarget(graphics, shownpage(vars.scenetarget, vars.renderpage)), 0, 0,
                 opaque_white);
}

void copyrender2(const ScreenVars& vars, const Graphics& graphics) {
  drawscreencopy(vars, graphics, rendertarget(graphics, drawpage(vars.scenetarget, vars.renderpage)), 0, 0,
                 opaque_white);
}

void copyrenderblack(const ScreenVars& vars, const Graphics& graphics) {
  // This test has to come first, since both the fill and copyrender use the canvas unchecked.
  if (!graphics.canvas) return;
  // On a 640 x 480 screen the black covers 660 x 500 from (-10, -10). It lies under the scene, so
  // it shows wherever the scene is transparent.
  fill_rect(*graphics.canvas, -copymargin, -copymargin, vars.screenwidth + 2 * copymargin,
            vars.screenheight + 2 * copymargin, opaque_black, Blend::normal);
  copyrender(vars, graphics);
}

void takesnapshot(const ScreenVars& vars, const Graphics& graphics) {
  // The copy is made only once the snapshot target has been selected.
  if (drawinto(graphics, vars.snapshottarget, false)) copyrenderblack(vars, graphics);
}

}  // namespace quillo
