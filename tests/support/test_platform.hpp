#pragma once
// A platform for tests: one display, no touch devices, messages kept
// instead of shown, a sound output that only records its device, the fake
// video player with a video window that records what it shows, and the
// canvas of the test's choice (a recording canvas, a real one on an
// offscreen window of the game's size, or a real one on the window as
// start-up asks for it on the video driver's first display), and window
// events the test queues for the next pump.
// Header-only: its users link the shell.

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/shell/platform.hpp"
#include "platform/canvas/recording_canvas.hpp"
#include "platform/canvas/sdl_canvas.hpp"
#include "platform/gamepad/fake_joysticks.hpp"
#include "platform/video/fake_video_player.hpp"
#include "platform/window/displays.hpp"
#include "platform/window/fake_pointer.hpp"

namespace quillo {

// A sound output that records whether it plays.
class RecordedAudioDevice final : public AudioDevice {
 public:
  explicit RecordedAudioDevice(bool& playing) : playing_(playing) {}
  ~RecordedAudioDevice() override { playing_ = false; }
  bool start() override { return playing_ = true; }
  void pause() override { playing_ = false; }

 private:
  bool& playing_;
};

class TestPlatform : public Platform {
 public:
  enum class Canvases { recording, offscreen, screen };
  explicit TestPlatform(Canvases canvases = Canvases::recording) : canvases_(canvases) {
    if (canvases == Canvases::screen)
      if (const std::vector<DisplayInfo> found = quillo::displays(); !found.empty()) screens = {found.front().bounds};
  }

  std::vector<ScreenRect> displays() override { return screens; }
  TouchDeviceCounts touchdevices() override { return {}; }
  std::unique_ptr<Joysticks> openjoysticks(const std::filesystem::path&) override {
    opensbeforepads = opens;
    auto owned = std::make_unique<FakeJoysticks>();
    joysticks = owned.get();
    return owned;
  }
  bool audioenabled(int device) override { return enabled.contains(device); }
  std::unique_ptr<AudioDevice> openaudio(Mixer&, int device) override {
    opened = device;
    ++opens;
    return std::make_unique<RecordedAudioDevice>(playing);
  }
  void openwindow(const WindowSetup& setup) override {
    window = setup;
    if (canvases_ == Canvases::offscreen) {
      WindowSetup small = setup;
      small.scale = 1;
      sdlwindow = std::make_unique<Window>(small, codepage(1252));
    } else if (canvases_ == Canvases::screen) {
      sdlwindow = std::make_unique<Window>(setup, codepage(1252));
    }
  }
  // The events the test queued come first, in their order, then the
  // offscreen window's own.
  void pump(WindowEvents& events) override {
    for (const std::function<void(WindowEvents&)>& event : std::exchange(queued, {})) event(events);
    if (sdlwindow) sdlwindow->pump(events);
  }
  Pointer& pointer() override { return fakepointer; }
  std::unique_ptr<Canvas> opencanvas(bool) override {
    if (canvases_ != Canvases::recording) return sdlwindow ? open_sdl_canvas(*sdlwindow, {}) : nullptr;
    if (nocanvas) return nullptr;
    auto owned = std::make_unique<RecordingCanvas>();
    canvas = owned.get();
    if (refusetargets) owned->refuse_targets();
    owned->on_present = on_present;
    return owned;
  }
  std::unique_ptr<VideoPlayer> openvideo(Mixer* mixer) override {
    videomixer = mixer;
    return std::make_unique<FakeVideoPlayer>(video);
  }
  void showvideowindow(const ScreenRect& area) override { videowindow = area; }
  void hidevideowindow() override { videowindow.reset(); }
  void drawvideowindow(const VideoFrame& frame) override { videopictures.push_back(frame.serial); }
  void showmessage(std::string_view, std::string_view text) override { messages.emplace_back(text); }

  std::vector<ScreenRect> screens = {ScreenRect{0, 0, 1920, 1080}};
  std::set<int> enabled;            // sound devices that exist
  int opened = 0;                   // the sound device last opened
  int opens = 0;
  int opensbeforepads = -1;         // sound devices opened before the pads were
  bool playing = false;             // the sound output plays
  std::vector<std::string> messages;  // shown to the player
  FakeJoysticks* joysticks = nullptr;  // the run's pads, once opened
  WindowSetup window;               // as start-up asked for it
  std::unique_ptr<Window> sdlwindow;
  FakePointer fakepointer;
  RecordingCanvas* canvas = nullptr;  // the recording canvas made last
  bool nocanvas = false;              // the render device cannot start
  bool refusetargets = false;
  std::function<void()> on_present;  // given to the recording canvas
  std::vector<std::function<void(WindowEvents&)>> queued;  // window events for the next pump
  FakeVideo video;                   // what the fake players show
  Mixer* videomixer = nullptr;       // given to the player made last
  std::optional<ScreenRect> videowindow;       // where the video window shows
  std::vector<std::uint64_t> videopictures;  // serials drawn into it

 private:
  Canvases canvases_;
};

}  // namespace quillo
