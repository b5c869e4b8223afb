#include "engine/render/render_targets.hpp"

#include <algorithm>

namespace quillo {

namespace {

constexpr int pattern_size = 512;

// Adds count targets of one size; the index of the first.
int addgroup(Graphics& graphics, int count, int width, int height) {
  const int first = static_cast<int>(graphics.rendertargets.size());
  for (int i = 0; i < count; ++i) {
    graphics.rendertargets.push_back(
        graphics.canvas->create_target(std::max(1, width), std::max(1, height)));
  }
  return first;
}

}  // namespace

void createrendertargets(ScreenVars& vars, Graphics& graphics) {
  const int w = vars.screenwidth;
  const int h = vars.screenheight;
  graphics.rendertargets.clear();
  vars.fxshapetargets0.fill(-1);
  vars.fxshapetargets1.fill(-1);
  vars.scenetarget = addgroup(graphics, 2, w, h);
  vars.interfacetarget = addgroup(graphics, 2, w, h);
  vars.noisetargets = addgroup(graphics, 8, pattern_size, pattern_size);
  vars.colornoisetargets = addgroup(graphics, 8, pattern_size, pattern_size);
  vars.scanlinetarget = addgroup(graphics, 1, pattern_size, pattern_size);
  vars.pixelatetarget1 = addgroup(graphics, 2, w / 2, h / 2);
  vars.pixelatetarget2 = addgroup(graphics, 2, w / 4, h / 4);
  vars.pixelatetarget3 = addgroup(graphics, 2, w / 8, h / 8);
  vars.motionblurtargets = addgroup(graphics, 5, w, h);
  vars.effecttargets = addgroup(graphics, 8, w, h);
  vars.snapshottarget = addgroup(graphics, 1, w, h);
  vars.fxshapemask = addgroup(graphics, 2, w, h);
  for (int n = 1; n <= 3; ++n) vars.fxshapetargets0[n] = addgroup(graphics, 2, w, h);
  for (int n = 1; n <= 3; ++n) vars.fxshapetargets1[n] = addgroup(graphics, 2, w, h);
}

}  // namespace quillo
