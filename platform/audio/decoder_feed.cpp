/*
 * Passes a decoder's samples through while it is active, then pays out silence from the shared
 * tail count.
 */
#include "platform/audio/decoder_feed.hpp"

#include <algorithm>
#include <cstring>

namespace quillo {

uint32_t feed_from_decoder(Mixer& mixer, AudioHandle decoder, float* buffer, uint32_t length,
                           std::atomic<int64_t>& tail, bool drop_last_read) {
  int64_t got = mixer.read(decoder, buffer, length);
  if (mixer.is_active(decoder)) return static_cast<uint32_t>(std::max<int64_t>(got, 0));
  if (got < 0 || drop_last_read) got = 0;
  // With length 4096 and got 1000, a tail of 5000 gives 3096 bytes of silence and leaves 1904; a
  // tail of 2000 is used up now.
  int64_t fill = std::max<int64_t>(0, std::min<int64_t>(length - got, tail.load()));
  std::memset(reinterpret_cast<char*>(buffer) + got, 0, static_cast<size_t>(fill));
  if (tail.fetch_sub(fill) - fill <= 0) return kStreamEnd;
  return static_cast<uint32_t>(got + fill);
}

}  // namespace quillo
