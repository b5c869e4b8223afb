#include "engine/shell/startup.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string_view>

#include "common/files.hpp"
#include "common/game_title.hpp"
#include "common/numbers.hpp"
#include "common/settings.hpp"
#include "common/text.hpp"
#include "engine/shell/close.hpp"
#include "engine/shell/error_box.hpp"
#include "engine/state/console.hpp"
#include "engine/state/engine_vars.hpp"
#include "platform/gamepad/sdl_joysticks.hpp"

namespace quillo {

namespace fs = std::filesystem;

namespace {

// The engine keeps some thirty pictures of the screen's size (render
// targets, effect buffers): a side of 4096 pixels, enough for a 4K screen,
// already takes over 2 GB; larger sizes would exhaust the memory.
constexpr int32_t largestsize = 4096;

std::optional<int32_t> gamesize(const std::vector<std::string>& lines, size_t index) {
  if (index >= lines.size()) return std::nullopt;
  std::optional<int32_t> value = parse_int32(trim_blanks(lines[index]));
  if (!value || *value < 1 || *value > largestsize) return std::nullopt;
  return value;
}

// Creates the file empty, or empties it.
void emptyfile(const fs::path& file) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

// A file in each temporary game folder the engine made: only such a
// folder is ever emptied.
constexpr const char* ownfoldermark = ".quilloengine";

// Makes the folder when missing. A name already taken is accepted only
// for a folder (not a link) of this user: another user's folder, a link or
// a file is refused.
void makeuserfolder(const fs::path& folder) {
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    throw std::runtime_error("cannot make the folder " + folder.string() + ": " + std::strerror(errno));
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
    throw std::runtime_error(folder.string() + " is not a folder of this user");
}

// Nobody but the user may enter.
void makeprivate(const fs::path& folder) {
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
}

// The temporary game folder inside the engine's folder of the user, made
// and marked as the engine's when missing. An empty one without the mark is
// taken too (start-up may have ended between making and marking it); one
// with files the engine did not make is refused, never used or changed.
fs::path makeowntempfolder(const fs::path& tempbase, const std::string& gamefolder) {
  fs::create_directories(tempbase);
  const fs::path base = usertempfolder(tempbase);
  makeuserfolder(base);
  makeprivate(base);
  const fs::path folder = base / gamefolder;
  makeuserfolder(folder);
  if (!fs::exists(folder / ownfoldermark)) {
    if (!fs::is_empty(folder))
      throw std::runtime_error(folder.string() + " was not made by quilloengine; move it away to play");
    emptyfile(folder / ownfoldermark);
  }
  makeprivate(folder);
  return folder;
}

// Deletes every file directly in a folder but its mark; folders and files
// that cannot be deleted stay.
void deletefiles(const fs::path& folder) {
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    if (!entry.is_directory(ec) && entry.path().filename() != ownfoldermark) fs::remove(entry.path(), ec);
  }
}

void writesavesini(const fs::path& saves) {
  const fs::path file = saves / "saves.ini";
  if (fs::exists(file)) return;
  std::vector<std::string> lines;
  for (int n = 1; n <= 10; ++n) lines.push_back("save" + std::to_string(n));
  write_lines(file, lines);
}

int settingnumber(const std::string& value, int fallback) {
  return static_cast<int>(parse_int32(trim_blanks(value)).value_or(fallback));
}

}  // namespace

ReadResult<GameNfo> readgamenfo(const fs::path& file) {
  std::optional<std::vector<std::string>> lines = read_lines(file);
  if (!lines) return ReadResult<GameNfo>::failed(file.string() + " could not be read");
  std::optional<int32_t> height = gamesize(*lines, 1);
  std::optional<int32_t> width = gamesize(*lines, 2);
  if (!height || !width) {
    return ReadResult<GameNfo>::failed(file.string() + ": line " +
                                       (height ? "3 (screen width)" : "2 (screen height)") +
                                       " must be a number of pixels from 1 to " + std::to_string(largestsize));
  }
  return {GameNfo{lines->empty() ? std::string() : (*lines)[0], *height, *width}, {}};
}

void makegamefolders(Run& run, const fs::path& documents, const fs::path& tempbase) {
  Mainvars& vars = run.vars;
  const fs::path games = documents / "Quillo Games";
  fs::create_directories(games);
  emptyfile(games / "ichlaufe.txt");
  const fs::path savefolder = games / vars.gamefolder;
  fs::create_directories(savefolder);
  vars.savefolder = savefolder.string();
  // A second instance must not touch the first one's files.
  run.instancelock.take(instancelockfile(savefolder));
  if (run.instancelock.busy()) {
    vars.tempfolder = (usertempfolder(tempbase) / vars.gamefolder).string();
  } else {
    const fs::path tempfolder = makeowntempfolder(tempbase, vars.gamefolder);
    if (run.instancelock.held()) deletefiles(tempfolder);
    vars.tempfolder = tempfolder.string();
  }
  fs::create_directories(savefolder / "saves");
  writesavesini(savefolder / "saves");
}

std::vector<std::string> missingfiles(const fs::path& programfolder) {
  std::vector<std::string> messages;
  for (const char* name : {"game.dat", "font.png", "hole.png"}) {
    if (!find_nocase(programfolder / "data", name)) {
      messages.push_back(std::string("data/") + name + " could not be found!");
    }
  }
  return messages;
}

void readconfig(ScreenVars& screen, AudioVars& audio, const fs::path& savefolder, bool devmodearg,
                int displaycount) {
  auto setting = [&](std::string_view key) { return readsetting("config.cfg", savefolder, key); };
  screen.vsync = setting("V-Sync") == "1";

  int screenmode = settingnumber(setting("Screenmode"), -1);
  if (screenmode == -1) screenmode = devmodearg ? 1 : 0;
  // No window is made wider or higher than 16384 pixels (the window layer
  // refuses it as too large), so a larger factor opens nothing more; held
  // there, a window's size in pixels stays a whole number for every game.
  constexpr int largestwindowscale = 16384;
  screen.screenmode = screenmode < 0 ? 1 : std::min(screenmode, largestwindowscale);

  int monitor = settingnumber(setting("Monitor"), -1);
  if (monitor < 0 || monitor > displaycount) monitor = 0;
  screen.monitorsetting = screen.screenmode != 0 ? 0 : monitor;
  screen.monitorindex = screen.monitorsetting == 0 ? 0 : screen.monitorsetting - 1;

  const int sounddevice = settingnumber(setting("Sounddevice"), -1);
  audio.sounddevice = sounddevice == 0 ? -1 : sounddevice;

  int device = settingnumber(setting("Device"), -1);
  if (device == -1) device = 0;
  constexpr std::array<int32_t, 3> providers{0x2F000000, 0x10000900, 0x10000B00};
  screen.providerid = device >= 0 && device <= 2 ? providers[static_cast<size_t>(device)] : 0;
}

void fitscreenmode(ScreenVars& screen, ShellVars& shell, const std::vector<ScreenRect>& displays) {
  if (screen.screenmode <= 1 || displays.empty()) return;
  int fits = 1;
  for (const ScreenRect& d : displays)
    fits = std::max(fits, std::min(d.width() / screen.screenwidth, d.height() / screen.screenheight));
  if (screen.screenmode <= fits) return;
  const std::string line =
      "config.cfg: Screenmode " + std::to_string(screen.screenmode) + " makes a window of " +
      std::to_string(int64_t{screen.screenwidth} * screen.screenmode) + " x " +
      std::to_string(int64_t{screen.screenheight} * screen.screenmode) +
      ", larger than every display; " + std::to_string(fits) + " is used";
  screen.screenmode = fits;
  konsolefault(shell, line);
  // Loading empties the console: the line is written again after it.
  shell.startupnotes.push_back(engineconsoleline(line));
}

void setgeometry(ScreenVars& vars, const std::vector<ScreenRect>& displays) {
  const bool known = vars.monitorindex >= 0 && vars.monitorindex < static_cast<int>(displays.size());
  const ScreenRect display = known             ? displays[static_cast<size_t>(vars.monitorindex)]
                             : displays.empty() ? ScreenRect{0, 0, vars.screenwidth, vars.screenheight}
                                                : displays.front();
  vars.monitorwidth = display.width();
  vars.monitorheight = display.height();
  auto aspect = [](int w, int h) {
    return h > 0 ? roundint(static_cast<double>(w) / h * 100) : 0;
  };
  vars.monitoraspect = aspect(vars.monitorwidth, vars.monitorheight);
  vars.gameaspect = aspect(vars.screenwidth, vars.screenheight);
  ScreenRect area;
  if (vars.screenmode == 0) {
    area = letterbox_viewport(vars.monitorwidth, vars.monitorheight, vars.screenwidth,
                              vars.screenheight);
  } else {
    area = {0, 0, vars.screenwidth * vars.screenmode, vars.screenheight * vars.screenmode};
  }
  vars.viewport = {area.left, area.top, area.right, area.bottom};
}

void opensound(Run& run) {
  AudioVars& vars = run.vars;
  // The mixer's channels carry float samples.
  vars.floatdsp = 256;
  if (vars.sounddevice > 0 && !run.platform.audioenabled(vars.sounddevice)) vars.sounddevice = -1;
  run.audio = run.platform.openaudio(run.services.mixer, vars.sounddevice);
  if (run.audio && !run.audio->start()) run.audio.reset();
  // A video's sound is its clock: a mixer no output pulls would hold it still.
  run.services.video.player = run.platform.openvideo(run.audio ? &run.services.mixer : nullptr);
}

StartupResult FormCreate(Run& run, const StartupInput& input) {
  Mainvars& vars = run.vars;
  StartupResult result;
  vars.programfolder = input.programfolder.string();
  if (!input.documents.is_absolute()) {
    result.stop = "the Documents folder is unknown (no home folder)";
    return result;
  }
  const fs::path nfofile = input.programfolder / "data" / "game.nfo";
  if (!fs::exists(nfofile)) {
    result.stop = nfofile.string() + " could not be found";
    return result;
  }
  const ReadResult<GameNfo> nfo = readgamenfo(nfofile);
  if (!nfo) {
    result.stop = nfo.error;
    return result;
  }
  vars.screenheight = nfo->height;
  vars.screenwidth = nfo->width;
  vars.widescreen = static_cast<double>(vars.screenwidth) / vars.screenheight > 1.65;
  vars.gamefolder = cleantitle(nfo->title, run.cp);
  if (vars.gamefolder.empty()) {
    result.stop = nfofile.string() + ": the game title gives no folder name";
    return result;
  }
  makegamefolders(run, input.documents, input.tempbase);
  result.missing = missingfiles(input.programfolder);
  const std::vector<ScreenRect> displays = run.platform.displays();
  readconfig(vars, vars, vars.savefolder, input.devmodearg, static_cast<int>(displays.size()));
  fitscreenmode(vars, vars, displays);
  vars.devmode = input.devmodearg;
  setgeometry(vars, displays);
  size_screen_tables(vars, vars.screenwidth, vars.screenheight);
  // The gamepad reader comes before the sound: SDL's joystick system sets
  // and registers hints as it starts, which the audio thread reads as it
  // starts.
  run.joysticks = run.platform.openjoysticks(fs::path(vars.savefolder) / padmappingfile);
  run.gamepad.emplace(*run.joysticks);
  opensound(run);
  result.window = {nfo->title, vars.monitorindex, vars.screenmode, vars.screenwidth,
                   vars.screenheight, [&run] { clearupafterlostdisplay(run); }};
  return result;
}

fs::path programfolderpath() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
}

fs::path usertempfolder(const fs::path& tempbase) {
  return tempbase / ("quilloengine-" + std::to_string(::geteuid()));
}

fs::path gettemppath() {
  const char* tmpdir = std::getenv("TMPDIR");
  return tmpdir && *tmpdir ? fs::path(tmpdir) : fs::path("/tmp");
}

bool startrun(Run& run, const StartupInput& input) {
  const StartupResult started = FormCreate(run, input);
  // No window is open for a message box when start-up stops.
  if (!started.stop.empty()) {
    reporterror(run.vars, "Error", started.stop);
    return false;
  }
  if (!started.missing.empty()) {
    for (const std::string& message : started.missing) showerror(run, message);
    return false;
  }
  run.platform.openwindow(started.window);
  return true;
}

}  // namespace quillo
