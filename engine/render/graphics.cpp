/*
 * Resolves target indexes to canvas textures and makes targets on demand: drawinto asks
 * rendertarget, which has makegroup create the whole group on first use.
 */
#include "engine/render/graphics.hpp"

#include <algorithm>

namespace quillo {

namespace {

// Makes the unmade group holding `index`, if one does.
void makegroup(const Graphics& graphics, int index) {
  const auto holds = [&](const TargetGroup& g) { return index >= g.first && index < g.first + g.count; };
  const auto group = std::find_if(graphics.unmade.begin(), graphics.unmade.end(), holds);
  if (group == graphics.unmade.end() || !graphics.canvas) return;
  for (int k = 0; k < group->count; ++k)
    graphics.rendertargets[static_cast<size_t>(group->first + k)] =
        graphics.canvas->create_target(group->width, group->height);
  // The group leaves the list even if a target could not be made, so a failed creation is not
  // tried again on later requests.
  graphics.unmade.erase(group);
}

}  // namespace

TextureId rendertarget(const Graphics& graphics, int index) {
  if (index < 0 || static_cast<size_t>(index) >= graphics.rendertargets.size()) return no_texture;
  // A reference, so the return sees what makegroup stored; makegroup must not resize the list.
  TextureId& target = graphics.rendertargets[static_cast<size_t>(index)];
  if (target == no_texture) makegroup(graphics, index);
  return target;
}

// With first 4 and renderpage 0, passes draw into 5 while shownpage gives 4.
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
