#pragma once
// Where the game picture goes on a display: the window of a whole multiple
// of the game size, and the letterboxed viewport of full screen.

namespace quillo {

// A pixel of a window or display.
struct ScreenPoint {
  int x = 0;
  int y = 0;

  bool operator==(const ScreenPoint&) const = default;
};

// A rectangle of pixels, right and bottom exclusive.
struct ScreenRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool empty() const { return right <= left || bottom <= top; }
  bool operator==(const ScreenRect&) const = default;
};

// The part of a full-screen client area of display_width x display_height
// that shows a game_width x game_height picture at the largest size that
// keeps its aspect. Aspects are compared as rounded percentages, so a display
// whose aspect differs from the game's by less than that shows the picture
// over the whole area.
ScreenRect letterbox_viewport(int display_width, int display_height, int game_width,
                              int game_height);

// The client area of a window showing the game at scale times its size,
// centred on the display (it may reach past the display's edges).
ScreenRect centred_window(const ScreenRect& display, int game_width, int game_height, int scale);

}  // namespace quillo
