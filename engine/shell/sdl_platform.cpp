/*
 * Carries out the platform's calls on SDL, OpenGL and ffmpeg around one main window. Until
 * openwindow has made it, event and video window calls do nothing and opencanvas gives null.
 */
#include "engine/shell/sdl_platform.hpp"

#include <cstdio>
#include <exception>

#include "platform/canvas/sdl_canvas.hpp"
#include "platform/gamepad/sdl_joysticks.hpp"
#include "platform/video/ffmpeg_video_player.hpp"
#include "platform/window/displays.hpp"
#include "platform/window/message_box.hpp"

namespace quillo {

std::vector<ScreenRect> SdlPlatform::displays() {
  std::vector<ScreenRect> bounds;
  // The qualifier is needed: inside the class, the bare name would find this method and not the
  // free function.
  for (const DisplayInfo& d : quillo::displays()) bounds.push_back(d.bounds);
  return bounds;
}

TouchDeviceCounts SdlPlatform::touchdevices() { return quillo::touchdevices(); }

std::unique_ptr<Joysticks> SdlPlatform::openjoysticks(const std::filesystem::path& mappings) {
  return open_sdl_joysticks(cp_, mappings);
}

bool SdlPlatform::audioenabled(int device) {
  return device >= 1 && static_cast<size_t>(device) <= audio_output_devices().size();
}

std::unique_ptr<AudioDevice> SdlPlatform::openaudio(Mixer& mixer, int device) {
  return open_audio_device(mixer, device);
}

void SdlPlatform::openwindow(const WindowSetup& setup) {
  window_ = std::make_unique<Window>(setup, cp_);
  // The pointer is handed out by reference before the window exists, so it is attached only now.
  pointer_.attach(window_.get());
}

void SdlPlatform::pump(WindowEvents& events) {
  if (window_) window_->pump(events);
}

std::unique_ptr<Canvas> SdlPlatform::opencanvas(bool vsync) {
  if (!window_) return nullptr;
  try {
    return open_sdl_canvas(*window_, {vsync});
  } catch (const std::exception& e) {
    // A failed start of the canvas becomes a null result here, so the caller sees no exception.
    std::fprintf(stderr, "quilloengine: %s\n", e.what());
    return nullptr;
  }
}

std::unique_ptr<VideoPlayer> SdlPlatform::openvideo(Mixer* mixer) {
  return std::make_unique<FfmpegVideoPlayer>(mixer);
}

// The area is relative to the main window, so the display's corner is added: on a display starting
// at left 1920, an area from 100 to 740 spans 2020 to 2660.
void SdlPlatform::showvideowindow(const ScreenRect& area) {
  if (!window_) return;
  const ScreenRect& display = window_->display_bounds();
  window_->show_video({display.left + area.left, display.top + area.top, display.left + area.right,
                       display.top + area.bottom});
}

void SdlPlatform::hidevideowindow() {
  if (window_) window_->hide_video();
}

void SdlPlatform::drawvideowindow(const VideoFrame& frame) {
  if (window_) window_->draw_video(frame.pixels, frame.width, frame.height);
}

void SdlPlatform::showmessage(std::string_view title, std::string_view text) {
  message_box(title, text, MessageIcon::error, cp_, window_.get());
}

}  // namespace quillo
