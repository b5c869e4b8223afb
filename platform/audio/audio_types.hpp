#pragma once
// The small types every user of the audio layer shares: handles, formats and
// the stream procedure that feeds an output stream.

#include <cstdint>
#include <functional>

namespace quillo {

// A channel or effect of the mixer. 0 is no handle. A handle carries a
// generation, so once its channel or effect is freed every call on it is a
// harmless no-op that returns the call's error value.
using AudioHandle = uint32_t;

// The mixer's output: 32-bit float samples, stereo, 44100 frames a second.
constexpr int kMixRate = 44100;
constexpr int kMixChannels = 2;

// Every channel carries 32-bit float samples; byte counts and positions are
// in bytes of them, frames interleaved by channel.
constexpr int kBytesPerSample = 4;

// The format of a channel as it was created or decoded.
struct ChannelInfo {
  int rate = 0;      // frames per second
  int channels = 0;  // 1 mono, 2 stereo, ...
};

// Set in a stream procedure's result when the stream ends after the bytes
// returned with it (0 bytes: it ends at once).
constexpr uint32_t kStreamEnd = 0x80000000u;

// Feeds an output stream: writes at most `length` bytes of float samples in
// the stream's format into `buffer` and returns how many it wrote, with
// kStreamEnd or'ed in to end the stream. Runs on the audio thread while the
// mixer is locked. It may read decoders (read, is_active, and set_position
// or stop on a decoder) and change attributes; calls that create or free
// channels or effects, play, or move a playable channel are refused there.
using StreamProc = std::function<uint32_t(AudioHandle stream, float* buffer, uint32_t length)>;

}  // namespace quillo
