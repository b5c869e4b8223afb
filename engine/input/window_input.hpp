#pragma once
// The window's events as the game takes them: the mouse and the wheel go
// to the mouse input, the close request to the shell. The keys reach
// nothing yet.

#include "engine/input/mouse_input.hpp"
#include "engine/video/video_frames.hpp"
#include "platform/window/window_events.hpp"

namespace quillo {

class WindowInput final : public WindowEvents {
 public:
  WindowInput(Mainvars& m, Services& s) : m_(m), s_(s) {}

  // While a video is shown the mouse reaches nothing: the video covers the
  // game.
  void mousemove(ShiftState, int x, int y) override {
    m_.cursorpos = {x, y};
    if (!videoshown()) quillo::mousemove(m_, x, y);
  }
  void mousedown(std::string_view button, ShiftState, int x, int y) override {
    if (!videoshown()) quillo::mousedown(m_, s_, button, x, y);
  }
  void mouseup(std::string_view button, ShiftState, int x, int y) override {
    if (!videoshown()) quillo::mouseup(m_, s_, button, x, y);
  }
  void mousewheeldown() override {
    if (!videoshown()) quillo::mousewheeldown(m_);
  }
  void mousewheelup() override {
    if (!videoshown()) quillo::mousewheelup(m_);
  }
  // Keys reach the key handlers from either window, also while a video is
  // shown: Esc there ends it as "stopavi()" does.
  void keydown(int, ShiftState) override {}
  void keyup(int) override {}
  void keypress(unsigned char) override {}
  // The shell decides after the frame whether the close goes through.
  void closerequest() override { requestclose(m_); }

 private:
  bool videoshown() const { return videosurface(m_) != VideoSurface::none; }

  Mainvars& m_;
  Services& s_;
};

}  // namespace quillo
