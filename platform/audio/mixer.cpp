// The mixer's channels: creating and freeing them, reading decoders, their
// format and attributes, playing and stopping.

#include "platform/audio/mixer.hpp"

#include <cmath>

#include "platform/audio/channel.hpp"

namespace quillo {

namespace {
constexpr uint32_t kChannelTag = 0;
// The tag is the top bit of a handle, so neither table finds the other's handles. The first
// channel ever added gets 0x00010000 (generation 1, slot 0), the first effect 0x80010000.
constexpr uint32_t kEffectTag = 0x80000000u;
constexpr int kMostChannels = 8;

// A null source, from a file that could not be opened, passes through as a null channel, which
// add_channel() turns into handle 0. The format is copied out before the source is moved into the
// channel.
std::unique_ptr<Channel> channel_of(Channel::Kind kind, std::unique_ptr<Decoder> source) {
  if (!source) return nullptr;
  auto channel = std::make_unique<Channel>();
  channel->kind = kind;
  channel->info = source->info();
  channel->rate = static_cast<float>(channel->info.rate);
  channel->source = std::move(source);
  return channel;
}
}  // namespace

Mixer::Mixer() : channels_(kChannelTag), effects_(kEffectTag) {}
Mixer::~Mixer() = default;

// Refused while a stream procedure runs inside mix(): the recursive mutex lets that thread in
// again, so the lock alone would not stop it from changing the table.
AudioHandle Mixer::add_channel(std::unique_ptr<Channel> channel) {
  std::lock_guard lock(mutex_);
  if (!channel || mixing()) return 0;
  return channels_.add(std::move(channel));
}

// Files are opened before the lock is taken, so a slow disk never holds up the mix.
AudioHandle Mixer::open_decoder(const std::string& path) {
  return add_channel(channel_of(Channel::Kind::decoder, open_sound_file(path)));
}

// Differs from open_decoder() only in the kind, which makes play() accept the channel and read()
// refuse it.
AudioHandle Mixer::open_file_stream(const std::string& path) {
  return add_channel(channel_of(Channel::Kind::file, open_sound_file(path)));
}

AudioHandle Mixer::load_module(const std::string& path) {
  return add_channel(channel_of(Channel::Kind::module, open_module_file(path)));
}

// The channel gets a procedure and no source, which is why length, loop and position calls fail on
// it.
AudioHandle Mixer::create_stream(int rate, int channels, StreamProc proc) {
  if (rate < 1 || channels < 1 || channels > kMostChannels || !proc) return 0;
  auto channel = std::make_unique<Channel>();
  channel->kind = Channel::Kind::stream;
  channel->info = {rate, channels};
  channel->rate = static_cast<float>(rate);
  channel->proc = std::move(proc);
  return add_channel(std::move(channel));
}

bool Mixer::free(AudioHandle handle) {
  std::lock_guard lock(mutex_);
  if (mixing()) return false;
  auto channel = channels_.remove(handle);
  if (!channel) return false;
  // Effects live in their own table, so they must be removed here or their slots would stay taken;
  // a stale handle in the list does no harm. The channel itself is destroyed before the lock is
  // released.
  for (AudioHandle effect : channel->effects) effects_.remove(effect);
  return true;
}

Channel* Mixer::decoder(AudioHandle handle) const {
  Channel* channel = channels_.get(handle);
  return channel && channel->kind == Channel::Kind::decoder ? channel : nullptr;
}

Channel* Mixer::playable(AudioHandle handle) const {
  Channel* channel = channels_.get(handle);
  return channel && channel->kind != Channel::Kind::decoder ? channel : nullptr;
}

int64_t Mixer::read(AudioHandle handle, float* buffer, uint32_t length) {
  // A stream procedure may call this from inside mix(), where its thread already holds the lock;
  // the mutex is recursive for such calls.
  std::lock_guard lock(mutex_);
  Channel* channel = decoder(handle);
  if (!channel || channel->ended || !buffer) return -1;
  // Rounds down to whole frames: with 8-byte frames, a length of 20 reads 2 frames and returns 16.
  // A length below one frame returns 0, not -1.
  size_t frames = length / channel->frame_bytes();
  size_t got = channel->source->read(buffer, frames);
  // A looping source never comes up short, so short means the end.
  if (got < frames) channel->ended = true;
  if (got == 0 && frames > 0) return -1;
  return static_cast<int64_t>(got * channel->frame_bytes());
}

bool Mixer::is_active(AudioHandle handle) const {
  std::lock_guard lock(mutex_);
  const Channel* channel = channels_.get(handle);
  if (!channel) return false;
  return channel->kind == Channel::Kind::decoder ? !channel->ended : channel->playing;
}

std::optional<ChannelInfo> Mixer::info(AudioHandle handle) const {
  std::lock_guard lock(mutex_);
  const Channel* channel = channels_.get(handle);
  if (!channel) return std::nullopt;
  return channel->info;
}

int64_t Mixer::seconds_to_bytes(AudioHandle handle, double seconds) const {
  std::lock_guard lock(mutex_);
  const Channel* channel = channels_.get(handle);
  // The negated comparison also rejects NaN, and the upper limit keeps the conversion to int64_t
  // below in range.
  if (!channel || !(seconds >= 0) || seconds > 1e9) return -1;
  // The fraction of a frame is dropped before scaling to bytes, so the result lies on a frame
  // boundary.
  auto frames = static_cast<int64_t>(seconds * channel->info.rate);
  return frames * static_cast<int64_t>(channel->frame_bytes());
}

double Mixer::bytes_to_seconds(AudioHandle handle, int64_t bytes) const {
  std::lock_guard lock(mutex_);
  const Channel* channel = channels_.get(handle);
  if (!channel || bytes < 0) return -1;
  auto frames = bytes / static_cast<int64_t>(channel->frame_bytes());
  return static_cast<double>(frames) / channel->info.rate;
}

int64_t Mixer::length_bytes(AudioHandle handle) const {
  std::lock_guard lock(mutex_);
  const Channel* channel = channels_.get(handle);
  if (!channel || !channel->source || channel->source->length() < 0) return -1;
  return channel->source->length() * static_cast<int64_t>(channel->frame_bytes());
}

bool Mixer::set_rate(AudioHandle handle, float rate) {
  std::lock_guard lock(mutex_);
  Channel* channel = channels_.get(handle);
  if (!channel || !(rate >= 0) || std::isinf(rate)) return false;
  // Zero is replaced before the limits apply, so the channel's own rate is limited too. A rate of
  // 5 becomes 10.
  if (rate == 0) rate = static_cast<float>(channel->info.rate);
  channel->rate = rate < kLowestRate ? kLowestRate : rate > kHighestRate ? kHighestRate : rate;
  return true;
}

std::optional<float> Mixer::rate(AudioHandle handle) const {
  std::lock_guard lock(mutex_);
  const Channel* channel = channels_.get(handle);
  if (!channel) return std::nullopt;
  return channel->rate;
}

bool Mixer::set_volume(AudioHandle handle, float volume) {
  std::lock_guard lock(mutex_);
  Channel* channel = channels_.get(handle);
  // Negative values and NaN fail and keep the old volume, while 2.5 succeeds and is stored as 1.
  if (!channel || !(volume >= 0)) return false;
  channel->volume = volume > 1 ? 1 : volume;
  return true;
}

std::optional<float> Mixer::volume(AudioHandle handle) const {
  std::lock_guard lock(mutex_);
  const Channel* channel = channels_.get(handle);
  if (!channel) return std::nullopt;
  return channel->volume;
}

bool Mixer::set_loop(AudioHandle handle, bool loop) {
  std::lock_guard lock(mutex_);
  Channel* channel = channels_.get(handle);
  if (!channel || !channel->source) return false;
  channel->source->set_loop(loop);
  return true;
}

// Needs the lock held. The rewind is skipped when the channel was positioned, so a place chosen
// before play() survives; the resampler and effects are cleared either way, so no old sound leaks
// into the new start.
void Mixer::restart(Channel& channel) {
  if (channel.source && !channel.positioned) channel.source->seek(0);
  channel.resampler.reset();
  for (AudioHandle handle : channel.effects) {
    if (EffectSlot* slot = effects_.get(handle)) slot->effect->reset();
  }
  channel.ended = false;
}

bool Mixer::play(AudioHandle handle, bool restart_it) {
  std::lock_guard lock(mutex_);
  Channel* channel = playable(handle);
  if (!channel || mixing()) return false;
  // An ended channel starts afresh even without the flag, since it has nothing left to go on with.
  if (restart_it || channel->ended) restart(*channel);
  channel->playing = true;
  return true;
}

bool Mixer::stop(AudioHandle handle) {
  std::lock_guard lock(mutex_);
  Channel* channel = channels_.get(handle);
  if (!channel) return false;
  // A decoder has no playing state, so stopping marks it ended: read() then returns -1 and
  // is_active() false. Other channels keep their place for a later play().
  if (channel->kind == Channel::Kind::decoder)
    channel->ended = true;
  else
    channel->playing = false;
  return true;
}

bool Mixer::set_position(AudioHandle handle, int64_t position) {
  std::lock_guard lock(mutex_);
  Channel* channel = channels_.get(handle);
  if (!channel || !channel->source || position < 0) return false;
  // A playing channel's held data would be dropped under the mix's feet.
  if (mixing() && channel->kind != Channel::Kind::decoder) return false;
  // The byte position is rounded down to a whole frame, so 20 with 8-byte frames seeks to frame 2.
  // A failed seek returns before moved(), leaving the channel's own state as it was.
  if (!channel->source->seek(position / static_cast<int64_t>(channel->frame_bytes()))) return false;
  channel->moved();
  return true;
}

bool Mixer::set_module_order(AudioHandle handle, int order) {
  std::lock_guard lock(mutex_);
  Channel* channel = channels_.get(handle);
  if (!channel || channel->kind != Channel::Kind::module || mixing()) return false;
  // The kind is checked first, so only module sources are asked for an order; as in
  // set_position(), moved() follows only a successful seek.
  if (!channel->source->seek_order(order)) return false;
  channel->moved();
  return true;
}

}  // namespace quillo
