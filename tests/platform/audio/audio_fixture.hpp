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

// A cell of a MOD pattern: a sample, an Amiga period, an effect and its value.
inline std::string modcell(int sample, int period, int effect, int param) {
  return std::string{char((sample & 0xF0) | (period >> 8)), char(period & 0xFF),
                     char(((sample & 0x0F) << 4) | effect), char(param)};
}

// A four-channel MOD file whose sample 1 is a square wave of 64 bytes that
// loops whole. Order k plays pattern k: 64 rows of four cells, the first
// cells given by patterns[k], the others empty.
inline std::string modfile(const std::vector<std::vector<std::string>>& patterns) {
  std::string m(20, '\0');  // title
  for (int s = 1; s <= 31; ++s) {
    std::string header(30, '\0');
    if (s == 1) {
      header[23] = 32;  // length in words, big endian at 22
      header[25] = 64;  // volume
      header[29] = 32;  // loop length in words at 28: loops the whole sample
    }
    m += header;
  }
  m += static_cast<char>(patterns.size());  // orders
  m += char(127);                           // restart byte
  std::string orders(128, '\0');
  for (size_t k = 0; k < patterns.size(); ++k) orders[k] = static_cast<char>(k);
  m += orders + "M.K.";
  for (const std::vector<std::string>& first : patterns) {
    for (size_t cell = 0; cell < 64 * 4; ++cell) m += cell < first.size() ? first[cell] : modcell(0, 0, 0, 0);
  }
  for (int i = 0; i < 64; ++i) m += char(i < 32 ? 100 : -100);
  return m;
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
