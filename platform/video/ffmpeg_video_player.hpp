#pragma once
// The video player over ffmpeg: any container and codec it decodes (AVI,
// WMV/ASF, MPEG, MP4 ...). A thread of the player's own reads and decodes
// ahead of the clock; the sound plays as an output stream of the mixer.

#include <memory>
#include <string>

#include "platform/audio/mixer.hpp"
#include "platform/video/video_player.hpp"

namespace quillo {

class FfmpegVideoPlayer final : public VideoPlayer {
 public:
  // With a mixer, a video's sound plays through it and the sound's position
  // is the video's clock; the mixer must be pulled by a running output
  // device and outlive the player. Without one, videos play silent on the
  // clock advance() moves.
  explicit FfmpegVideoPlayer(Mixer* mixer);
  ~FfmpegVideoPlayer() override;
  FfmpegVideoPlayer(const FfmpegVideoPlayer&) = delete;
  FfmpegVideoPlayer& operator=(const FfmpegVideoPlayer&) = delete;

  bool open(const std::string& path) override;
  void stop() override;
  void advance(double seconds) override;
  const VideoFrame& frame() const override { return frame_; }
  double duration() const override;
  const std::string& error() const override { return error_; }

  // Waits until the decoder has decoded as far ahead as it goes (or to the
  // end of the file), then takes the picture due as advance(0) does. For
  // tests and benchmarks, which need the pictures in step with the clock;
  // the engine never waits.
  void settle();

 private:
  struct Playback;  // an open video: its decoder, its thread and their queue

  Mixer* mixer_;
  std::unique_ptr<Playback> playback_;
  VideoFrame frame_;
  std::uint64_t serial_ = 0;
  std::string error_;
};

}  // namespace quillo
