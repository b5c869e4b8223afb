// Video playback cost: a 1280 x 720 video of a moving pattern, 25 frames a
// second, read, decoded and converted to ARGB by the player's thread, with
// the main thread taking each picture. The process is held to one core, so
// the decoder thread and the main thread share it. The counter
// "times_real_time" is seconds of video played per second: the target is
// at least 4.
//
// BM_ShowHdVideo is the whole way as the engine plays a video: the video
// with its sound, the sound converted and mixed (the mixer rendered
// offline a picture's time at a time), each new picture uploaded into the
// canvas image and drawn over a 1280 x 720 viewport on an offscreen OpenGL
// canvas.

#include <benchmark/benchmark.h>
#include <sched.h>

#include <map>

#include "engine/video/video_frames.hpp"
#include "platform/audio/offline_audio_device.hpp"
#include "platform/canvas/sdl_canvas.hpp"
#include "platform/video/ffmpeg_video_player.hpp"
#include "tests/support/fixed_clock.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/support/video_file.hpp"

namespace quillo {
namespace {

constexpr int kFps = 25;
constexpr int kFrames = 100;

// The video of a codec, with sound or not, made once.
std::string hd_video(const std::string& codec, int sound_rate = 0) {
  static TempFolder folder;
  static std::map<std::string, std::string> made;
  const std::string name = codec + std::to_string(sound_rate) + ".avi";
  auto [it, fresh] = made.try_emplace(name, (folder.path() / name).string());
  if (fresh) {
    VideoFileSpec spec;
    spec.codec = codec;
    spec.width = 1280;
    spec.height = 720;
    spec.fps = kFps;
    spec.frames = kFrames;
    spec.sound_rate = sound_rate;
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

void BM_ShowHdVideo(benchmark::State& state, const char* codec) {
  const std::string file = hd_video(codec, 22050);
  WindowSetup setup;
  setup.game_width = 1280;
  setup.game_height = 720;
  Window window(setup, codepage(1252));
  std::unique_ptr<Canvas> canvas = open_sdl_canvas(window, {});
  Mixer mixer;
  OfflineAudioDevice device(mixer);
  device.start();
  auto player = std::make_unique<FfmpegVideoPlayer>(&mixer);
  FfmpegVideoPlayer& playing = *player;
  VideoScreen video(std::move(player));
  Mainvars vars;
  vars.videorect = {0, 0, 1280, 720};
  FixedClock clock;
  OneCore core;
  const TextureId target = canvas->create_target(1280, 720);
  for (auto _ : state) {
    if (!playing.open(file)) {
      state.SkipWithError(playing.error().c_str());
      break;
    }
    for (int i = 0; i < kFrames; ++i) {
      playing.settle();
      if (const VideoFrame* picture = advancevideo(video, clock)) uploadvideo(video, *canvas, *picture);
      canvas->set_target(target);
      drawvideo(vars, video, *canvas);
      device.render(kMixRate / kFps);
    }
  }
  benchmark::DoNotOptimize(canvas->read_pixels(target).size());
  playing.stop();
  canvas->remove(video.image);
  state.counters["times_real_time"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kFrames / kFps, benchmark::Counter::kIsRate);
  state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK_CAPTURE(BM_ShowHdVideo, mpeg4, "mpeg4")->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillo
