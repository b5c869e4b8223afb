// Video playback cost: a 1280 x 720 video of a moving pattern, 25 frames a
// second, read, decoded and converted to ARGB by the player's thread, with
// the main thread taking each picture. The process is held to one core, so
// the decoder thread and the main thread share it. The counter
// "times_real_time" is seconds of video played per second: the target is
// at least 4.

#include <benchmark/benchmark.h>
#include <sched.h>

#include <map>

#include "platform/video/ffmpeg_video_player.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/support/video_file.hpp"

namespace quillo {
namespace {

constexpr int kFps = 25;
constexpr int kFrames = 100;

// The video of a codec, made once.
std::string hd_video(const std::string& codec) {
  static TempFolder folder;
  static std::map<std::string, std::string> made;
  auto [it, fresh] = made.try_emplace(codec, (folder.path() / (codec + ".avi")).string());
  if (fresh) {
    VideoFileSpec spec;
    spec.codec = codec;
    spec.width = 1280;
    spec.height = 720;
    spec.fps = kFps;
    spec.frames = kFrames;
    spec.sound_rate = 0;
    spec.moving = true;
    write_video_file(it->second, spec);
  }
  return it->second;
}

// Holds this thread, and the threads it starts, to the core it runs on.
class OneCore {
 public:
  OneCore() {
    sched_getaffinity(0, sizeof before_, &before_);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    sched_setaffinity(0, sizeof one, &one);
  }
  ~OneCore() { sched_setaffinity(0, sizeof before_, &before_); }

 private:
  cpu_set_t before_;
};

void BM_PlayHdVideo(benchmark::State& state, const char* codec) {
  const std::string file = hd_video(codec);
  OneCore core;
  FfmpegVideoPlayer player(nullptr);
  for (auto _ : state) {
    if (!player.open(file)) {
      state.SkipWithError(player.error().c_str());
      break;
    }
    for (int i = 0; i < kFrames; ++i) {
      player.settle();
      player.advance(1.0 / kFps);
    }
    player.settle();
    benchmark::DoNotOptimize(player.frame().pixels.data());
  }
  state.counters["times_real_time"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kFrames / kFps, benchmark::Counter::kIsRate);
  state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK_CAPTURE(BM_PlayHdVideo, mjpeg, "mjpeg")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlayHdVideo, mpeg4, "mpeg4")->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillo
