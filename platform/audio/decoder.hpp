#pragma once
// Sound sources read frame by frame as float samples: sound files (wav, ogg,
// flac, mp1/2/3 through libsndfile) and module music (mod, s3m, xm, it, umx,
// mo3 through libopenmpt).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/audio_types.hpp"

namespace quillo {

class Decoder {
 public:
  virtual ~Decoder() = default;
  virtual ChannelInfo info() const = 0;
  // Frames in the whole sound; -1 when unknown.
  virtual int64_t length() const = 0;
  // Reads up to `frames` interleaved frames into `out`; fewer only at the
  // end, 0 once nothing is left. A looping decoder starts over at its end.
  virtual size_t read(float* out, size_t frames) = 0;
  // Moves to `frame`; false when the source cannot go there.
  virtual bool seek(int64_t frame) = 0;
  virtual void set_loop(bool loop) = 0;
  // Moves a module to the start of `order`; false for a sound file or an
  // order it does not have.
  virtual bool seek_order(int order) { return false; }
};

// The decoder of a sound file, or nullptr when it cannot be read.
std::unique_ptr<Decoder> open_sound_file(const std::string& path);

// The decoder of a module, rendered at kMixRate in stereo; nullptr when it
// cannot be read.
std::unique_ptr<Decoder> open_module_file(const std::string& path);

}  // namespace quillo
