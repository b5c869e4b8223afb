#pragma once
// SDL's video system as the engine starts it: held open across start-up, and
// refused when it came up on a driver that shows nothing nobody asked for.

#include <string>
#include <string_view>

namespace quillo {

// Holds the video system open while it lives, so that everything started
// meanwhile (the display and touch device lists, the window) shares one
// start of it and one set of connections to the window system. Each full
// shut-down drops them all, and an X server left without a client resets: a
// connection made while it does is refused, and SDL then falls back to a
// driver that draws where no one sees it.
class VideoSystemHold {
 public:
  VideoSystemHold();
  ~VideoSystemHold();
  VideoSystemHold(const VideoSystemHold &) = delete;
  VideoSystemHold &operator=(const VideoSystemHold &) = delete;

 private:
  bool held_ = false;
};

// Whether `driver` shows its windows to nobody ("offscreen", "dummy") while
// `requested` (the SDL_VIDEODRIVER setting: empty, one name or a comma list)
// does not name it: the fallback SDL takes when no window system answers.
bool unseen_video_driver(std::string_view driver, std::string_view requested);

// Why no window can be shown when the video system started on such a
// driver, naming the display that could not be opened (`display`: the
// DISPLAY setting, null when unset).
std::string no_display_message(const char* display);

}  // namespace quillo
