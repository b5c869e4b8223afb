#pragma once
// The mixer: every channel the game plays (sound-file decoders, output
// streams fed by a stream procedure, playable sound files and modules), their
// effects, and the mix of the playing ones into the output.
//
// Threads: mix() runs on the audio thread, everything else on the main
// thread; a lock inside the mixer serialises them. Stream procedures run
// inside mix() with the lock held (see StreamProc). A handle that is 0, stale
// or of the wrong kind makes every call a no-op that returns its error value
// (false, -1, 0 or nothing).

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_types.hpp"
#include "platform/audio/effect_params.hpp"
#include "platform/audio/handle_table.hpp"

namespace quillo {

struct Channel;
struct EffectSlot;

class Mixer {
 public:
  Mixer();
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // --- Channels (0 on failure) ---
  // A decoder of a sound file: read by a stream procedure, never played.
  AudioHandle open_decoder(const std::string& path);
  // A sound file that plays by itself (music).
  AudioHandle open_file_stream(const std::string& path);
  // Module music that plays by itself, at kMixRate in stereo.
  AudioHandle load_module(const std::string& path);
  // An output stream of `rate` frames a second and `channels` channels
  // (1..8) fed by `proc`.
  AudioHandle create_stream(int rate, int channels, StreamProc proc);
  // Frees a channel of any kind with its effects; a playing one is cut off.
  bool free(AudioHandle channel);

  // --- Reading a decoder ---
  // Reads up to `length` bytes into `buffer`, whole frames; the bytes read,
  // or -1 when nothing can be read (the decoder has ended or was stopped).
  // The read that reaches the end may still return bytes; the decoder is
  // inactive after it. A looping decoder starts over and never ends.
  int64_t read(AudioHandle decoder, float* buffer, uint32_t length);
  // A decoder: false once it has ended or was stopped. Other channels: true
  // while playing.
  bool is_active(AudioHandle channel) const;

  // --- Format and length ---
  std::optional<ChannelInfo> info(AudioHandle channel) const;
  // Bytes of `seconds` in the channel's own format, whole frames; -1 on error.
  int64_t seconds_to_bytes(AudioHandle channel, double seconds) const;
  double bytes_to_seconds(AudioHandle channel, int64_t bytes) const;  // -1 on error
  // The whole sound in bytes; -1 for an output stream or an unknown length.
  int64_t length_bytes(AudioHandle channel) const;

  // --- Attributes ---
  // Playback rate in frames a second; 0 restores the channel's own rate.
  // Rates are kept within kLowestRate..kHighestRate.
  bool set_rate(AudioHandle channel, float rate);
  std::optional<float> rate(AudioHandle channel) const;
  static constexpr float kLowestRate = 10.0f;
  static constexpr float kHighestRate = 10.0f * kMixRate;
  // Volume 0..1.
  bool set_volume(AudioHandle channel, float volume);
  std::optional<float> volume(AudioHandle channel) const;
  // A looping decoder, sound file or module starts over at its end (an
  // output stream has nothing to loop: false).
  bool set_loop(AudioHandle channel, bool loop);

  // --- Playing ---
  // Plays an output stream, sound file or module (decoders cannot be
  // played). With `restart`, or when it had ended, it starts afresh: held
  // data and effect tails are dropped and a sound file or module starts from
  // the beginning, or from where set_position put it since it last played.
  // Without, it goes on where it stopped.
  bool play(AudioHandle channel, bool restart);
  // Stops a channel where it is. A stopped decoder reads nothing until its
  // position is set again.
  bool stop(AudioHandle channel);
  // Moves a decoder, sound file or module to byte `position` (0 rewinds) and
  // makes a stopped or ended decoder readable again.
  bool set_position(AudioHandle channel, int64_t position);
  // Moves a module to the start of an order of its song.
  bool set_module_order(AudioHandle module, int order);

  // --- Effects ---
  // Adds an effect with its start values to a playable channel; effects of
  // higher priority run first, equal ones in the order added. 0 on failure.
  AudioHandle add_effect(AudioHandle channel, EffectKind kind, int priority);
  bool remove_effect(AudioHandle channel, AudioHandle effect);
  // The effect's record; false when the effect is stale or `params` holds
  // a record of another kind.
  bool effect_parameters(AudioHandle effect, EffectParams& params) const;
  bool set_effect_parameters(AudioHandle effect, const EffectParams& params);
  // The same for one record type, e.g. effect_parameters(fx, freeverb).
  template <class P>
  bool effect_parameters(AudioHandle effect, P& params) const {
    EffectParams any = params;
    if (!effect_parameters(effect, any)) return false;
    params = std::get<P>(any);
    return true;
  }

  // --- Output ---
  // While the output is paused every channel holds where it is and mix()
  // gives silence; resuming goes on where the channels stopped.
  void pause_output();
  void resume_output();
  bool output_paused() const;
  // Mixes `frames` stereo frames of every playing channel into `out`
  // (overwritten), limited to -1..1. Called on the audio thread.
  void mix(float* out, size_t frames);

 private:
  // The caller holds the lock. Structural changes are refused while mix()
  // runs a stream procedure on this thread.
  bool mixing() const { return mixing_; }
  AudioHandle add_channel(std::unique_ptr<Channel> channel);
  Channel* playable(AudioHandle handle) const;
  Channel* decoder(AudioHandle handle) const;
  void mix_channel(AudioHandle handle, Channel& channel, float* out, size_t frames);
  size_t pull(AudioHandle handle, Channel& channel, float* stereo, size_t frames, bool& ended);
  void restart(Channel& channel);

  mutable std::recursive_mutex mutex_;
  HandleTable<Channel> channels_;
  HandleTable<EffectSlot> effects_;
  bool mixing_ = false;
  bool output_paused_ = false;
  // Scratch of mix(), audio thread only.
  std::vector<float> source_, channel_out_;
};

}  // namespace quillo
