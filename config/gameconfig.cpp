/*
 * Prepares the choices of the settings dialog and stores them again. FormCreate checks the folders
 * and game.nfo, builds the lists, and then reads config.cfg against those lists, so that every
 * stored number ends up as an index that exists. The dialog changes these indexes in the
 * Gameconfig, and FormClose writes them back, with the sound row turned into its device number.
 * Where the dialog cannot open, FormCreate returns early with the reason in stop.
 */
#include "config/gameconfig.hpp"

#include <algorithm>
#include <optional>
#include <string_view>

#include "common/files.hpp"
#include "common/game_title.hpp"
#include "common/numbers.hpp"
#include "common/settings.hpp"
#include "common/text.hpp"

namespace quillo {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view configfile = "config.cfg";
// Sound devices beyond this number are not offered.
constexpr int lastsounddevice = 4;

// game.nfo as the dialog needs it: the title and the game height.
struct NfoLines {
  std::string title;
  std::optional<int32_t> height;
};

// A file that cannot be read counts as one without lines: the title is empty and the height unset,
// which FormCreate refuses.
NfoLines readnfo(const fs::path& file) {
  NfoLines nfo;
  const std::vector<std::string> lines = read_lines(file).value_or(std::vector<std::string>{});
  if (!lines.empty()) nfo.title = lines[0];
  if (lines.size() > 1) nfo.height = parse_int32(trim_blanks(lines[1]));
  return nfo;
}

// Larger games lose the larger windows: a height of 240 keeps all five modes, 480 keeps three (up
// to "Window 2x"), and 481 keeps two.
std::vector<std::string> modesforheight(int32_t height) {
  size_t count = screenmodes.size();
  if (height > 240) count -= 2;
  if (height > 480) count -= 1;
  return {screenmodes.begin(), screenmodes.begin() + static_cast<std::ptrdiff_t>(count)};
}

// The displays come primary first, so the main entry names display 1.
std::vector<std::string> screenentries(const std::vector<DisplayInfo>& displays) {
  std::vector<std::string> entries{"Default Display"};
  for (size_t i = 1; i <= displays.size(); ++i) {
    const ScreenRect& r = displays[i - 1].bounds;
    entries.push_back("Display " + std::to_string(i) + " (" + std::to_string(r.width()) + "*" +
                      std::to_string(r.height()) + ")");
  }
  if (!displays.empty()) entries[0] = "Main (Display 1)";
  return entries;
}

// Disabled devices are left out but the others keep their numbers: with device 2 of three
// disabled, the rows hold devices 0, 1 and 3. The limit applies to the device number, not to the
// rows.
std::vector<SoundEntry> soundentries(const std::vector<SoundDeviceInfo>& devices) {
  std::vector<SoundEntry> entries{{"Primary Sounddevice", 0}};
  const int last = std::min(lastsounddevice, static_cast<int>(devices.size()));
  for (int i = 1; i <= last; ++i) {
    const SoundDeviceInfo& device = devices[static_cast<size_t>(i) - 1];
    if (device.enabled) entries.push_back({device.name, i});
  }
  return entries;
}

std::vector<fs::path> headerpictures(const fs::path& datafolder) {
  std::vector<fs::path> found;
  for (const char* name : {"settings.bmp", "settings.jpg", "settings.gif", "settings.png"}) {
    if (auto file = find_nocase(datafolder, name)) found.push_back(*file);
  }
  return found;
}

// A stored whole number; one that is not reads as a missing key.
int storednumber(const fs::path& folder, std::string_view key) {
  return parse_int32(trim_blanks(readsetting(configfile, folder, key))).value_or(-1);
}

// The lists must be filled before this, as they set the limits. V-Sync is on only for "1", so a
// missing key turns it off despite the field's default.
void readconfig(Gameconfig& config) {
  const fs::path& folder = config.savefolder;
  config.vsync = readsetting(configfile, folder, "V-Sync") == "1";

  const int lastmode = static_cast<int>(config.modes.size()) - 1;
  // With three modes a stored 4 becomes 2, the largest window left, and a missing key (-1) becomes
  // 0.
  config.screenmode = std::clamp(storednumber(folder, "Screenmode"), 0, lastmode);

  const int monitor = storednumber(folder, "Monitor");
  const int displaycount = static_cast<int>(config.screens.size()) - 1;
  config.monitor = monitor < 0 || monitor > displaycount ? 0 : monitor;

  const int sounddevice = storednumber(folder, "Sounddevice");
  // The file holds a device number, which need not equal its row: for rows with devices 0, 1 and
  // 3, a stored 3 selects row 2. A device no longer listed falls back to the default.
  const auto chosen = std::find_if(config.sounds.begin(), config.sounds.end(),
                                   [&](const SoundEntry& e) { return e.device == sounddevice; });
  config.sound = chosen == config.sounds.end() ? 0 : static_cast<int>(chosen - config.sounds.begin());

  const int device = storednumber(folder, "Device");
  config.device = device < 0 || device >= static_cast<int>(graphicsdevices.size()) ? 0 : device;
}

}  // namespace

ConfigStart FormCreate(const ConfigInput& input, const Codepage& cp) {
  ConfigStart start;
  Gameconfig& config = start.config;
  if (!input.documents.is_absolute()) {
    start.stop = "the Documents folder is unknown (no home folder)";
    return start;
  }
  const fs::path data = input.programfolder / "data";
  const fs::path nfofile = data / "game.nfo";
  if (!fs::exists(nfofile)) {
    start.stop = nfofile.string() + " could not be found";
    return start;
  }
  config.screens = screenentries(input.displays);
  config.sounds = soundentries(input.sounddevices);

  const NfoLines nfo = readnfo(nfofile);
  if (!nfo.height) {
    start.stop = nfofile.string() + ": line 2 (screen height) must be a whole number";
    return start;
  }
  config.caption = to_utf8(nfo.title, cp) + " Settings";
  config.modes = modesforheight(*nfo.height);

  const std::string gamefolder = cleantitle(nfo.title, cp);
  if (gamefolder.empty()) {
    start.stop = nfofile.string() + ": the game title gives no folder name";
    return start;
  }
  config.savefolder = input.documents / "Quillo Games" / gamefolder;
  // An existing folder is no error; a folder that cannot be made throws
  // std::filesystem::filesystem_error instead of filling stop.
  fs::create_directories(config.savefolder);

  readconfig(config);
  config.pictures = headerpictures(data);
  return start;
}

bool displaychoice(const Gameconfig& config) {
  // Entry 0 is the main display, so more than two entries means at least two displays.
  return config.screenmode == 0 && config.screens.size() > 2;
}

void FormClose(const Gameconfig& config) {
  const std::array<std::pair<std::string_view, std::string>, 5> settings{{
      {"V-Sync", config.vsync ? "1" : "0"},
      {"Screenmode", std::to_string(config.screenmode)},
      {"Device", std::to_string(config.device)},
      {"Monitor", std::to_string(config.monitor)},
      {"Sounddevice", std::to_string(config.sounds.at(static_cast<size_t>(config.sound)).device)},
  }};
  // Each key is a write of its own: when one throws, the settings before it are already stored.
  for (const auto& [key, value] : settings) writesetting(configfile, config.savefolder, key, value);
}

}  // namespace quillo
