#pragma once
// The game's video player as the run holds it, with what is shown of it:
// the picture uploaded into a canvas image for the main window, and whether
// the video window is up.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "platform/canvas/canvas.hpp"
#include "platform/video/video_player.hpp"

namespace quillo {

struct VideoScreen {
  explicit VideoScreen(std::unique_ptr<VideoPlayer> player) : player(std::move(player)) {}

  // The ffmpeg player in the program, a fake in most tests. It is stopped
  // before the mixer that plays its sound goes.
  std::unique_ptr<VideoPlayer> player;
  // The image of the canvas that holds the picture shown over the viewport.
  TextureId image = no_texture;
  // The serial of the picture taken from the player last; 0: none since
  // the player had no picture.
  std::uint64_t shown = 0;
  // The run clock's milliseconds when the player was advanced last.
  std::optional<std::int64_t> lastms;
  // The shell has the video window shown (full screen).
  bool windowshown = false;
};

}  // namespace quillo
