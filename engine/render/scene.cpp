#include "engine/render/scene.hpp"

#include "engine/render/loading_screen.hpp"

namespace quillo {

void renderscene(Mainvars& vars, Graphics& graphics) {
  if (loadingscreenstate(vars.gamestate)) renderloadingscreen(vars, graphics);
}

}  // namespace quillo
