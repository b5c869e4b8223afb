#include "engine/render/render_targets.hpp"

#include <algorithm>

namespace quillo {

namespace {

constexpr int pattern_size = 512;

enum class Made { now, whenasked };

// Sets aside count targets of one size, made now or when first asked for;
// the index of the first.
int addgroup(Graphics& graphics, int count, int width, int height, Made made) {
  const int first = static_cast<int>(graphics.rendertargets.size());
  width = std::max(1, width);
  height = std::max(1, height);
  for (int i = 0; i < count; ++i)
    graphics.rendertargets.push_back(made == Made::now ? graphics.canvas->create_target(width, height) : no_texture);
  if (made == Made::whenasked) graphics.unmade.push_back({first, count, width, height});
  return first;
}

}  // namespace

void createrendertargets(ScreenVars& vars, Graphics& graphics) {
  const int w = vars.screenwidth;
  const int h = vars.screenheight;
  const auto asked = [&](int count, int width, int height) {
    return addgroup(graphics, count, width, height, Made::whenasked);
  };
  graphics.rendertargets.clear();
  graphics.unmade.clear();
  vars.fxshapetargets0.fill(-1);
  vars.fxshapetargets1.fill(-1);
  vars.scenetarget = addgroup(graphics, 2, w, h, Made::now);
  vars.interfacetarget = addgroup(graphics, 2, w, h, Made::now);
  // The loader draws the patterns with numbers of the shared random source.
  vars.noisetargets = addgroup(graphics, 8, pattern_size, pattern_size, Made::now);
  vars.colornoisetargets = addgroup(graphics, 8, pattern_size, pattern_size, Made::now);
  vars.scanlinetarget = addgroup(graphics, 1, pattern_size, pattern_size, Made::now);
  vars.pixelatetarget1 = asked(2, w / 2, h / 2);
  vars.pixelatetarget2 = asked(2, w / 4, h / 4);
  vars.pixelatetarget3 = asked(2, w / 8, h / 8);
  vars.motionblurtargets = asked(5, w, h);
  // The effect pairs one by one: heat and warp speed use two of the four.
  vars.effecttargets = asked(2, w, h);
  for (int pair = 1; pair < 4; ++pair) asked(2, w, h);
  vars.snapshottarget = asked(1, w, h);
  vars.fxshapemask = asked(2, w, h);
  for (int n = 1; n <= 3; ++n) vars.fxshapetargets0[n] = asked(2, w, h);
  for (int n = 1; n <= 3; ++n) vars.fxshapetargets1[n] = asked(2, w, h);
}

}  // namespace quillo
