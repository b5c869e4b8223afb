#pragma once
// Sounds played through an output stream: a decoder reads the sound file and
// the stream's procedure copies its data, then a tail of silence, so the
// effects set on the stream (reverb, echo) ring out before the stream ends.
//
// The tail counters are shared by two threads without the game state: the
// procedure, which the mixer holds and runs on the audio thread, only counts
// its tail down; the main thread sets it through SoundSystem::tails.

#include <atomic>
#include <filesystem>
#include <memory>
#include <unordered_map>

#include "common/codepage.hpp"
#include "platform/archive/archive_session.hpp"
#include "platform/audio/mixer.hpp"

namespace quillo {

// What the sound routines use besides the game state. The shell owns the
// mixer (it outlives the device and every stream made here).
struct SoundSystem {
  Mixer& mixer;
  ArchiveSession& archives;
  const Codepage& cp;  // of the file names in game data and scripts
  // Main thread only: the tail counter of each output stream made here.
  std::unordered_map<AudioHandle, std::shared_ptr<std::atomic<int64_t>>> tails{};
};

// Seconds of silence a stream plays after its decoder has ended.
constexpr double kSilenceTailSeconds = 8.0;

// A decoder with the output stream that plays it; 0 = none.
struct SoundPair {
  AudioHandle decoder = 0;
  AudioHandle stream = 0;
  float freq = 0;  // the stream's rate as created
};

// How the last read of an ended decoder is played: the rings' sound-effect
// and speech slots keep its bytes (`soundstreamproc`); loop slots and walk
// sounds drop them (`soundstreamproc` of a loop slot, `walksoundproc`).
enum class LastRead { keep, drop };

// The procedure of an output stream that plays `decoder` and then `tail`
// bytes of silence: the rings' `soundstreamproc` and, with LastRead::drop,
// the walk sounds' `walksoundproc`. It belongs to its stream, so a stream
// whose slot was given to another sound is freed with its procedure and is
// never asked for data again.
StreamProc soundstreamproc(Mixer& mixer, AudioHandle decoder, std::shared_ptr<std::atomic<int64_t>> tail,
                           LastRead last);

// Opens `file` as a decoder and an output stream of its rate and channels fed
// from it, with a tail of kSilenceTailSeconds. Neither is played. Both 0
// when the file cannot be decoded or the stream cannot be made.
SoundPair opensoundpair(SoundSystem& sound, const std::filesystem::path& file, LastRead last);

// The stream's tail := kSilenceTailSeconds of its format (before it plays
// again). Does nothing for a stream not made by opensoundpair.
void resettail(SoundSystem& sound, AudioHandle stream);

// Rewinds the decoder, loops it, and plays the stream from the start at
// `volume` (0..1).
void playlooped(Mixer& mixer, AudioHandle stream, AudioHandle decoder, float volume);

// Frees the output stream (with its effects, cutting it off) and the decoder,
// and forgets the stream's tail. Streams made by opensoundpair are freed here.
void freesoundpair(SoundSystem& sound, AudioHandle stream, AudioHandle decoder);

}  // namespace quillo
