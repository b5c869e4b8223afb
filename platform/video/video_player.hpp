#pragma once
// The video player: plays one video file at a time with its sound, and
// hands the engine the picture its clock has reached. The real player
// decodes with ffmpeg on a thread of its own (ffmpeg_video_player.hpp); the
// fake one (fake_video_player.hpp) shows a solid colour for engine tests.

#include <cstdint>
#include <string>
#include <vector>

namespace quillo {

// One picture of a video at the video's own size; the engine stretches it
// to where it shows it.
struct VideoFrame {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // ARGB, alpha in the top byte, row by row from the top
  double time = 0;                    // seconds from the start of the video
  // 0 while there is no picture; every new picture of the player, of any
  // video, has a greater number, so the engine uploads only a new one.
  std::uint64_t serial = 0;
};

class VideoPlayer {
 public:
  virtual ~VideoPlayer() = default;

  // Stops what plays, then opens the file and starts playing it from its
  // beginning. False when it cannot be played (error() says why); nothing
  // plays then.
  virtual bool open(const std::string& path) = 0;
  // Ends playback and frees what it holds; the picture goes too. Harmless
  // when nothing plays.
  virtual void stop() = 0;
  // Called once a frame with the seconds elapsed since the last call: moves
  // the clock of a video whose sound does not drive it, then takes the
  // picture the clock has reached. After the last picture the player holds
  // it until stop() or the next open().
  virtual void advance(double seconds) = 0;
  // The picture to show; serial 0 when there is none. Valid until the next
  // call of the player.
  virtual const VideoFrame& frame() const = 0;
  // The length of the open video in seconds: the container's, else that of
  // its streams; 0 when nothing is open or the length is unknown.
  virtual double duration() const = 0;
  // Why the last open() failed; empty after one that worked.
  virtual const std::string& error() const = 0;
};

}  // namespace quillo
