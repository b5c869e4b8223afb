#include "engine/shell/loading.hpp"

#include <exception>
#include <filesystem>
#include <stdexcept>

#include "engine/shell/frame.hpp"
#include "engine/shell/game_fonts.hpp"
#include "engine/shell/preload.hpp"
#include "engine/shell/sound_loading.hpp"
#include "engine/shell/start_values.hpp"
#include "engine/state/console.hpp"
#include "engine/state/savegame.hpp"

namespace quillo {

namespace fs = std::filesystem;

namespace {

void note(Mainvars& m, const std::string& text) { konsoleadd(m, engineconsoleline(text)); }

void showloading(Shell& shell, std::string text) {
  shell.vars.loadingtext = std::move(text);
  TimerEvent(shell);
}

fs::path dataarchive(const Mainvars& m, const char* name) {
  return fs::path(m.programfolder) / "data" / name;
}

void restartpoint(Mainvars& m, SaveHost& host) {
  savegame(m, host, restartslot);
  for (int slot = 1; slot <= m.gameimages.hi(); ++slot) m.gameimages[slot].id = -1;
}

void extractmusic(Mainvars& m, ArchiveSession& archives, const Codepage& cp) {
  const Archive& music = archives.open(dataarchive(m, "music.dat"));
  for (const std::string& line : music.extract_all(fs::path(m.tempfolder) / "music", cp).messages)
    note(m, line);
}

// Each pattern fills its whole target once; the patterns never change.
void drawpatterns(Shell& shell, const RandomSource& random) {
  Mainvars& m = shell.vars;
  Canvas& canvas = *shell.canvas;
  auto into = [&](int index, auto draw) {
    const TextureId target = rendertarget(shell.graphics, index);
    if (target == no_texture) return;
    canvas.set_target(target);
    canvas.clear(0);
    draw();
  };
  for (int k = 0; k < 8 && m.noisetargets >= 0; ++k)
    into(m.noisetargets + k, [&] { noiserender(canvas, random); });
  for (int k = 0; k < 8 && m.colornoisetargets >= 0; ++k)
    into(m.colornoisetargets + k, [&] { colornoiserender(canvas, random); });
  into(m.scanlinetarget, [&] { scanlinerender(canvas); });
}

void walksounds(Mainvars& m, SoundSystem* sound) {
  for (int k = 1; k <= m.roomcharcount; ++k) {
    Rroomchar* rc = m.roomchars.get(k);
    if (!rc) break;
    if (rc->walksound_name.empty()) continue;
    if (sound) loadwalksound(m, *sound, *rc);
    else rc->walksound_on = false;
  }
}

void runsteps(Shell& shell, LoadServices& s) {
  Mainvars& m = shell.vars;
  if (!shell.canvas) throw std::runtime_error("the game was loaded before the render device");
  LoadReport report;
  report.repaint = [&] { TimerEvent(shell); };
  const Archive gamedat = Archive::open_file(dataarchive(m, "game.dat"));
  if (!readgamedata(m, gamedat, s.archives, report)) {
    if (shell.showmessage) shell.showmessage("quilloengine", versionrefusedmessage);
    requestclose(shell);
    return;
  }
  loadsummary(m, report);

  showloading(shell, "Setting default values...");
  setstartvalues(m, s.sound, s.random);
  showloading(shell, "Creating Restartpoint...");
  restartpoint(m, s.savehost);
  showloading(shell, "Extracting Musicfiles...");
  extractmusic(m, s.archives, shell.cp);
  showloading(shell, "Loading Fonts...");
  loadgamefonts(m, *shell.canvas, s.archives, shell.cp);

  Preload preload{m, shell.graphics, s.images};
  showloading(shell, "Loading mouseicons...");
  menugeometry(m, shell.graphics);
  preloadcursors(preload);
  showloading(shell, "Loading menu images...");
  preloadtaskbar(preload);
  showloading(shell, "Loading menu images......");
  preloadcoin(preload);
  showloading(shell, "Loading menu images.........");
  preloadanyroom(preload);
  showloading(shell, "Loading item images...");
  preloaditems(preload, s.sound);
  showloading(shell, "Creating specialeffect textures...");
  drawpatterns(shell, s.random);
  showloading(shell, "Loading Walksounds...");
  walksounds(m, s.sound);

  showloading(shell, "Done!");
  note(m, "Starting first cutscene...");
  note(m, "....................................");
  m.gamestate = "loadingdone";
}

}  // namespace

void loadsummary(Mainvars& m, const LoadReport& report) {
  note(m, "All Game Data read :");
  note(m, "   " + std::to_string(m.roomcount) + " Rooms.");
  note(m, "   " + std::to_string(m.roomcharcount) + " Characters.");
  note(m, "   " + std::to_string(m.itemcount) + " Items.");
  note(m, "   " + std::to_string(report.objectcount) + " Objects.");
  note(m, "   " + std::to_string(report.scriptcount) + " Scripts.");
}

void loadgamedata(Shell& shell, LoadServices& services) {
  try {
    runsteps(shell, services);
  } catch (const std::exception& e) {
    tickerror(shell, std::string("The game could not be loaded: ") + e.what());
    shell.vars.versionrefused = true;
    requestclose(shell);
  }
}

}  // namespace quillo
