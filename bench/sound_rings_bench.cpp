// The game's worst sound load: all 40 sound effects, 20 voices and 10 loops
// playing at 1.5 times their rate (timer speed 75), each through one effect,
// plus two music streams cross-fading. One block of 1024 frames is about
// 23 ms of sound; 50 times faster than real time is under 464 us a block.

#include <benchmark/benchmark.h>

#include "engine/sound/sound_loading.hpp"
#include "engine/sound/sound_presets.hpp"
#include "tests/sound/sound_fixture.hpp"

namespace quillo {
namespace {

void BM_FullRings(benchmark::State& state) {
  SoundRig rig;
  Mainvars& m = *rig.m;
  rig.list("s", "wav");
  rig.write_sfx({{"s.wav", rig.wav(sine(441, 2.0, 22050))}});
  Mixer& mixer = rig.mixer;
  int kind = 0;
  auto play = [&](AudioHandle stream, AudioHandle decoder) {
    mixer.set_loop(decoder, true);
    mixer.add_effect(stream, static_cast<EffectKind>(kind++ % 5 + 1), 0);
    mixer.play(stream, true);
  };
  for (int i = 0; i < 40; ++i) {
    const int slot = loadsound(m, rig.sound, "s", -1, 75);
    play(m.soundstreams[slot], m.sounddecoders[slot]);
  }
  for (int i = 0; i < 20; ++i) {
    const int slot = loadsound(m, rig.sound, "s", 0, 75);
    play(m.speechstreams[slot], m.speechdecoders[slot]);
  }
  for (int i = 0; i < 10; ++i) {
    const int slot = loadsound(m, rig.sound, "s", 21, 75);
    play(m.loopstreams[slot], m.loopdecoders[slot]);
  }
  const std::string music = write_wav(rig.scratch, "music.wav", sine(220, 4.0, 44100));
  for (int pair = 1; pair <= 2; ++pair) {
    m.musicstreams[pair] = mixer.open_file_stream(music);
    mixer.set_loop(m.musicstreams[pair], true);
    mixer.set_volume(m.musicstreams[pair], 0.5f);
    mixer.play(m.musicstreams[pair], true);
  }
  constexpr size_t kBlock = 1024;
  std::vector<float> out(2 * kBlock);
  for (auto _ : state) {
    mixer.mix(out.data(), kBlock);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * kBlock);
  // Seconds of sound mixed per second of CPU: the target is 50 or more.
  state.counters["realtime_x"] = benchmark::Counter(
      static_cast<double>(state.iterations() * kBlock) / kMixRate, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FullRings);

}  // namespace
}  // namespace quillo
