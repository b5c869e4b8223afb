/*
 * Parses a one-line sound description, synthesises its samples and packs them as WAV bytes without
 * touching the disk. parsesound checks the words and fills a SoundSource, soundsamples appends one
 * faded sine per pitch, and rendersound feeds the result to libsndfile. The library writes through
 * callbacks that share one MemoryFile, a string with a current position.
 */
#include "tools/tones.hpp"

#include <sndfile.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <stdexcept>

#include "common/numbers.hpp"

namespace quillo {

namespace {

// libsndfile writing into a growing string.
struct MemoryFile {
  std::string bytes;
  sf_count_t at = 0;
};

sf_count_t filelength(void* user) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size()); }

sf_count_t seek(sf_count_t offset, int whence, void* user) {
  auto* file = static_cast<MemoryFile*>(user);
  const sf_count_t base = whence == SEEK_SET   ? 0
                          : whence == SEEK_CUR ? file->at
                                               : static_cast<sf_count_t>(file->bytes.size());
  // Clamps at the start but not at the end; a write past the end makes the string grow.
  file->at = base + offset < 0 ? 0 : base + offset;
  return file->at;
}

sf_count_t read(void* out, sf_count_t count, void* user) {
  auto* file = static_cast<MemoryFile*>(user);
  const sf_count_t size = static_cast<sf_count_t>(file->bytes.size());
  const sf_count_t n = file->at >= size ? 0 : std::min(count, size - file->at);
  std::memcpy(out, file->bytes.data() + file->at, static_cast<size_t>(n));
  file->at += n;
  return n;
}

sf_count_t write(const void* in, sf_count_t count, void* user) {
  auto* file = static_cast<MemoryFile*>(user);
  // Overwrites in place and grows the string when needed: with 100 bytes, writing 20 at position
  // 90 resizes to 110, while writing 4 at position 0 keeps the size.
  const size_t end = static_cast<size_t>(file->at + count);
  if (file->bytes.size() < end) file->bytes.resize(end);
  std::memcpy(file->bytes.data() + file->at, in, static_cast<size_t>(count));
  file->at += count;
  return count;
}

sf_count_t tell(void* user) { return static_cast<MemoryFile*>(user)->at; }

// A sine of `hertz` for `samples`, with a short attack and a fade to silence.
void note(std::vector<short>& out, double hertz, int samples) {
  // At most 220 samples, about 10 ms, and at most a tenth of the note. Below 10 samples it is 0,
  // and the division by attack is never reached.
  const int attack = std::min(samples / 10, tonerate / 100);
  for (int k = 0; k < samples; ++k) {
    const double envelope = (k < attack ? double(k) / attack : 1.0) * (1.0 - double(k) / samples);
    const double value =
        hertz > 0 ? std::sin(2 * std::numbers::pi * hertz * k / tonerate) * envelope : 0.0;
    out.push_back(static_cast<short>(value * 12000));
  }
}

// Note 69 is 440 Hz and each 12 notes double it, so 60 gives about 261.6 Hz. 0 becomes 0 Hz, which
// note turns into silence of full length.
double midihertz(int number) { return number <= 0 ? 0.0 : 440.0 * std::pow(2.0, (number - 69) / 12.0); }

}  // namespace

ParsedSound parsesound(const std::vector<std::string>& words) {
  ParsedSound out;
  if (words.empty() || (words[0] != "tone" && words[0] != "melody"))
    return {{}, "a sound is \"tone HERTZ MILLISECONDS\" or \"melody MILLISECONDS NOTE...\""};
  out.spec.kind = words[0];
  std::vector<int> numbers;
  for (size_t k = 1; k < words.size(); ++k) {
    const auto value = parse_int32(words[k]);
    if (!value || *value < 0 || *value > 20000) return {{}, "\"" + words[k] + "\" is no number 0..20000"};
    numbers.push_back(*value);
  }
  const bool tone = out.spec.kind == "tone";
  if ((tone && numbers.size() != 2) || (!tone && numbers.size() < 2))
    return {{}, "sound kind \"" + out.spec.kind + "\" has the wrong number of values"};
  // The length comes last for a tone but first for a melody: "tone 440 500" gives length 500 and
  // pitch 440, "melody 200 60 0" gives length 200 and pitches 60 and 0.
  out.spec.length = tone ? numbers[1] : numbers[0];
  out.spec.pitches = tone ? std::vector<int>{numbers[0]}
                          : std::vector<int>(numbers.begin() + 1, numbers.end());
  if (out.spec.length < 1) return {{}, "a sound needs a length of at least 1 millisecond"};
  return out;
}

std::vector<short> soundsamples(const SoundSource& spec) {
  std::vector<short> samples;
  // Multiplying first keeps short lengths exact: 1 ms gives 22 samples. The parser's limit of
  // 20000 keeps the product at 441,000,000, within a 32-bit int.
  const int length = tonerate * spec.length / 1000;
  for (int pitch : spec.pitches)
    note(samples, spec.kind == "tone" ? pitch : midihertz(pitch), std::max(length, 1));
  return samples;
}

std::string rendersound(const SoundSource& spec) {
  const std::vector<short> samples = soundsamples(spec);
  MemoryFile file;
  // The callbacks must stand in the order of libsndfile's struct: length, seek, read, write, tell.
  SF_VIRTUAL_IO io{filelength, seek, read, write, tell};
  SF_INFO info{};
  info.samplerate = tonerate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* out = sf_open_virtual(&io, SFM_WRITE, &info, &file);
  if (!out) throw std::runtime_error(sf_strerror(nullptr));
  sf_write_short(out, samples.data(), static_cast<sf_count_t>(samples.size()));
  // Closing completes the WAV header, so the bytes may be taken only afterwards.
  sf_close(out);
  return file.bytes;
}

}  // namespace quillo
