/*
 * Each call first moves the fade on by one step and then draws with the new alpha, so a change of
 * state already shows in the same frame. The state and the alpha live in the shared variables and
 * carry the fade from call to call. Nothing here sets loadingdone, so the picture stays at full
 * strength until that state arrives.
 */
#include "engine/render/loading_screen.hpp"

#include "engine/render/bitmap_text.hpp"
#include "engine/render/image_slots.hpp"
#include "engine/render/quads.hpp"

namespace quillo {

namespace {

constexpr int loadingstep = 10;
// A multiple of the step: a fade from 0 takes 25 calls and ends exactly on 250, just short of
// opaque.
constexpr int loadingfull = 250;

// The alpha fills the top byte, so 250 gives 0xFAFFFFFF, which fades the picture without tinting
// it.
std::uint32_t white(int alpha) { return (static_cast<std::uint32_t>(alpha) & 0xFF) << 24 | 0xFFFFFF; }

void fadeloadingscreen(ShellVars& vars) {
  if (vars.gamestate == GameState::preloading && vars.loadingalpha < loadingfull) {
    vars.loadingalpha += loadingstep;
    if (vars.loadingalpha >= loadingfull) vars.gamestate = GameState::loading;
  } else if (vars.gamestate == GameState::loadingdone && vars.loadingalpha > 0) {
    vars.loadingalpha -= loadingstep;
    if (vars.loadingalpha <= 0) vars.gamestate = GameState::ingame;
  }
}

// Play never shows the loading screen again: its picture is given back once
// the fade into play has drawn it for the last time.
void freeloadingpicture(ScreenVars& vars, Canvas& canvas) {
  if (TextureId picture = slottexture(vars.loadingimage.id); picture != no_texture) canvas.remove(picture);
  vars.loadingimage.id = -1;
}

}  // namespace

bool loadingscreenstate(GameState gamestate) {
  return gamestate == GameState::prepreloading || gamestate == GameState::preloading ||
         gamestate == GameState::loading || gamestate == GameState::isloading ||
         gamestate == GameState::loadingdone;
}

void renderloadingscreen(Mainvars& vars, Graphics& graphics) {
  Canvas& canvas = *graphics.canvas;
  fadeloadingscreen(vars);
  const int w2 = vars.screenwidth / 2;
  const int h2 = vars.screenheight / 2;
  if (TextureId picture = slottexture(vars.loadingimage.id); picture != no_texture) {
    const int pw = vars.loadingimage.width;
    const int ph = vars.loadingimage.height;
    canvas.draw_quad(picture, quadrect(w2 - pw / 2, h2 - ph / 2, w2 + pw / 2, h2 + ph / 2),
                     {0, 0, static_cast<float>(pw), static_cast<float>(ph)},
                     same_colour(white(vars.loadingalpha)), Blend::normal);
    vars.loadingshown = true;
  }
  // The text stays out while the picture fades in, and joins it in the call that reaches loading.
  if (vars.gamestate != GameState::preloading) {
    const int width = textwidth(vars, graphics, vars.loadingtext, systemfontnumber);
    drawtext(vars, graphics, vars.loadingtext, 0xFFFFFF, systemfontnumber, w2 - width / 2,
             vars.screenheight - 20, static_cast<std::uint8_t>(vars.loadingalpha), 0);
  }
  // This comes last because the drawing above still looks the picture up by its id.
  if (vars.gamestate == GameState::ingame) freeloadingpicture(vars, canvas);
}

}  // namespace quillo
