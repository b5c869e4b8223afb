#pragma once
// The body of the stream procedures that play a decoder through an output
// stream and then a tail of silence, so the stream's effects (reverb, echo)
// ring out before the stream ends.

#include <atomic>
#include <cstdint>

#include "platform/audio/mixer.hpp"

namespace quillo {

// Fills `buffer` (`length` bytes) from `decoder` while it is active. Once it
// has ended, the bytes of the read that found the end are kept, or dropped
// when `drop_last_read`, the rest of the buffer is silence taken from
// `tail` (bytes still to append, which the main thread sets before it plays
// the stream), and when the tail is used up the stream ends at once: the
// result is kStreamEnd alone, without that call's bytes.
uint32_t feed_from_decoder(Mixer& mixer, AudioHandle decoder, float* buffer, uint32_t length,
                           std::atomic<int64_t>& tail, bool drop_last_read);

}  // namespace quillo
