#include <sndfile.h>

#include "platform/audio/decoder.hpp"

namespace quillo {
namespace {

// More channels than this is no sound file a game plays.
constexpr int kMostChannels = 8;

class SoundFileDecoder : public Decoder {
 public:
  SoundFileDecoder(SNDFILE* file, const SF_INFO& info) : file_(file), info_(info) {}
  ~SoundFileDecoder() override { sf_close(file_); }

  ChannelInfo info() const override { return {info_.samplerate, info_.channels}; }
  int64_t length() const override { return info_.frames == SF_COUNT_MAX ? -1 : info_.frames; }

  size_t read(float* out, size_t frames) override {
    size_t got = 0;
    bool rewound = false;  // guards against looping a sound with no frames
    while (got < frames) {
      sf_count_t n = sf_readf_float(file_, out + got * static_cast<size_t>(info_.channels),
                                    static_cast<sf_count_t>(frames - got));
      if (n > 0) {
        got += static_cast<size_t>(n);
        rewound = false;
        continue;
      }
      if (!loop_ || rewound || sf_seek(file_, 0, SEEK_SET) < 0) break;
      rewound = true;
    }
    return got;
  }

  bool seek(int64_t frame) override {
    if (frame < 0 || (length() >= 0 && frame > length())) return false;
    return sf_seek(file_, frame, SEEK_SET) >= 0;
  }

  void set_loop(bool loop) override { loop_ = loop; }

 private:
  SNDFILE* file_;
  SF_INFO info_;
  bool loop_ = false;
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
