#pragma once
// The pointer over the program's main window. Until a window is attached
// there is no active window and nothing moves.

#include "platform/window/pointer.hpp"
#include "platform/window/window.hpp"

namespace quillo {

class WindowPointer final : public Pointer {
 public:
  void attach(Window* window) { window_ = window; }

  bool active() override { return window_ && window_->active(); }
  ScreenPoint position() override { return window_ ? window_->pointer() : ScreenPoint{}; }
  void warp(ScreenPoint to) override {
    if (window_) window_->warp_pointer(to);
  }

 private:
  Window* window_ = nullptr;
};

}  // namespace quillo
