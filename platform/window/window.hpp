#pragma once
// The engine's two windows over SDL: the main window, where the game is
// drawn, and the borderless video window, kept hidden until a video plays in
// full screen.

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "common/codepage.hpp"
#include "platform/window/screen_geometry.hpp"
#include "platform/window/window_events.hpp"

struct SDL_Window;

namespace quillo {

struct WindowSetup {
  std::string title;  // bytes in the code page
  int display = 0;    // index into displays(); one that does not exist means 0
  // 0: full screen on the display; n > 0: a window of n times the game
  // size, centred on the display.
  int scale = 1;
  int game_width = 640;
  int game_height = 480;
  // Called when the connection to the display is lost (the window killed
  // together with its client), after which the process ends: the program's
  // last chance to clear up. It must only touch files.
  std::function<void()> connection_lost;
};

class Window {
 public:
  // Opens the main window, shown and holding the keyboard, with the system
  // cursor hidden (the game draws its own), and the video window, hidden. Throws
  // std::runtime_error when the video system or a window cannot start, or when
  // the video system found no display and came up on a driver that shows
  // nothing without being asked for it.
  Window(const WindowSetup& setup, const Codepage& cp);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  int client_width() const;
  int client_height() const;
  // Bounds of the display the window was placed on.
  const ScreenRect& display_bounds() const { return display_; }

  // Delivers every pending event to events, then returns.
  void pump(WindowEvents& events);

  // Whether the main window has the input focus.
  bool active() const;
  // The pointer's position relative to the client area.
  ScreenPoint pointer() const;
  // Moves the pointer to a point of the client area.
  void warp_pointer(ScreenPoint to);

  // Shows the video window over a rectangle of the desktop (it takes the
  // keyboard), or hides it (the main window takes the keyboard again, with
  // or without a window manager).
  void show_video(const ScreenRect& area);
  void hide_video();
  // Draws a picture of width x height ARGB pixels (row by row from the
  // top) stretched over the whole video window. Ignored for a pixel count
  // that is not width x height.
  void draw_video(std::span<const std::uint32_t> argb, int width, int height);

  // The SDL windows, for the other platform layers.
  SDL_Window* native() const { return main_; }
  SDL_Window* native_video() const { return video_; }

 private:
  // Raises the main window and gives it the input focus.
  void take_keyboard();

  const Codepage& cp_;
  ScreenRect display_;
  SDL_Window* main_ = nullptr;
  SDL_Window* video_ = nullptr;
};

}  // namespace quillo
