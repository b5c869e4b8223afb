#include "platform/video/ffmpeg_video_player.hpp"

#include <atomic>
#include <exception>
#include <thread>

#include "platform/video/media_decoder.hpp"
#include "platform/video/playback_queue.hpp"

namespace quillo {
namespace {

// The decoder thread: decodes while the queue has room, until the end of
// the file or the stop.
void decode_all(MediaDecoder& decoder, PlaybackQueue& queue) {
  DecodedMedia media;
  bool more = true;
  while (more && queue.wait_for_room()) {
    media.pictures.clear();
    media.sound.clear();
    try {
      more = decoder.decode_next(media);
      queue.push(media, !more);
    } catch (const std::exception&) {
      // Out of memory for a picture or the queue: the video ends there.
      DecodedMedia nothing;
      queue.push(nothing, true);
      more = false;
    }
  }
}

}  // namespace

// Members are made in order and torn down in reverse; the destructor ends
// the sound stream and the thread first, so neither outlives the queue.
struct FfmpegVideoPlayer::Playback {
  Playback(const std::string& path, Mixer* mixer)
      : mixer(mixer),
        decoder(path, mixer != nullptr, abort),
        stream(decoder.has_sound()
                   ? mixer->create_stream(kMixRate, kMixChannels,
                                          [this](AudioHandle, float* buffer, uint32_t length) {
                                            return queue.pull_sound(buffer, length);
                                          })
                   : 0),
        queue(stream != 0) {
    try {
      thread = std::thread(decode_all, std::ref(decoder), std::ref(queue));
    } catch (...) {
      mixer->free(stream);
      throw;
    }
    if (stream != 0) mixer->play(stream, true);
  }

  ~Playback() {
    queue.stop();
    abort = true;
    if (stream != 0) mixer->free(stream);
    thread.join();
  }

  Mixer* mixer;
  std::atomic<bool> abort{false};
  MediaDecoder decoder;
  AudioHandle stream;
  PlaybackQueue queue;
  std::thread thread;
};

FfmpegVideoPlayer::FfmpegVideoPlayer(Mixer* mixer) : mixer_(mixer) {}

FfmpegVideoPlayer::~FfmpegVideoPlayer() { stop(); }

bool FfmpegVideoPlayer::open(const std::string& path) {
  stop();
  error_.clear();
  try {
    playback_ = std::make_unique<Playback>(path, mixer_);
  } catch (const std::exception& e) {
    error_ = e.what();
    return false;
  }
  return true;
}

void FfmpegVideoPlayer::stop() {
  playback_.reset();
  frame_ = {};
}

void FfmpegVideoPlayer::advance(double seconds) {
  if (playback_ && playback_->queue.advance(seconds, frame_)) frame_.serial = ++serial_;
}

void FfmpegVideoPlayer::settle() {
  if (playback_ && playback_->queue.settle(frame_)) frame_.serial = ++serial_;
}

double FfmpegVideoPlayer::duration() const { return playback_ ? playback_->decoder.duration() : 0; }

}  // namespace quillo
