#pragma once
// The canvas of a window, drawn with OpenGL through SDL_Renderer.

#include <memory>

#include "platform/canvas/canvas.hpp"
#include "platform/window/window.hpp"

namespace quillo {

struct CanvasSetup {
  bool vsync = false;  // present waits for the vertical retrace
};

// Opens the canvas of the window's client area; the window must outlive it.
// Only an OpenGL renderer (desktop GL, else GLES 2) will do: the software
// renderer has no custom blends. Throws std::runtime_error when none starts.
std::unique_ptr<Canvas> open_sdl_canvas(Window& window, const CanvasSetup& setup);

}  // namespace quillo
