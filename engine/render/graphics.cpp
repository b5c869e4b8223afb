#include "engine/render/graphics.hpp"

namespace quillo {

TextureId rendertarget(const Graphics& graphics, int index) {
  if (index < 0 || static_cast<size_t>(index) >= graphics.rendertargets.size()) return no_texture;
  return graphics.rendertargets[static_cast<size_t>(index)];
}

int drawpage(int first, int renderpage) { return first < 0 ? -1 : first + (renderpage ^ 1); }

int shownpage(int first, int renderpage) { return first < 0 ? -1 : first + renderpage; }

bool drawinto(const Graphics& graphics, int index, bool clear, std::uint32_t colour) {
  const TextureId target = rendertarget(graphics, index);
  if (target == no_texture || !graphics.canvas) return false;
  graphics.canvas->set_target(target);
  if (clear) graphics.canvas->clear(colour);
  return true;
}

}  // namespace quillo
