/*
 * Decodes tracker modules with libopenmpt, which renders stereo directly at the mix rate, so
 * frames and seconds convert through kMixRate alone. The whole module is parsed when the decoder
 * is constructed, and open_module_file turns a failure there into null.
 */
#include <cmath>
#include <fstream>
#include <libopenmpt/libopenmpt.hpp>
#include <sstream>

#include "platform/audio/decoder.hpp"

namespace quillo {
namespace {

class ModuleDecoder : public Decoder {
 public:
  explicit ModuleDecoder(std::istream& in) : module_(in, log_) { module_.set_repeat_count(0); }

  ChannelInfo info() const override { return {kMixRate, 2}; }
  int64_t length() const override {
    return static_cast<int64_t>(std::llround(module_.get_duration_seconds() * kMixRate));
  }

  size_t read(float* out, size_t frames) override {
    size_t got = 0;
    // The library may deliver fewer frames than asked before the end, so only a count of 0 stops
    // the loop. Mixer::pull takes a short read as the end of the sound.
    while (got < frames) {
      size_t n = module_.read_interleaved_stereo(kMixRate, frames - got, out + 2 * got);
      if (n == 0) break;
      got += n;
    }
    return got;
  }

  bool seek(int64_t frame) override {
    if (frame < 0) return false;
    module_.set_position_seconds(static_cast<double>(frame) / kMixRate);
    return true;
  }

  // The module's own loop rules (its restart order) decide where it starts over.
  void set_loop(bool loop) override { module_.set_repeat_count(loop ? -1 : 0); }

  bool seek_order(int order) override {
    if (order < 0 || order >= module_.get_num_orders()) return false;
    module_.set_position_order_row(order, 0);
    return true;
  }

 private:
  std::ostringstream log_;  // the library's load warnings; nobody reads them
  // Must stay declared after log_, which its constructor receives.
  openmpt::module module_;
};

}  // namespace

std::unique_ptr<Decoder> open_module_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  // The module constructor reports unreadable data by throwing.
  try {
    return std::make_unique<ModuleDecoder>(in);
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace quillo
