#include "engine/shell/frame.hpp"

#include <cstdio>
#include <exception>

#include "engine/render/scene.hpp"
#include "engine/shell/device.hpp"
#include "engine/shell/logic_tick.hpp"
#include "engine/shell/present.hpp"
#include "engine/state/console.hpp"

namespace quillo {

namespace {

constexpr std::uint32_t clear_black = 0;
constexpr std::uint32_t clear_white = 0xFFFFFFFF;

// A draw pass into a target by index; a target that does not exist takes
// nothing.
void drawinto(Shell& shell, int index, const std::function<void()>& handler, bool clear,
              std::uint32_t colour = clear_black) {
  TextureId target = rendertarget(shell.graphics, index);
  if (target == no_texture) return;
  shell.canvas->set_target(target);
  if (clear) shell.canvas->clear(colour);
  if (handler) handler();
}

// The member of a pair drawn into this frame.
int page(const Shell& shell, int first) { return drawpage(first, shell.vars.renderpage); }

// Member `offset` of the effect targets, paged.
int effectpair(const Shell& shell, int offset) {
  int first = shell.vars.effecttargets;
  return page(shell, first < 0 ? -1 : first + offset);
}

void drawfxshapes(Shell& shell, int style) {
  Mainvars& vars = shell.vars;
  const Rroom* room = vars.rooms.get(vars.currentroom);
  if (!room) return;
  const FramePasses& p = shell.passes;
  const auto& areatargets = style == 0 ? vars.fxshapetargets0 : vars.fxshapetargets1;
  const auto& render = style == 0 ? p.floorreflectionrender : p.wallmirrorrender;
  for (int n = 1; n <= 3; ++n) {
    const Rfxshape& shape = room->fxshape[n];
    if (!shape.active || shape.style != style) continue;
    vars.fxshapepass = n;
    drawinto(shell, page(shell, areatargets[n]), render, true);
    vars.fxshapekind = style;
    drawinto(shell, page(shell, vars.fxshapemask), p.fxshapemaskrender, true, clear_white);
    drawinto(shell, page(shell, areatargets[n]), p.fxshapecliprender, false);
  }
}

void drawpixelate(Shell& shell) {
  const Mainvars& vars = shell.vars;
  int first = -1;
  switch (vars.effects.pixelatelevel) {
    case 1: first = vars.pixelatetarget1; break;
    case 2: first = vars.pixelatetarget2; break;
    case 3: first = vars.pixelatetarget3; break;
    default: return;
  }
  drawinto(shell, page(shell, first), shell.passes.pixelaterender, true);
}

void drawwarpspeed(Shell& shell) {
  const FramePasses& p = shell.passes;
  drawinto(shell, effectpair(shell, 0), p.copyrender, true);
  drawinto(shell, effectpair(shell, 2), p.copyrender, true);
  drawinto(shell, page(shell, shell.vars.scenetarget), p.warpspeedrender, false);
}

void drawheat(Shell& shell) {
  const FramePasses& p = shell.passes;
  Reffects& fx = shell.vars.effects;
  drawinto(shell, effectpair(shell, 0), p.copyrender2, true);
  drawinto(shell, effectpair(shell, 2), p.copyrender2, true);
  fx.heatlayer = 1;
  drawinto(shell, effectpair(shell, 0), p.heatrowrender, false);
  fx.heatlayer = 2;
  drawinto(shell, effectpair(shell, 2), p.heatrowrender, false);
  drawinto(shell, page(shell, shell.vars.scenetarget), p.heatrender, false);
}

void drawunderwater(Shell& shell) {
  const FramePasses& p = shell.passes;
  for (int offset : {0, 2, 4, 6}) drawinto(shell, effectpair(shell, offset), p.copyrender2, true);
  for (int layer = 1; layer <= 4; ++layer) {
    shell.vars.effects.underwaterlayer = layer;
    drawinto(shell, effectpair(shell, 2 * (layer - 1)), p.underwaterbandrender, false);
  }
  drawinto(shell, page(shell, shell.vars.scenetarget), p.underwaterrender, false);
}

// The motion-blur ring is not paged: each capture keeps its own target.
void capturemotionblur(Shell& shell) {
  Mainvars& vars = shell.vars;
  Reffects& fx = vars.effects;
  if (fx.motionblurslot < 1 || fx.motionblurslot > 5) fx.motionblurslot = 1;
  const int target = vars.motionblurtargets < 0 ? -1 : vars.motionblurtargets + fx.motionblurslot - 1;
  drawinto(shell, target, shell.passes.copyrender2, true);
  if (!fx.druggedrest) fx.motionblurcorners[fx.motionblurslot] = fx.druggedcorners;
  fx.motionblurslot = fx.motionblurslot == 5 ? 1 : fx.motionblurslot + 1;
  fx.motionblurgrab = false;
}

void present(Shell& shell) {
  Canvas& canvas = *shell.canvas;
  canvas.set_target(no_texture);
  canvas.clear(0xFF000000);
  presentrender(shell.vars, shell.graphics);
  canvas.present();
}

void drawframe(Shell& shell) {
  Mainvars& vars = shell.vars;
  const Reffects& fx = vars.effects;
  if (vars.fxshapesenabled && vars.currentroom > 0) {
    drawfxshapes(shell, 0);
    drawfxshapes(shell, 1);
  }
  drawinto(shell, page(shell, vars.scenetarget), [&] { renderscene(vars, shell.graphics); }, true);
  if (fx.pixelateon) drawpixelate(shell);
  if (fx.warpspeedon) drawwarpspeed(shell);
  if (fx.heatalpha > 0) drawheat(shell);
  if (fx.underwateron) drawunderwater(shell);
  if (fx.motionblurgrab) capturemotionblur(shell);
  drawinto(shell, page(shell, vars.interfacetarget), shell.passes.renderinterface, true);
  present(shell);
}

}  // namespace

void tickerror(Shell& shell, const std::string& what) {
  konsoleadd(shell.vars, std::string(1, konsolemark) + "Error: " + what);
  std::fprintf(stderr, "quilloengine: %s\n", what.c_str());
  if (shell.shownerrors.insert(what).second && shell.showmessage) {
    shell.showmessage("quilloengine", what);
  }
}

void processevent(Shell& shell) {
  Mainvars& vars = shell.vars;
  vars.tickcount = vars.tickcount + 1 > 49 ? 0 : vars.tickcount + 1;
  try {
    processgame(shell);
  } catch (const std::exception& e) {
    tickerror(shell, e.what());
  }
}

void TimerEvent(Shell& shell) {
  Mainvars& vars = shell.vars;
  if (!asphyrecreate(shell) || shell.device == DeviceState::failed) {
    if (!vars.devicefaultshown) devicefailure(shell);
    vars.devicefaultshown = true;
    return;
  }
  if (!deviceconnect(shell)) return;
  if (!vars.cutmode.jumpover) drawframe(shell);
  shell.timer.process([&] { processevent(shell); });
  vars.renderpage ^= 1;
}

}  // namespace quillo
