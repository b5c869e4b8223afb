#pragma once
// The window's events as the game takes them: the mouse and the wheel go
// to the mouse input, the keys and typed characters to the keyboard input,
// the close request to the shell.

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/input/keyboard_input.hpp"
#include "engine/input/mouse_input.hpp"
#include "engine/script/script_errors.hpp"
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
    if (!videoshown()) caught([&] { quillo::mousedown(m_, s_, button, x, y); });
  }
  void mouseup(std::string_view button, ShiftState, int x, int y) override {
    if (!videoshown()) caught([&] { quillo::mouseup(m_, s_, button, x, y); });
  }
  void mousewheeldown() override {
    if (!videoshown()) quillo::mousewheeldown(m_);
  }
  void mousewheelup() override {
    if (!videoshown()) quillo::mousewheelup(m_);
  }
  // Keys reach the key handlers from either window, also while a video is
  // shown: Esc there ends it as "stopavi()" does.
  void keydown(int key, ShiftState) override {
    caught([&] { quillo::keydown(m_, s_, key); });
  }
  void keyup(int key) override { quillo::keyup(m_, key); }
  void keypress(unsigned char character) override {
    caught([&] { quillo::keypress(m_, s_, character); });
  }
  // The shell decides after the frame whether the close goes through.
  void closerequest() override { requestclose(m_); }
  void windowlost() override {
    m_.windowlost = true;
    requestclose(m_);
  }

  // The error an event raised (a statement that failed, a file that could
  // not be written), to be shown once; nothing when there is none.
  std::optional<std::string> takeerror() { return std::exchange(error_, std::nullopt); }

 private:
  bool videoshown() const { return videosurface(m_) != VideoSurface::none; }

  // An error ends the event's work and is kept for the message box.
  void caught(const std::function<void()>& work) {
    if (std::optional<std::string> message = runcaught(m_, work)) error_ = std::move(message);
  }

  Mainvars& m_;
  Services& s_;
  std::optional<std::string> error_;
};

}  // namespace quillo
