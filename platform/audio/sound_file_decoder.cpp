#include <sndfile.h>

#include <algorithm>
#include <vector>

#include "platform/audio/decoder.hpp"

namespace quillo {
namespace {

// More channels than this is no sound file a game plays.
constexpr int kMostChannels = 8;

class SoundFileDecoder : public Decoder {
 public:
  // The read-ahead room is taken here, on the thread that opens the file,
  // not in the audio callback that reads it; a short sound needs no more
  // room than it has frames.
  SoundFileDecoder(SNDFILE* file, const SF_INFO& info)
      : file_(file),
        info_(info),
        ahead_(std::clamp<size_t>(length() >= 0 ? static_cast<size_t>(length()) : kAheadFrames, 1, kAheadFrames) *
               static_cast<size_t>(info.channels)) {}
  ~SoundFileDecoder() override { sf_close(file_); }

  ChannelInfo info() const override { return {info_.samplerate, info_.channels}; }
  int64_t length() const override { return info_.frames == SF_COUNT_MAX ? -1 : info_.frames; }

  size_t read(float* out, size_t frames) override {
    const auto width = static_cast<size_t>(info_.channels);
    size_t got = 0;
    bool rewound = false;  // guards against looping a sound with no frames
    while (got < frames) {
      if (ahead_at_ == ahead_frames_ && !read_ahead()) {
        if (!loop_ || rewound || sf_seek(file_, 0, SEEK_SET) < 0) break;
        rewound = true;
        continue;
      }
      rewound = false;
      const size_t n = std::min(frames - got, ahead_frames_ - ahead_at_);
      std::copy_n(ahead_.data() + ahead_at_ * width, n * width, out + got * width);
      ahead_at_ += n;
      got += n;
    }
    return got;
  }

  bool seek(int64_t frame) override {
    if (frame < 0 || (length() >= 0 && frame > length())) return false;
    if (sf_seek(file_, frame, SEEK_SET) < 0) return false;
    ahead_at_ = ahead_frames_ = 0;
    return true;
  }

  void set_loop(bool loop) override { loop_ = loop; }

 private:
  // Decodes the next frames into ahead_; false at the end.
  bool read_ahead() {
    const size_t room = ahead_.size() / static_cast<size_t>(info_.channels);
    const sf_count_t n = sf_readf_float(file_, ahead_.data(), static_cast<sf_count_t>(room));
    ahead_at_ = 0;
    ahead_frames_ = n > 0 ? static_cast<size_t>(n) : 0;
    return ahead_frames_ > 0;
  }

  // Reads are small (a stream's or the mix's pull) and each read of the
  // file is a system call, so the decoder reads ahead in larger pieces.
  static constexpr size_t kAheadFrames = 16384;

  SNDFILE* file_;
  SF_INFO info_;
  bool loop_ = false;
  std::vector<float> ahead_;  // decoded frames not yet read from ahead_at_ on
  size_t ahead_at_ = 0, ahead_frames_ = 0;
};

}  // namespace

std::unique_ptr<Decoder> open_sound_file(const std::string& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) return nullptr;
  if (info.channels < 1 || info.channels > kMostChannels || info.samplerate < 1) {
    sf_close(file);
    return nullptr;
  }
  return std::make_unique<SoundFileDecoder>(file, info);
}

}  // namespace quillo
