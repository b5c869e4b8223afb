#pragma once
// The least a frame can cost on a machine's OpenGL: one game-size picture
// drawn over the letterboxed viewport of a window and presented, through a
// canvas with the engine's own renderer settings. The frame benchmark
// times the engine against it; quillo_bare_present shows it in a window of
// its own, so that a running engine's processor time and memory can be set
// beside it.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/canvas/sdl_canvas.hpp"
#include "platform/window/window.hpp"

namespace quillo {

class BarePresent {
 public:
  // The window must outlive it; its viewport is that of a game of
  // game_width x game_height in the window's whole client area.
  BarePresent(Window& window, int game_width, int game_height)
      : canvas_(open_sdl_canvas(window, {})),
        viewport_(letterbox_viewport(window.client_width(), window.client_height(), game_width, game_height)) {
    picture_ = canvas_->create_image(game_width, game_height);
    std::vector<std::uint32_t> pixels(static_cast<size_t>(game_width) * game_height);
    for (size_t i = 0; i < pixels.size(); ++i)
      pixels[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8 & 0xFFFFFF);
    canvas_->update_image(picture_, pixels);
    source_ = {0, 0, static_cast<float>(game_width), static_cast<float>(game_height)};
  }

  void frame() {
    canvas_->set_target(no_texture);
    canvas_->clear(0xFF000000);
    const ScreenRect& v = viewport_;
    canvas_->draw_quad(picture_, rect_quad(v.left, v.top, v.width(), v.height()), source_,
                       same_colour(0xFFFFFFFF), Blend::normal);
    canvas_->present();
  }

 private:
  std::unique_ptr<Canvas> canvas_;
  ScreenRect viewport_;
  TextureId picture_ = no_texture;
  SourceRect source_;
};

}  // namespace quillo
