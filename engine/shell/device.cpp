#include "engine/shell/device.hpp"

#include <sys/utsname.h>

#include <array>
#include <filesystem>

#include "common/files.hpp"
#include "engine/render/image_slots.hpp"
#include "engine/shell/render_targets.hpp"

namespace quillo {

namespace {

std::filesystem::path datafolder(const Shell& shell) {
  return std::filesystem::path(shell.vars.programfolder) / "data";
}

// Loads a picture of the data folder into an Rimg outside the slot table;
// id -1 when it cannot be loaded.
void loadsystemimage(Shell& shell, Rimg& image, const std::string& name,
                     const std::filesystem::path& file) {
  Canvas& canvas = *shell.canvas;
  image.name = name;
  TextureId texture = canvas.load_image(file.string());
  image.id = texture == no_texture ? -1 : static_cast<int32_t>(texture);
  image.width = imagewidth(canvas, image.id);
  image.height = imageheight(canvas, image.id);
}

void loadfont(Shell& shell) {
  Mainvars& vars = shell.vars;
  auto png = find_nocase(datafolder(shell), "font.png");
  auto xml = find_nocase(datafolder(shell), "font.xml");
  std::optional<SystemFont> font;
  if (png && xml) font = load_system_font(*shell.canvas, png->string(), xml->string(), shell.cp);
  if (!font) {
    vars.systemfont = -1;
    return;
  }
  shell.graphics.systemfont = std::move(*font);
  vars.systemfont = 0;
  vars.systemlineheight = shell.graphics.systemfont.layout.height + 2;
}

// The last of the loading pictures the data folder holds.
std::optional<std::filesystem::path> findloadingpicture(const Shell& shell) {
  std::optional<std::filesystem::path> found;
  for (const char* name : {"loading.bmp", "loading.gif", "loading.jpg", "loading.png"}) {
    if (auto file = find_nocase(datafolder(shell), name)) found = file;
  }
  return found;
}

}  // namespace

bool asphyrecreate(Shell& shell) {
  if (shell.canvas) return true;
  if (shell.device == DeviceState::failed) return false;
  if (shell.opencanvas) shell.canvas = shell.opencanvas();
  if (!shell.canvas) {
    shell.device = DeviceState::failed;
    return false;
  }
  shell.graphics.canvas = shell.canvas.get();
  shell.vars.renderpage = 0;
  return true;
}

bool devicecreate(Shell& shell) {
  Mainvars& vars = shell.vars;
  loadfont(shell);
  if (auto picture = findloadingpicture(shell)) {
    loadsystemimage(shell, vars.loadingimage, "sys_loading", *picture);
  } else {
    vars.loadingimage.id = -1;
    vars.loadingshown = true;
  }
  auto hole = find_nocase(datafolder(shell), "hole.png");
  loadsystemimage(shell, vars.holeimage, "sys_hole", hole.value_or(datafolder(shell) / "hole.png"));
  createrendertargets(vars, shell.graphics);
  vars.devicetech = shell.canvas->technology();
  return vars.systemfont != -1 && !shell.canvas->failed();
}

bool deviceconnect(Shell& shell) {
  if (shell.device == DeviceState::connected) return true;
  if (shell.device == DeviceState::failed || !shell.canvas) return false;
  if (!devicecreate(shell)) {
    shell.device = DeviceState::failed;
    return false;
  }
  shell.device = DeviceState::connected;
  shell.timer.reset();
  return true;
}

void devicefailure(Shell& shell) {
  shell.timer.setenabled(false);
  if (shell.showmessage) {
    shell.showmessage("quilloengine",
                      devicefailuremessage(kernelrelease(), shell.vars.devicetech));
  }
  shell.vars.versionrefused = true;
  requestclose(shell);
}

std::string devicefailuremessage(const std::string& kernelrelease, const std::string& devicetech) {
  // The major and minor version: the release up to its second dot.
  std::string version = kernelrelease;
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
