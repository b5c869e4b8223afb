/*
 * Fills in the random shapes of two screen effects, in place and from the caller's random source.
 * Both functions write into tables of the effect records, so they keep their loops within the
 * bounds of those tables.
 */
#include "engine/state/effect_shapes.hpp"

#include <algorithm>

namespace quillo {

namespace {

constexpr int maxsegments = 20;

}  // namespace

void lightningpoints(Rlightning& bolt, Random& random) {
  const int segments = std::min(bolt.segments, maxsegments);
  const int jag = std::max(bolt.jag, 0);
  for (int k = 1; k <= segments; ++k) {
    const double step = 1.0 / (segments + 1);
    // With 4 segments a step is 0.2, so point 1 lands between 0.1 and just under 0.3 of the way.
    const double along = k * step + (random.below(100) - 50) / 100.0 * step;
    const double jagx = random.below(jag) - jag / 2.0;
    const double jagy = random.below(jag) - jag / 2.0;
    bolt.points[k] = {static_cast<float>(bolt.x1 + (bolt.x2 - bolt.x1) * along + jagx),
                      static_cast<float>(bolt.y1 + (bolt.y2 - bolt.y1) * along + jagy)};
  }
}

void startheat(Reffects& fx, int screenheight, Random& random) {
  Table<uint8_t>& rows = fx.heatrows;
  if (fx.heatfade) {
    rows.reset();
  } else {
    int previous = 0;
    for (int row = rows.lo(); row <= rows.hi();) {
      int layer = random.below(3);
      // As `previous` starts at 0, the first run is layer 0 or 1.
      if ((previous == 0 && layer == 2) || (previous == 2 && layer == 0)) layer = 1;
      for (int n = random.below(10) + 1; n > 0 && row <= rows.hi(); --n)
        rows[row++] = static_cast<uint8_t>(layer);
      previous = layer;
    }
  }
  const uint8_t* last = rows.get(screenheight);
  fx.heatnext = last ? *last : 0;
  fx.heatalpha = fx.heatfade ? screenheight : 1;
  fx.heatrun = 0;
}

}  // namespace quillo
