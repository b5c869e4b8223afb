/*
 * Brings the render device up in two steps and ends start-up when either fails. asphyrecreate
 * opens the canvas, which deviceconnect needs before it loads the font, pictures and targets
 * through devicecreate. run.device carries the state between frames: once it is failed, neither
 * step tries again.
 */
#include "engine/shell/device.hpp"

#include <sys/utsname.h>

#include <array>
#include <filesystem>

#include "common/files.hpp"
#include "engine/render/image_slots.hpp"
#include "engine/render/render_targets.hpp"
#include "engine/shell/error_box.hpp"
#include "engine/state/console.hpp"

namespace quillo {

namespace {

std::filesystem::path datafolder(const Run& run) {
  return std::filesystem::path(run.vars.programfolder) / "data";
}

// Loads a picture of the data folder into an Rimg outside the slot table;
// id -1 when it cannot be loaded.
void loadsystemimage(Run& run, Rimg& image, const std::string& name,
                     const std::filesystem::path& file) {
  Canvas& canvas = *run.canvas;
  image.name = name;
  TextureId texture = canvas.load_image(file.string());
  // Picture ids are signed, so -1 stands for no texture; the fault is logged, and the caller goes
  // on.
  image.id = texture == no_texture ? -1 : static_cast<int32_t>(texture);
  if (texture == no_texture)
    konsolefault(run.vars, "Picture " + file.string() + " could not be loaded: " + canvas.load_error() + ".");
  image.width = imagewidth(canvas, image.id);
  image.height = imageheight(canvas, image.id);
}

void loadfont(Run& run) {
  Mainvars& vars = run.vars;
  auto png = find_nocase(datafolder(run), "font.png");
  auto xml = find_nocase(datafolder(run), "font.xml");
  std::optional<SystemFont> font;
  // Both files are needed: without either one no load is tried, and systemfont ends at -1 with no
  // console line from here.
  if (png && xml) font = load_system_font(*run.canvas, png->string(), xml->string(), run.cp);
  if (!font) {
    if (png && xml) konsolefault(vars, "The system font " + png->string() + " could not be loaded" +
                                           (run.canvas->load_error().empty() ? " (font.xml is no font description)"
                                                                             : ": " + run.canvas->load_error()) + ".");
    vars.systemfont = -1;
    return;
  }
  run.services.graphics.systemfont = std::move(*font);
  vars.systemfont = 0;
  // Two more than the font's own height: a layout height of 14 gives lines of 16.
  vars.systemlineheight = run.services.graphics.systemfont.layout.height + 2;
}

// The last of the loading pictures the data folder holds.
std::optional<std::filesystem::path> findloadingpicture(const Run& run) {
  std::optional<std::filesystem::path> found;
  for (const char* name : {"loading.bmp", "loading.gif", "loading.jpg", "loading.png"}) {
    // A later name replaces an earlier find, so loading.png wins over loading.bmp when both exist.
    if (auto file = find_nocase(datafolder(run), name)) found = file;
  }
  return found;
}

}  // namespace

bool asphyrecreate(Run& run) {
  if (run.canvas) return true;
  if (run.device == DeviceState::failed) return false;
  run.canvas = run.platform.opencanvas(run.vars.vsync);
  if (!run.canvas) {
    run.device = DeviceState::failed;
    return false;
  }
  // Graphics gets a bare pointer while run.canvas keeps ownership, so it must be cleared or set
  // again when the canvas goes.
  run.services.graphics.canvas = run.canvas.get();
  run.vars.renderpage = 0;
  return true;
}

bool devicecreate(Run& run) {
  Mainvars& vars = run.vars;
  loadfont(run);
  if (auto picture = findloadingpicture(run)) {
    loadsystemimage(run, vars.loadingimage, "sys_loading", *picture);
  } else {
    vars.loadingimage.id = -1;
    // With no picture to show, the loading picture counts as shown already.
    vars.loadingshown = true;
  }
  auto hole = find_nocase(datafolder(run), "hole.png");
  // A missing hole.png still gets a path, so the failed load is logged under that name. It does
  // not by itself fail the device.
  loadsystemimage(run, vars.holeimage, "sys_hole", hole.value_or(datafolder(run) / "hole.png"));
  createrendertargets(vars, run.services.graphics);
  vars.devicetech = run.canvas->technology();
  return vars.systemfont != -1 && !run.canvas->failed();
}

bool deviceconnect(Run& run) {
  if (run.device == DeviceState::connected) return true;
  if (run.device == DeviceState::failed || !run.canvas) return false;
  if (!devicecreate(run)) {
    run.device = DeviceState::failed;
    return false;
  }
  run.device = DeviceState::connected;
  // Time spent loading must not turn into a run of ticks to catch up on.
  run.services.timer.reset();
  return true;
}

void devicefailure(Run& run) {
  run.services.timer.setenabled(false);
  showerror(run, devicefailuremessage(kernelrelease(), run.vars.devicetech));
  // FormClose refuses a close before the game runs unless a flag such as this one is set, so it
  // has to stand before the close is carried out.
  run.vars.versionrefused = true;
  run.failed = true;
  requestclose(run.vars);
}

std::string devicefailuremessage(const std::string& kernelrelease, const std::string& devicetech) {
  // The major and minor version: the release up to its second dot.
  std::string version = kernelrelease;
  // "6.1.0-18-amd64" has its first dot at 1 and the next non-digit at 3, which leaves "6.1". A
  // release without a dot, such as "unknown", stays whole.
  if (size_t first = version.find('.'); first != std::string::npos) {
    if (size_t second = version.find_first_not_of("0123456789", first + 1);
        second != std::string::npos) {
      version.resize(second);
    }
  }
  return "Could not initialize Render Device. Linux " + version + " " + devicetech;
}

std::string kernelrelease() {
  utsname name{};
  if (uname(&name) != 0) return "unknown";
  return name.release;
}

}  // namespace quillo
