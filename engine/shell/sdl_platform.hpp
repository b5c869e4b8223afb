#pragma once
// The desktop as the program meets it: SDL displays, window and events, the
// OpenGL canvas, the sound card, SDL message boxes.

#include <memory>

#include "engine/shell/platform.hpp"
#include "platform/window/video_system.hpp"
#include "platform/window/window_pointer.hpp"

namespace quillo {

class SdlPlatform final : public Platform {
 public:
  explicit SdlPlatform(const Codepage& cp) : cp_(cp) {}

  std::vector<ScreenRect> displays() override;
  TouchDeviceCounts touchdevices() override;
  std::unique_ptr<Joysticks> openjoysticks(const std::filesystem::path& mappings) override;
  bool audioenabled(int device) override;
  std::unique_ptr<AudioDevice> openaudio(Mixer& mixer, int device) override;
  void openwindow(const WindowSetup& setup) override;
  void pump(WindowEvents& events) override;
  Pointer& pointer() override { return pointer_; }
  // Null (with why on stderr) before the window is open or when OpenGL
  // cannot start.
  std::unique_ptr<Canvas> opencanvas(bool vsync) override;
  // The ffmpeg player.
  std::unique_ptr<VideoPlayer> openvideo(Mixer* mixer) override;
  void showvideowindow(const ScreenRect& area) override;
  void hidevideowindow() override;
  void drawvideowindow(const VideoFrame& frame) override;
  // Also written to stderr; the box is parented to the window once it is
  // open, and left out without a desktop.
  void showmessage(std::string_view title, std::string_view text) override;

 private:
  const Codepage& cp_;
  // Open from the first display list to the window's end.
  VideoSystemHold video_;
  std::unique_ptr<Window> window_;
  WindowPointer pointer_;
};

}  // namespace quillo
