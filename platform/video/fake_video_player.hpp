#pragma once
// A video player for engine tests: every file that exists opens as the same
// video, frames of one solid colour at a fixed rate, with no thread and no
// sound; its clock is what advance() passes.

#include <string>

#include "platform/video/video_player.hpp"

namespace quillo {

struct FakeVideo {
  double duration = 1.2;  // seconds
  int width = 8;
  int height = 6;
  double fps = 25;
  std::uint32_t argb = 0xFF2060A0;
};

class FakeVideoPlayer final : public VideoPlayer {
 public:
  explicit FakeVideoPlayer(FakeVideo video = {}) : video_(video) {}

  // Fails, as the real player does, for a file that does not exist.
  bool open(const std::string& path) override;
  void stop() override;
  void advance(double seconds) override;
  const VideoFrame& frame() const override { return frame_; }
  double duration() const override { return path_.empty() ? 0 : video_.duration; }
  const std::string& error() const override { return error_; }

  // The file playing; empty when none.
  const std::string& path() const { return path_; }
  // How often stop() ran, also by open() and when nothing played.
  int stops() const { return stops_; }

 private:
  // Shows frame `index` unless it is shown already.
  void show(long index);

  FakeVideo video_;
  std::string path_;
  std::string error_;
  VideoFrame frame_;
  double clock_ = 0;
  long shown_ = -1;
  std::uint64_t serial_ = 0;
  int stops_ = 0;
};

}  // namespace quillo
