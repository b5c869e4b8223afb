#include "engine/render/graphics.hpp"

namespace quillo {

TextureId rendertarget(const Graphics& graphics, int index) {
  if (index < 0 || static_cast<size_t>(index) >= graphics.rendertargets.size()) return no_texture;
  return graphics.rendertargets[static_cast<size_t>(index)];
}

int drawpage(int first, int renderpage) { return first < 0 ? -1 : first + (renderpage ^ 1); }

int shownpage(int first, int renderpage) { return first < 0 ? -1 : first + renderpage; }

}  // namespace quillo
