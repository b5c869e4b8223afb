/*
 * Works out picture and window rectangles by plain arithmetic, with no window system involved.
 */
#include "platform/window/screen_geometry.hpp"

#include "common/numbers.hpp"

namespace quillo {

namespace {

int rounded(double value) { return static_cast<int>(round_half_even(value)); }

int aspect_percent(int width, int height) {
  return rounded(static_cast<double>(width) / height * 100);
}

}  // namespace

ScreenRect letterbox_viewport(int display_width, int display_height, int game_width,
                              int game_height) {
  ScreenRect whole{0, 0, display_width, display_height};
  // Keeps zero sizes away from the divisions below.
  if (display_width <= 0 || display_height <= 0 || game_width <= 0 || game_height <= 0) return whole;
  int display_aspect = aspect_percent(display_width, display_height);
  int game_aspect = aspect_percent(game_width, game_height);
  if (display_aspect > game_aspect) {
    // The display is wider, so its height sets the scale: 640x480 on 1920x1080 compares 178 with
    // 133, w is 1440, and the picture spans 240 to 1680. An odd w loses one pixel, as both halves
    // round down.
    int w = rounded(static_cast<double>(display_height) / game_height * game_width);
    return {display_width / 2 - w / 2, 0, display_width / 2 + w / 2, display_height};
  }
  if (display_aspect < game_aspect) {
    int h = rounded(static_cast<double>(display_width) / game_width * game_height);
    return {0, display_height / 2 - h / 2, display_width, display_height / 2 + h / 2};
  }
  return whole;
}

ScreenRect centred_window(const ScreenRect& display, int game_width, int game_height, int scale) {
  int width = game_width * scale;
  int height = game_height * scale;
  // Right and bottom are added from left and top, so the size stays exact even when a halving
  // rounds.
  int left = display.left + display.width() / 2 - width / 2;
  int top = display.top + display.height() / 2 - height / 2;
  return {left, top, left + width, top + height};
}

}  // namespace quillo
