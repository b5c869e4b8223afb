#pragma once
// The window's events as the game takes them. So far only the close
// request reaches the game; the mouse, wheel and keys reach nothing yet.

#include "engine/state/mainvars.hpp"
#include "platform/window/window_events.hpp"

namespace quillo {

class WindowInput final : public WindowEvents {
 public:
  explicit WindowInput(Mainvars& m) : m_(m) {}

  // While a video is shown (`videosurface` is not none) the mouse reaches
  // nothing: the video covers the game.
  void mousemove(ShiftState, int, int) override {}
  void mousedown(std::string_view, ShiftState, int, int) override {}
  void mouseup(std::string_view, ShiftState, int, int) override {}
  void mousewheeldown() override {}
  void mousewheelup() override {}
  // Keys reach the key handlers from either window, also while a video is
  // shown: Esc there ends it as "stopavi()" does.
  void keydown(int, ShiftState) override {}
  void keyup(int) override {}
  void keypress(unsigned char) override {}
  // The shell decides after the frame whether the close goes through.
  void closerequest() override { requestclose(m_); }

 private:
  Mainvars& m_;
};

}  // namespace quillo
