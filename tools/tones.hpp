#pragma once
// Sounds made in code and written as 16-bit mono WAV through libsndfile:
//   tone HERTZ MILLISECONDS       a sine that fades out
//   melody MILLISECONDS NOTE...   one note after another, each that long;
//                                 a note is a MIDI number (60 is middle C)
//                                 or 0 for a rest

#include <string>
#include <vector>

namespace quillo {

struct SoundSource {
  std::string kind;
  int length = 0;           // milliseconds, of the tone or of each note
  std::vector<int> pitches;  // tone: hertz; melody: notes
};

struct ParsedSound {
  SoundSource spec;
  std::string error;  // empty when parsed
};
ParsedSound parsesound(const std::vector<std::string>& words);

// The samples of a sound: mono, 16 bits, `tonerate` a second.
constexpr int tonerate = 22050;
std::vector<short> soundsamples(const SoundSource& spec);

// The WAV bytes.
std::string rendersound(const SoundSource& spec);

}  // namespace quillo
