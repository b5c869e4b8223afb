// quilloconfig: the settings dialog of the game of the program's folder.

#include <FL/Fl.H>

#include <cstdio>
#include <exception>
#include <filesystem>

#include "common/settings.hpp"
#include "config/dialog_window.hpp"
#include "config/gameconfig.hpp"
#include "platform/audio/audio_device.hpp"
#include "platform/window/displays.hpp"

namespace quillo {
namespace {

std::filesystem::path programfolder() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : std::filesystem::path(parentfolder(exe.string()));
}

// The outputs the engine can open, numbered as it numbers them; each one it
// lists it can open.
std::vector<SoundDeviceInfo> sounddevices() {
  std::vector<SoundDeviceInfo> devices;
  for (std::string& name : audio_output_devices()) devices.push_back({std::move(name), true});
  return devices;
}

int run() {
  ConfigInput input;
  input.programfolder = programfolder();
  input.documents = specialfolder(SpecialFolder::personal);
  input.displays = displays();
  input.sounddevices = sounddevices();
  ConfigStart start = FormCreate(input, codepage(system_codepage()));
  if (!start.stop.empty()) {
    std::fprintf(stderr, "quilloconfig: %s\n", start.stop.c_str());
    return 1;
  }
  Tgameconfig dialog(start.config);
  dialog.show();
  Fl::run();
  return dialog.saved() ? 0 : 1;
}

}  // namespace
}  // namespace quillo

int main() {
  try {
    return quillo::run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quilloconfig: %s\n", e.what());
    return 1;
  }
}
