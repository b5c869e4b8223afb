#pragma once
// What a run takes from the machine: the displays and touch devices, the
// gamepads, the window with its events, the canvas of the render device,
// the sound output, the video player with the video window, and message
// boxes. The program runs on the desktop's (sdl_platform.hpp); tests give
// doubles.

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/audio_device.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/gamepad/joysticks.hpp"
#include "platform/video/video_player.hpp"
#include "platform/window/pointer.hpp"
#include "platform/window/screen_geometry.hpp"
#include "platform/window/touch_devices.hpp"
#include "platform/window/window.hpp"
#include "platform/window/window_events.hpp"

namespace quillo {

class Platform {
 public:
  virtual ~Platform() = default;

  // The displays, the primary one first.
  virtual std::vector<ScreenRect> displays() = 0;
  virtual TouchDeviceCounts touchdevices() = 0;
  // The gamepads, read with the player's controller mappings from
  // `mappings` when that file exists.
  virtual std::unique_ptr<Joysticks> openjoysticks(const std::filesystem::path& mappings) = 0;

  // Whether sound output device n (1-based) exists and is enabled.
  virtual bool audioenabled(int device) = 0;
  // Opens output device n, or the default one for -1, over the mixer,
  // paused; null when there is no sound (play goes on silently).
  virtual std::unique_ptr<AudioDevice> openaudio(Mixer& mixer, int device) = 0;

  // A video player whose videos' sound plays through `mixer`, which a
  // running sound output pulls; with none, videos play silent.
  virtual std::unique_ptr<VideoPlayer> openvideo(Mixer* mixer) = 0;

  // Opens the main window once start-up has sized it.
  virtual void openwindow(const WindowSetup& setup) = 0;
  // Delivers the window's pending events.
  virtual void pump(WindowEvents& events) = 0;
  // The mouse pointer over the main window.
  virtual Pointer& pointer() = 0;
  // The canvas of the render device, made on the first frame; null when it
  // cannot be made.
  virtual std::unique_ptr<Canvas> opencanvas(bool vsync) = 0;

  // The borderless video window, over `area` of the main window's client
  // pixels, above it; hidden again. Nothing before the window is open.
  virtual void showvideowindow(const ScreenRect& area) = 0;
  virtual void hidevideowindow() = 0;
  // Shows a picture stretched over the whole video window.
  virtual void drawvideowindow(const VideoFrame& frame) = 0;

  // Shows a message (title and text in the code page) and waits for OK. The
  // caller has reported it (reporterror): the box is for the player.
  virtual void showmessage(std::string_view title, std::string_view text) = 0;
};

}  // namespace quillo
