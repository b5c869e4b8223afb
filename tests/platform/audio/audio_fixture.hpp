#pragma once
// Builds the sounds the audio tests play (written with libsndfile into a
// TempFolder) and measures what the offline device renders.

#include <sndfile.h>

#include <atomic>
#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/decoder_feed.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/audio/offline_audio_device.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillo {

// Interleaved float frames.
struct Sound {
  int rate = 44100;
  int channels = 1;
  std::vector<float> samples;
};

inline Sound sine(double hz, double seconds, int rate = 44100, float amplitude = 0.5f) {
  Sound s{rate, 1, {}};
  auto frames = static_cast<size_t>(seconds * rate);
  for (size_t i = 0; i < frames; ++i)
    s.samples.push_back(amplitude * static_cast<float>(std::sin(6.283185307179586 * hz * i / rate)));
  return s;
}

// Frame i holds i / frames, so a rendered value tells the position it came from.
inline Sound ramp(size_t frames, int rate = 44100) {
  Sound s{rate, 1, {}};
  for (size_t i = 0; i < frames; ++i) s.samples.push_back(static_cast<float>(i) / frames);
  return s;
}

inline std::string write_wav(const TempFolder& folder, const std::string& name, const Sound& sound) {
  std::string path = (folder.path() / name).string();
  SF_INFO info{};
  info.samplerate = sound.rate;
  info.channels = sound.channels;
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  sf_writef_float(file, sound.samples.data(), static_cast<sf_count_t>(sound.samples.size() / sound.channels));
  sf_close(file);
  return path;
}

inline float left(const std::vector<float>& out, size_t frame) { return out[2 * frame]; }

// Rising zero crossings of the left side per second, over frames [from, to).
inline double frequency(const std::vector<float>& out, size_t from, size_t to) {
  int rising = 0;
  for (size_t i = from + 1; i < to; ++i)
    if (left(out, i - 1) < 0 && left(out, i) >= 0) ++rising;
  return rising * 44100.0 / static_cast<double>(to - from);
}

inline float peak(const std::vector<float>& out, size_t from, size_t to) {
  float p = 0;
  for (size_t i = 2 * from; i < 2 * to; ++i) p = std::max(p, std::fabs(out[i]));
  return p;
}

// A mixer, its offline output and a folder for sound files.
struct AudioRig {
  Mixer mixer;
  OfflineAudioDevice device{mixer};
  TempFolder folder;

  AudioRig() { device.start(); }

  // A decoder and an output stream of its format fed from it, as the
  // engine's sound slots make them; the stream's silence tail is 8 seconds.
  struct Voice {
    AudioHandle decoder = 0, stream = 0;
    std::atomic<int64_t> tail{0};
    bool drop_last_read = false;
  };
  void load(Voice& voice, const std::string& path) {
    voice.decoder = mixer.open_decoder(path);
    ChannelInfo info = mixer.info(voice.decoder).value();
    voice.stream = mixer.create_stream(info.rate, info.channels, [this, &voice](AudioHandle, float* buffer, uint32_t length) {
      return feed_from_decoder(mixer, voice.decoder, buffer, length, voice.tail, voice.drop_last_read);
    });
    voice.tail = mixer.seconds_to_bytes(voice.stream, 8.0);
  }
};

}  // namespace quillo
