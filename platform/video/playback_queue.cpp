/*
 * Passes decoded pictures and sound between threads under one mutex. push() fills the queues;
 * pull_sound() and take_due() empty them and wake the decoder when wants_more() holds. The clock
 * moves in pull_sound() while sound_clock_ is set and in advance() otherwise; once cleared, that
 * flag stays cleared.
 */
#include "platform/video/playback_queue.hpp"

#include <algorithm>

namespace quillo {

namespace {

size_t bytesof(const VideoFrame& picture) { return picture.pixels.size() * sizeof(picture.pixels[0]); }

}  // namespace

bool PlaybackQueue::wants_more() const {
  if (ended_ || stopped_) return false;
  const size_t sound = sound_frames();
  if (sound >= kSoundAhead) return false;
  if (pictures_.size() < kPicturesAhead && picture_bytes_ < kPictureBytesAhead) return true;
  // With a picture limit reached, decoding goes on only to find sound: a clock driven by sound
  // that has run dry stands still, so no picture would come due and make room.
  return sound_clock_ && sound < kLeastSound && !holds_most();
}

bool PlaybackQueue::holds_most() const {
  return pictures_.size() >= kMostPictures || picture_bytes_ >= kMostPictureBytes;
}

bool PlaybackQueue::wait_for_room() {
  std::unique_lock lock(mutex_);
  room_.wait(lock, [this] { return stopped_ || wants_more(); });
  return !stopped_;
}

void PlaybackQueue::push(DecodedMedia& media, bool ended) {
  std::lock_guard lock(mutex_);
  for (VideoFrame& picture : media.pictures) {
    picture_bytes_ += bytesof(picture);
    pictures_.push_back(std::move(picture));
  }
  if (sound_) {
    // What was pulled goes once it is half the queue, so the queue never
    // holds much more than kSoundAhead.
    if (sound_read_ > 0 && sound_read_ >= sound_queue_.size() / 2) {
      sound_queue_.erase(sound_queue_.begin(),
                         sound_queue_.begin() + static_cast<std::ptrdiff_t>(sound_read_));
      sound_read_ = 0;
    }
    sound_queue_.insert(sound_queue_.end(), media.sound.begin(), media.sound.end());
  }
  ended_ = ended_ || ended;
  // The decoder rests from here with sound still short, so the clock must stop depending on it.
  if (sound_clock_ && holds_most() && sound_frames() < kLeastSound) sound_clock_ = false;
  progress_.notify_all();
}

uint32_t PlaybackQueue::pull_sound(float* buffer, uint32_t length) {
  std::lock_guard lock(mutex_);
  if (stopped_) return kStreamEnd;
  constexpr size_t frame_bytes = kMixChannels * kBytesPerSample;
  const size_t frames = std::min<size_t>(length / frame_bytes, sound_frames());
  // Running dry before the end returns 0, not kStreamEnd. After the end the clock passes to
  // advance(), so pictures that outlast the sound still come due.
  if (frames == 0 && ended_) {
    sound_clock_ = false;
    return kStreamEnd;
  }
  std::copy_n(sound_queue_.data() + sound_read_, frames * kMixChannels, buffer);
  sound_read_ += frames * kMixChannels;
  if (sound_clock_) clock_ += static_cast<double>(frames) / kMixRate;
  if (wants_more()) room_.notify_one();
  return static_cast<uint32_t>(frames * frame_bytes);
}

bool PlaybackQueue::take_due(VideoFrame& shown) {
  // Times and clock are sums of fractions: a picture a hair ahead is due.
  constexpr double hair = 1e-6;
  bool taken = false;
  // When several pictures are due, each replaces the one before and only the latest is shown.
  while (!pictures_.empty() && (!shown_any_ || pictures_.front().time <= clock_ + hair)) {
    picture_bytes_ -= bytesof(pictures_.front());
    shown = std::move(pictures_.front());
    pictures_.pop_front();
    shown_any_ = taken = true;
  }
  if (taken && wants_more()) room_.notify_one();
  return taken;
}

bool PlaybackQueue::advance(double seconds, VideoFrame& shown) {
  std::lock_guard lock(mutex_);
  if (!sound_clock_ && seconds > 0) clock_ += seconds;
  return take_due(shown);
}

bool PlaybackQueue::settle(VideoFrame& shown) {
  std::unique_lock lock(mutex_);
  bool changed = false;
  for (;;) {
    changed = take_due(shown) || changed;
    if (!wants_more()) return changed;
    // take_due() runs before each test because taking pictures can itself make room, and then the
    // decoder has more to do.
    progress_.wait(lock);
  }
}

void PlaybackQueue::stop() {
  std::lock_guard lock(mutex_);
  stopped_ = true;
  room_.notify_all();
  progress_.notify_all();
}

}  // namespace quillo
