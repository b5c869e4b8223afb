#pragma once
// What the decoder thread hands over and the clock that picks from it, all
// behind one lock: the decoder thread pushes pictures and sound, the audio
// thread pulls the sound (and its position is then the clock), the main
// thread moves the clock and takes the pictures it has reached.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "platform/audio/audio_types.hpp"
#include "platform/video/media_decoder.hpp"

namespace quillo {

class PlaybackQueue {
 public:
  // How far the decoder works ahead: pictures, as many and as many bytes,
  // and stereo frames of sound. While the sound drives the clock and runs
  // short, pictures are decoded on up to kMostPictures or kMostPictureBytes;
  // if that does not bring sound, the clock goes on by elapsed time
  // instead, so sound that lags far behind the pictures in the file (or
  // never comes) cannot hold them up for good. The byte bounds hold the
  // memory of large pictures: eight of 1920 x 1080 fit in the first.
  static constexpr size_t kPicturesAhead = 8;
  static constexpr size_t kPictureBytesAhead = size_t{64} << 20;
  static constexpr size_t kMostPictures = 32;
  static constexpr size_t kMostPictureBytes = size_t{128} << 20;
  static constexpr size_t kSoundAhead = 2 * kMixRate;
  static constexpr size_t kLeastSound = kMixRate / 4;

  // With `sound`, the sound pushed is pulled by pull_sound and drives the
  // clock; without, it is dropped.
  explicit PlaybackQueue(bool sound) : sound_(sound), sound_clock_(sound) {}

  // --- Decoder thread ---
  // Waits until more should be decoded; false once playback stops.
  bool wait_for_room();
  // Hands over what was decoded (the pictures are moved out); `ended`:
  // nothing follows.
  void push(DecodedMedia& media, bool ended);

  // --- Audio thread ---
  // The body of the sound stream's procedure: up to `length` bytes of the
  // sound decoded so far; the stream ends once the last has been pulled.
  uint32_t pull_sound(float* buffer, uint32_t length);

  // --- Main thread ---
  // Moves the clock by `seconds` unless the sound drives it, and moves the
  // last picture the clock has reached into `shown` (the first picture
  // comes at once). True when `shown` changed.
  bool advance(double seconds, VideoFrame& shown);
  // Waits until the decoder rests (as far ahead as it goes, or at the end
  // of the file), taking the pictures due meanwhile as advance(0) does.
  bool settle(VideoFrame& shown);
  // Ends the decoder's waits and settle's, and the sound.
  void stop();

 private:
  // The caller holds the lock.
  bool wants_more() const;
  bool holds_most() const;
  bool take_due(VideoFrame& shown);
  size_t sound_frames() const { return (sound_queue_.size() - sound_read_) / kMixChannels; }

  std::mutex mutex_;
  std::condition_variable room_;      // the decoder waits for room
  std::condition_variable progress_;  // settle waits for the decoder
  std::deque<VideoFrame> pictures_;
  size_t picture_bytes_ = 0;  // of the pixels in pictures_
  std::vector<float> sound_queue_;  // stereo frames not yet pulled start at sound_read_
  size_t sound_read_ = 0;
  double clock_ = 0;  // seconds
  const bool sound_;
  bool sound_clock_;  // the sound's position is the clock
  bool shown_any_ = false;
  bool ended_ = false;
  bool stopped_ = false;
};

}  // namespace quillo
