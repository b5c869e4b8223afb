/*
 * Couples a decoder with an output stream whose procedure pulls its samples, and shares one atomic
 * count of silent bytes between that procedure and SoundSystem::tails. opensoundpair builds the
 * pair, resettail refills the count for another play, and freesoundpair takes it all down.
 */
#include "engine/sound/sound_streams.hpp"

#include "platform/audio/decoder_feed.hpp"

namespace quillo {

StreamProc soundstreamproc(Mixer& mixer, AudioHandle decoder, std::shared_ptr<std::atomic<int64_t>> tail,
                           LastRead last) {
  const bool drop = last == LastRead::drop;
  // The procedure holds the counter, so it lives as long as the stream.
  return [&mixer, decoder, tail, drop](AudioHandle, float* buffer, uint32_t length) {
    return feed_from_decoder(mixer, decoder, buffer, length, *tail, drop);
  };
}

SoundPair opensoundpair(SoundSystem& sound, const std::filesystem::path& file, LastRead last) {
  Mixer& mixer = sound.mixer;
  AudioHandle decoder = mixer.open_decoder(file.string());
  std::optional<ChannelInfo> info = mixer.info(decoder);
  if (!info) return {};
  auto tail = std::make_shared<std::atomic<int64_t>>(0);
  AudioHandle stream = mixer.create_stream(info->rate, info->channels, soundstreamproc(mixer, decoder, tail, last));
  // The caller gets only zeros back, so it could not free the decoder itself.
  if (stream == 0) {
    mixer.free(decoder);
    return {};
  }
  // The tail's byte count depends on the stream's format, so it can only be stored once the stream
  // exists; the procedure sees it through the shared counter.
  tail->store(mixer.seconds_to_bytes(stream, kSilenceTailSeconds));
  sound.tails[stream] = tail;
  return {decoder, stream, static_cast<float>(info->rate)};
}

void resettail(SoundSystem& sound, AudioHandle stream) {
  auto found = sound.tails.find(stream);
  if (found == sound.tails.end()) return;
  found->second->store(sound.mixer.seconds_to_bytes(stream, kSilenceTailSeconds));
}

void freesoundpair(SoundSystem& sound, AudioHandle stream, AudioHandle decoder) {
  // The stream goes first, so its procedure stops pulling before the decoder it reads is freed.
  sound.mixer.free(stream);
  sound.mixer.free(decoder);
  sound.tails.erase(stream);
}

void playlooped(Mixer& mixer, AudioHandle stream, AudioHandle decoder, float volume) {
  mixer.set_position(decoder, 0);
  mixer.set_volume(stream, volume);
  mixer.set_loop(decoder, true);
  mixer.play(stream, true);
}

}  // namespace quillo
