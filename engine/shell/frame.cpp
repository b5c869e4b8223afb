#include "engine/shell/frame.hpp"

#include <exception>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "common/stop_request.hpp"
#include "engine/render/copy_passes.hpp"
#include "engine/render/effect_passes.hpp"
#include "engine/render/interface.hpp"
#include "engine/render/mirror_passes.hpp"
#include "engine/render/present.hpp"
#include "engine/render/scene.hpp"
#include "engine/script/stream_run.hpp"
#include "engine/shell/device.hpp"
#include "engine/shell/error_box.hpp"
#include "engine/shell/logic_tick.hpp"
#include "engine/video/video_frames.hpp"

namespace quillo {

namespace {

constexpr std::uint32_t clear_white = 0xFFFFFFFF;

bool drawinto(const Run& run, int index, bool clear, std::uint32_t colour = 0) {
  return quillo::drawinto(run.services.graphics, index, clear, colour);
}

// The member of a pair drawn into this frame.
int page(const Run& run, int first) { return drawpage(first, run.vars.renderpage); }

// Each active area of the style: the characters into the area's target,
// the mask of the area, then the target cut down to it.
void drawfxshapes(Run& run, int style) {
  Mainvars& vars = run.vars;
  const Rroom* room = vars.rooms.get(vars.currentroom);
  if (!room) return;
  const auto& areatargets = style == 0 ? vars.fxshapetargets0 : vars.fxshapetargets1;
  for (int n = 1; n <= 3; ++n) {
    const Rfxshape& shape = room->fxshape[n];
    if (!shape.active || shape.style != style) continue;
    vars.fxshapepass = n;
    const int area = page(run, areatargets[n]);
    if (drawinto(run, area, true)) {
      // Only what falls within the shape outlasts the cut.
      run.canvas->clip(shapebounds(shape, *room));
      if (style == 0) floorreflectionrender(vars, run.services.graphics);
      else wallmirrorrender(vars, run.services.graphics);
    }
    vars.fxshapekind = style;
    // Outside the characters the area is empty, and cutting it there
    // changes nothing: the cut, and its mask, matter only where they were
    // drawn, and not even there when the shape holds all of it or none.
    const ScreenRect drawn = run.canvas->drawn_bounds(rendertarget(run.services.graphics, area));
    if (drawn.empty()) continue;
    const ShapeOver over = shapeover(shape, *room, drawn);
    if (over == ShapeOver::all) continue;
    if (over == ShapeOver::none) {
      drawinto(run, area, true);
      continue;
    }
    if (drawinto(run, page(run, vars.fxshapemask), false)) {
      run.canvas->clip(drawn);
      run.canvas->clear(clear_white);
      fxshapemaskrender(vars, run.services.graphics);
    }
    if (drawinto(run, area, false)) fxshapecliprender(vars, run.services.graphics);
  }
}

void drawpixelate(Run& run) {
  const Mainvars& vars = run.vars;
  int first = -1;
  switch (vars.effects.pixelatelevel) {
    case 1: first = vars.pixelatetarget1; break;
    case 2: first = vars.pixelatetarget2; break;
    case 3: first = vars.pixelatetarget3; break;
    default: return;
  }
  if (drawinto(run, page(run, first), true)) pixelaterender(vars, run.services.graphics);
}

// Copies of a scene into the effect pairs at the offsets, each cleared.
template <class Copy>
void copyinto(Run& run, std::initializer_list<int> offsets, Copy copy) {
  for (int offset : offsets)
    if (drawinto(run, effectpage(run.vars, offset), true)) copy(run.vars, run.services.graphics);
}

// The scene of this frame, drawn over without clearing.
bool overscene(Run& run) { return drawinto(run, page(run, run.vars.scenetarget), false); }

// Both warp layers are the same copy of the previous scene.
void drawwarpspeed(Run& run) {
  copyinto(run, {0}, copyrender);
  if (overscene(run)) warpspeedrender(run.vars, run.services.graphics, run.services.random);
}

void drawheat(Run& run) {
  Reffects& fx = run.vars.effects;
  copyinto(run, {0, 2}, copyrender2);
  for (uint8_t layer : {1, 2}) {
    fx.heatlayer = layer;
    if (drawinto(run, effectpage(run.vars, 2 * (layer - 1)), false)) heatrowrender(run.vars, run.services.graphics);
  }
  if (overscene(run)) heatrender(run.vars, run.services.graphics);
}

// The four water layers show rows of one copy of this scene, each its own:
// they are drawn straight from it, without a cut copy of their own.
void drawunderwater(Run& run) {
  copyinto(run, {0}, copyrender2);
  if (!overscene(run)) return;
  for (int layer = 1; layer <= 4; ++layer) {
    run.vars.effects.underwaterlayer = layer;
    underwaterrender(run.vars, run.services.graphics);
  }
}

// The motion-blur ring is not paged: each capture keeps its own target.
void capturemotionblur(Run& run) {
  Mainvars& vars = run.vars;
  Reffects& fx = vars.effects;
  if (fx.motionblurslot < 1 || fx.motionblurslot > 5) fx.motionblurslot = 1;
  const int target = vars.motionblurtargets < 0 ? -1 : vars.motionblurtargets + fx.motionblurslot - 1;
  if (drawinto(run, target, true)) copyrender2(vars, run.services.graphics);
  if (!fx.druggedrest) fx.motionblurcorners[fx.motionblurslot] = fx.druggedcorners;
  fx.motionblurslot = fx.motionblurslot == 5 ? 1 : fx.motionblurslot + 1;
  fx.motionblurgrab = false;
}

// The playing video's new picture goes where the video shows: into the
// image the present pass draws over the viewport, or, in full screen, into
// the video window, which covers the viewport from above.
void showvideo(Run& run) {
  VideoScreen& video = run.services.video;
  const VideoFrame* picture = advancevideo(video, run.services.clock);
  const bool inwindow = videosurface(run.vars) == VideoSurface::window;
  if (inwindow != video.windowshown) {
    const TRect& r = run.vars.videorect;
    if (inwindow) {
      run.platform.showvideowindow({r.Left, r.Top, r.Right, r.Bottom});
    } else {
      run.platform.hidevideowindow();
    }
    video.windowshown = inwindow;
  }
  if (!picture) return;
  if (inwindow) {
    run.platform.drawvideowindow(*picture);
  } else {
    uploadvideo(video, *run.canvas, *picture);
  }
}

void present(Run& run) {
  Canvas& canvas = *run.canvas;
  canvas.set_target(no_texture);
  canvas.clear(0xFF000000);
  presentrender(run.vars, run.services.graphics);
  if (videosurface(run.vars) == VideoSurface::viewport) drawvideo(run.vars, run.services.video, canvas);
  canvas.present();
}

// The frames of each wall-clock second, for the developer's status line.
void countframe(Run& run) {
  const std::int64_t second = run.services.clock.milliseconds() / 1000;
  if (second != run.framesecond) {
    run.framerate = run.framecount;
    run.framecount = 0;
    run.framesecond = second;
  }
  run.framecount += 1;
}

void drawframe(Run& run) {
  Mainvars& vars = run.vars;
  const Reffects& fx = vars.effects;
  if (vars.fxshapesenabled && vars.currentroom > 0) {
    drawfxshapes(run, 0);
    drawfxshapes(run, 1);
  }
  if (drawinto(run, page(run, vars.scenetarget), true)) renderscene(vars, run.services.graphics);
  if (fx.pixelateon) drawpixelate(run);
  if (fx.warpspeedon) drawwarpspeed(run);
  if (fx.heatalpha > 0) drawheat(run);
  if (fx.underwateron) drawunderwater(run);
  if (fx.motionblurgrab) capturemotionblur(run);
  if (drawinto(run, page(run, vars.interfacetarget), true))
    renderinterface(vars, run.services.graphics, run.services.images, run.framerate);
  showvideo(run);
  present(run);
}

}  // namespace

void processevent(Run& run, const std::function<void()>& repaint) {
  Mainvars& vars = run.vars;
  vars.tickcount = vars.tickcount + 1 > 49 ? 0 : vars.tickcount + 1;
  vars.workstatements = 0;
  try {
    processgame(run, repaint);
  } catch (const Stopped&) {
    // The close follows after the frame.
  } catch (const std::exception& e) {
    showerror(run, e.what());
  }
  // A tick that met the statement limit is not caught up on: the ticks
  // still due are dropped, so the next frame, and the window's events, come
  // at once.
  if (vars.workstatements >= maxworkstatements) run.services.timer.reset();
}

void TimerEvent(Run& run) {
  Mainvars& vars = run.vars;
  if (!asphyrecreate(run) || run.device == DeviceState::failed) {
    if (!vars.devicefaultshown) devicefailure(run);
    vars.devicefaultshown = true;
    return;
  }
  if (!deviceconnect(run)) return;
  countframe(run);
  if (!vars.cutmode.jumpover) drawframe(run);
  const std::function<void()> repaint = [&run] { TimerEvent(run); };
  run.services.timer.process([&] { processevent(run, repaint); });
  vars.renderpage ^= 1;
}

void framepass(Run& run, WindowInput& input, double elapsedms) {
  run.platform.pump(input);
  if (const std::optional<std::string> error = input.takeerror()) run.platform.showmessage("quilloengine", *error);
  run.services.timer.advance(elapsedms);
  // Asked to end, the program draws and ticks no more: the close gate
  // ends it.
  if (!run.services.stop.requested()) TimerEvent(run);
}

}  // namespace quillo
