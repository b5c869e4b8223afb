#pragma once
// The drawing objects every renderer shares: the canvas of the render
// device, the list of render targets the target indexes of the game state
// point into, and the system font.

#include <cstdint>
#include <vector>

#include "common/codepage.hpp"
#include "engine/render/system_font.hpp"
#include "platform/canvas/canvas.hpp"

namespace quillo {

// Render targets set aside by index but made only when first asked for.
struct TargetGroup {
  int first = 0;  // index of its first target
  int count = 0;
  int width = 0;
  int height = 0;
};

struct Graphics {
  Canvas* canvas = nullptr;  // null until the device is created
  // Render targets by index; the state's target variables hold indexes.
  // A target of a group in `unmade` holds no_texture until the first time
  // any target of its group is asked for (rendertarget, drawinto), which
  // makes the whole group, transparent black, as if it had been there from
  // the start. Asking is no change a drawer can see, hence mutable.
  mutable std::vector<TextureId> rendertargets;
  mutable std::vector<TargetGroup> unmade;
  SystemFont systemfont;
  const Codepage* cp = &codepage(1252);  // the player's code page
};

// The target at an index, its group made if it was not yet; no_texture for
// -1, any index outside the list and a target that could not be made, so
// drawing into it draws nothing.
TextureId rendertarget(const Graphics& graphics, int index);

// Points the canvas at the target of an index, cleared to `colour` when
// `clear`; false for a target that does not exist, which takes nothing.
bool drawinto(const Graphics& graphics, int index, bool clear, std::uint32_t colour = 0);

// The member of a double-buffered pair that the passes of this frame draw
// into: the group's first index plus (renderpage xor 1).
int drawpage(int first, int renderpage);
// The member the present pass shows: the picture of the previous frame.
int shownpage(int first, int renderpage);

}  // namespace quillo
