#pragma once
// A video file read with ffmpeg, packet by packet: its pictures converted to
// ARGB and its sound to the mixer's format (stereo float at kMixRate).
// Opened on one thread, then used by one thread at a time.

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/video/video_player.hpp"

struct AVFormatContext;
struct AVIOContext;
struct AVCodecContext;
struct AVPacket;
struct AVFrame;
struct SwsContext;
struct SwrContext;

namespace quillo {

// The largest side of a video's pictures. A video is shown stretched over
// the game's screen, which is at most 4096 pixels a side; larger pictures
// would only cost memory, as each is held as ARGB, several ahead of the
// clock.
constexpr int largest_video_side = 4096;

// A video that cannot be played; the message names the file and why.
class VideoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What the decoder gives for one packet.
struct DecodedMedia {
  std::vector<VideoFrame> pictures;  // in the order shown; serial 0
  std::vector<float> sound;          // interleaved stereo frames at kMixRate
};

class MediaDecoder {
 public:
  // Opens the file and the decoder of its video and, `with_sound`, of its
  // sound when it has one that can be decoded. Reading gives up soon once
  // `abort` is set. Throws VideoError when the file is missing or unreadable,
  // has no video stream, its video has no decoder or its pictures are
  // larger than largest_video_side. A picture that turns out larger later
  // is left out.
  MediaDecoder(const std::string& path, bool with_sound, const std::atomic<bool>& abort);
  ~MediaDecoder();
  MediaDecoder(const MediaDecoder&) = delete;
  MediaDecoder& operator=(const MediaDecoder&) = delete;

  // Seconds: the container's length, else that of its longest stream; 0
  // when neither is known.
  double duration() const { return duration_; }
  bool has_sound() const { return sound_ != nullptr; }

  // Reads the next packet and appends what it decodes to `out`. False once
  // the file has ended, cannot be read further or reading was aborted; what
  // the decoders still held is appended then.
  bool decode_next(DecodedMedia& out);

 private:
  void open(const std::string& path, bool with_sound, const std::atomic<bool>& abort);
  void release();
  void decode(AVCodecContext* codec, const AVPacket* packet, DecodedMedia& out);
  void add_picture(DecodedMedia& out);
  void add_sound(DecodedMedia& out, bool flush);
  bool fit_resampler();

  AVIOContext* file_ = nullptr;
  AVFormatContext* format_ = nullptr;
  AVCodecContext* video_ = nullptr;
  AVCodecContext* sound_ = nullptr;
  int video_index_ = -1;
  int sound_index_ = -1;
  AVPacket* packet_ = nullptr;
  AVFrame* frame_ = nullptr;
  SwsContext* scaler_ = nullptr;
  int scaler_colours_ = -1;  // the colour matrix and range set on scaler_
  SwrContext* resampler_ = nullptr;
  // The sound format the resampler was made for.
  int resampler_format_ = -1;
  int resampler_rate_ = 0;
  std::string resampler_layout_;
  // Picture times: seconds = (timestamp - start) * base; a picture without
  // a timestamp follows the one before by one frame step.
  double video_base_ = 0;
  long long video_start_ = 0;
  double frame_step_ = 0;
  double next_time_ = 0;
  double duration_ = 0;
  bool ended_ = false;
};

}  // namespace quillo
