#include "engine/render/scene.hpp"

#include "engine/render/loading_screen.hpp"
#include "engine/render/scene_play.hpp"

namespace quillo {

void renderscene(Mainvars& vars, Graphics& graphics) {
  if (loadingscreenstate(vars.gamestate)) renderloadingscreen(vars, graphics);
  // The loading screen's last frame moves on into play, drawn in the same frame.
  renderplay(vars, graphics);
}

}  // namespace quillo
