#include "engine/shell/loading.hpp"

#include <exception>
#include <filesystem>
#include <stdexcept>

#include "common/stop_request.hpp"
#include "engine/shell/error_box.hpp"
#include "engine/shell/preload.hpp"
#include "engine/render/game_fonts.hpp"
#include "engine/render/pattern_passes.hpp"
#include "engine/script/saved_games.hpp"
#include "engine/sound/sound_loading.hpp"
#include "engine/shell/start_values.hpp"
#include "engine/state/console.hpp"

namespace quillo {

namespace fs = std::filesystem;

namespace {

void note(Mainvars& m, const std::string& text) { konsoleadd(m, engineconsoleline(text)); }

void showloading(Run& run, const LoadReport& report, std::string text) {
  run.vars.loadingtext = std::move(text);
  if (report.repaint) report.repaint();
}

fs::path dataarchive(const Mainvars& m, const char* name) {
  return fs::path(m.programfolder) / "data" / name;
}

void restartpoint(Mainvars& m, Services& s) {
  savegame(m, s, restartslot);
  for (int slot = 1; slot <= m.gameimages.hi(); ++slot) m.gameimages[slot].id = -1;
}

void extractmusic(Mainvars& m, ArchiveSession& archives, const Codepage& cp) {
  const Archive& music = archives.open(dataarchive(m, "music.dat"));
  for (const std::string& line : music.extract_all(fs::path(m.tempfolder) / "music", cp).messages)
    konsolefault(m, line);
}

// Each pattern fills its whole target once; the patterns never change.
void drawpatterns(Run& run) {
  Random& random = run.services.random;
  Mainvars& m = run.vars;
  Canvas& canvas = *run.canvas;
  for (int k = 0; k < 8 && m.noisetargets >= 0; ++k)
    if (drawinto(run.services.graphics, m.noisetargets + k, true)) noiserender(canvas, random);
  for (int k = 0; k < 8 && m.colornoisetargets >= 0; ++k)
    if (drawinto(run.services.graphics, m.colornoisetargets + k, true)) colornoiserender(canvas, random);
  if (drawinto(run.services.graphics, m.scanlinetarget, true)) scanlinerender(canvas);
}

void walksounds(Mainvars& m, SoundSystem& sound) {
  for (int k = 1; k <= m.roomcharcount; ++k) {
    Rroomchar* rc = m.roomchars.get(k);
    if (!rc) break;
    if (!rc->walksound_name.empty()) loadwalksound(m, sound, *rc);
  }
}

void runsteps(Run& run, const std::function<void()>& repaint) {
  Mainvars& m = run.vars;
  Services& s = run.services;
  if (!run.canvas) throw std::runtime_error("the game was loaded before the render device");
  LoadReport report;
  // The loading screen drawn again; loading ends there when the program is
  // asked to end.
  report.repaint = [&run, &repaint] {
    stopifrequested(run.services.stop);
    if (repaint) repaint();
  };
  const Archive gamedat = Archive::open_file(dataarchive(m, "game.dat"));
  if (!readgamedata(m, gamedat, s.archives, s.cp, report)) {
    showerror(run, std::string(versionrefusedmessage));
    run.failed = true;
    requestclose(m);
    return;
  }
  loadsummary(m, report);

  showloading(run, report, "Setting default values...");
  setstartvalues(m, s);
  showloading(run, report, "Creating Restartpoint...");
  restartpoint(m, s);
  showloading(run, report, "Extracting Musicfiles...");
  extractmusic(m, s.archives, s.cp);
  showloading(run, report, "Loading Fonts...");
  loadgamefonts(m, *run.canvas, s.archives, s.cp);

  Preload preload{m, s.graphics, s.images};
  showloading(run, report, "Loading mouseicons...");
  menugeometry(m, s.graphics);
  preloadcursors(preload);
  showloading(run, report, "Loading menu images...");
  preloadtaskbar(preload);
  showloading(run, report, "Loading menu images......");
  preloadcoin(preload);
  showloading(run, report, "Loading menu images.........");
  preloadanyroom(preload);
  showloading(run, report, "Loading item images...");
  preloaditems(preload, s.archives, s.cp);
  showloading(run, report, "Creating specialeffect textures...");
  drawpatterns(run);
  showloading(run, report, "Loading Walksounds...");
  walksounds(m, s.sound);

  showloading(run, report, "Done!");
  note(m, "Starting first cutscene...");
  note(m, "....................................");
  m.gamestate = GameState::loadingdone;
}

}  // namespace

void loadsummary(Mainvars& m, const LoadReport& report) {
  for (const std::string& line : m.startupnotes) konsoleadd(m, line);
  note(m, "All Game Data read :");
  note(m, "   " + std::to_string(m.roomcount) + " Rooms.");
  note(m, "   " + std::to_string(m.roomcharcount) + " Characters.");
  note(m, "   " + std::to_string(m.itemcount) + " Items.");
  note(m, "   " + std::to_string(report.objectcount) + " Objects.");
  note(m, "   " + std::to_string(report.scriptcount) + " Scripts.");
}

void loadgamedata(Run& run, const std::function<void()>& repaint) {
  try {
    runsteps(run, repaint);
  } catch (const Stopped&) {
    // The close follows after the frame.
  } catch (const std::exception& e) {
    showerror(run, std::string("The game could not be loaded: ") + e.what());
    run.vars.versionrefused = true;
    run.failed = true;
    requestclose(run.vars);
  }
}

}  // namespace quillo
