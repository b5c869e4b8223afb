#pragma once
// A real canvas on an offscreen window, and pixel comparisons with a
// tolerance per channel.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/canvas/sdl_canvas.hpp"
#include "tests/support/pin_gl_libraries.hpp"

namespace quillo {

// Fails (never skips) when no OpenGL context can be made.
class CanvasTest : public testing::Test {
 protected:
  CanvasTest() : window_(setup(), codepage(1252)), canvas_(open_sdl_canvas(window_, {})) {
    pin_gl_libraries();
  }

  static WindowSetup setup() {
    WindowSetup s;
    s.game_width = 64;
    s.game_height = 40;
    return s;
  }

  // A target of the size, cleared to a colour and drawn into next.
  TextureId target(int width, int height, std::uint32_t argb) {
    TextureId t = canvas_->create_target(width, height);
    canvas_->set_target(t);
    canvas_->clear(argb);
    return t;
  }

  std::uint32_t pixel(TextureId target, int x, int y) {
    auto pixels = canvas_->read_pixels(target);
    return pixels.at(static_cast<size_t>(y) * canvas_->width(target) + x);
  }

  Window window_;
  std::unique_ptr<Canvas> canvas_;
};

inline std::string hex(std::uint32_t argb) {
  char text[12];
  std::snprintf(text, sizeof text, "%08X", argb);
  return text;
}

// Each of the four channels within the tolerance.
inline testing::AssertionResult near_colour(std::uint32_t actual, std::uint32_t expected,
                                            int tolerance = 2) {
  for (int shift = 0; shift < 32; shift += 8) {
    int a = static_cast<int>((actual >> shift) & 0xFF);
    int e = static_cast<int>((expected >> shift) & 0xFF);
    if (std::abs(a - e) > tolerance) {
      return testing::AssertionFailure() << hex(actual) << " is not near " << hex(expected);
    }
  }
  return testing::AssertionSuccess();
}

}  // namespace quillo
