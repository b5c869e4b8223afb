// Mixing cost: N sound slots playing at once (a decoder feeding an output
// stream with a silence tail, at 1.5 times its rate, through one effect),
// mixed in device-sized blocks. One block is 1024 frames, about 23 ms of
// sound: the mix must take far less than that.

#include <benchmark/benchmark.h>

#include <deque>

#include "tests/platform/audio/audio_fixture.hpp"

namespace quillo {
namespace {

void BM_MixSlots(benchmark::State& state) {
  AudioRig rig;
  std::string path = write_wav(rig.folder, "s.wav", sine(441, 2.0, 22050));
  std::deque<AudioRig::Voice> voices(static_cast<size_t>(state.range(0)));
  int kind = 0;
  for (auto& voice : voices) {
    rig.load(voice, path);
    rig.mixer.set_loop(voice.decoder, true);
    rig.mixer.set_rate(voice.stream, 33075);
    rig.mixer.add_effect(voice.stream, static_cast<EffectKind>(kind++ % 5 + 1), 0);
    rig.mixer.play(voice.stream, true);
  }
  std::vector<float> out(2 * 1024);
  for (auto _ : state) {
    rig.mixer.mix(out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_MixSlots)->Arg(1)->Arg(10)->Arg(40)->Arg(70);

}  // namespace
}  // namespace quillo
