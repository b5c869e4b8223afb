#pragma once
// A pointer set by hand, for tests: the window's focus and the pointer's
// place are plain fields; a warp moves the place and is counted.

#include "platform/window/pointer.hpp"

namespace quillo {

class FakePointer final : public Pointer {
 public:
  bool active() override { return focused; }
  ScreenPoint position() override { return at; }
  void warp(ScreenPoint to) override {
    at = to;
    ++warps;
  }

  bool focused = true;
  ScreenPoint at;
  int warps = 0;
};

}  // namespace quillo
