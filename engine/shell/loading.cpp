#include "engine/shell/loading.hpp"

#include <exception>
#include <filesystem>
#include <future>
#include <optional>
#include <stdexcept>
#include <unordered_set>

#include "common/files.hpp"
#include "common/stop_request.hpp"
#include "engine/shell/error_box.hpp"
#include "engine/shell/preload.hpp"
#include "engine/render/game_fonts.hpp"
#include "engine/render/pattern_passes.hpp"
#include "engine/script/saved_games.hpp"
#include "engine/sound/sound_loading.hpp"
#include "engine/shell/start_values.hpp"
#include "engine/state/console.hpp"
#include "platform/archive/parallel_extract.hpp"
#include "platform/canvas/decode_image.hpp"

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

// The loader's work read, extracted and decoded ahead on worker threads,
// their tasks sharing archive handles; the main thread takes the results at
// the steps that need them, in the order of the sequence. The workers end
// with the loader, on every path out of it.
struct LoadAhead {
  // The workers decode pictures.
  ArchiveReaders readers{end_decoding_thread};
  std::optional<PendingExtract> music;
  std::optional<PendingFonts> fonts;
  std::optional<PendingPictures> pictures;
  ItemSounds itemsounds;
  std::future<void> restart;
  // A handle on the sound and on the picture archive opened on a worker
  // while game.dat is read, to become the run's own: the sound archive's at
  // its first use, the picture archive's once the pictures read ahead (whose
  // tasks borrow it meanwhile) are in. Neither the loader nor the first room
  // waits for an archive to open.
  std::future<void> gfx;
  std::future<void> sfx;
};

std::future<void> openahead(ArchiveReaders& readers, ArchiveFile archive) {
  return readers.workers.submit([&readers, archive] { readers.handles.borrow(archive); });
}

// A handle the workers opened joins the run's archives. When there is none
// (the archive cannot be opened) the run opens it when asked for, and says
// why not.
void adopt(ArchiveSession& archives, ArchiveReaders& readers, std::future<void>& opened, const fs::path& file) {
  try {
    opened.get();
  } catch (const ArchiveError&) {
  }
  if (std::optional<Archive> archive = readers.handles.take(file)) archives.adopt(file, std::move(*archive));
}

ArchiveFile mediaarchive(const Mainvars& m, const char* name, const std::optional<std::string>& password) {
  return {dataarchive(m, name), password};
}

// The restart point is written on a worker and waited for before "Done!".
// It is written from the state as it stands at its place in the sequence:
// the steps after it change nothing a save holds (they fill fonts, image
// slots, the menu's and the coin's geometry, the extracted sounds and the
// walk-sound streams).
void restartpoint(Mainvars& m, Services& s, LoadAhead& ahead) {
  ahead.restart = ahead.readers.workers.submit(
      [&m, file = savefile(restartslot, m.savefolder, m.tempfolder), speed = s.timer.speed()] {
        write_file_atomic(file, savetext(m, speed));
      });
  savedline(m, restartslot);
  aftersave(m, s);
  for (int slot = 1; slot <= m.gameimages.hi(); ++slot) m.gameimages[slot].id = -1;
}

// The temporary game folder as the pictures are taken, listed once: the
// restart point is there, and the items' sounds, which are extracted
// meanwhile, are not yet (they follow the pictures), but for files of their
// names that were there before.
std::unordered_set<std::string> picturetimefolder(const Mainvars& m, const std::unordered_set<std::string>& beforesounds,
                                                  const ItemSounds& sounds) {
  std::unordered_set<std::string> names = folder_entries(m.tempfolder);
  for (const std::string& file : sounds.files)
    if (!beforesounds.contains(file)) names.erase(file);
  names.insert(savefile(restartslot, m.savefolder, m.tempfolder).filename().string());
  return names;
}

void extractmusic(Mainvars& m, PendingExtract& music) {
  for (const std::string& line : music.result().messages) konsolefault(m, line);
}

// While the steps between take the pictures read ahead, the image cache
// serves them; afterwards it reads files again.
class ServedAhead {
 public:
  ServedAhead(ImageCache& cache, const FetchedPictures& pictures, std::unordered_set<std::string>& tempnames)
      : cache_(cache), ahead_{pictures, tempnames} {
    cache_.ahead = &ahead_;
  }
  ~ServedAhead() { cache_.ahead = nullptr; }
  ServedAhead(const ServedAhead&) = delete;
  ServedAhead& operator=(const ServedAhead&) = delete;

 private:
  ImageCache& cache_;
  const PicturesAhead ahead_;
};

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
  if (!opengamedata(m, gamedat, report)) {
    showerror(run, std::string(versionrefusedmessage));
    run.failed = true;
    requestclose(m);
    return;
  }
  // The music and the fonts need only the password: they are read while
  // the rest of game.dat is.
  LoadAhead ahead;
  const std::optional<std::string> password = peekpassword(gamedat);
  ahead.music.emplace(ahead.readers, mediaarchive(m, "music.dat", password), std::nullopt,
                      fs::path(m.tempfolder) / "music", s.cp);
  ahead.sfx = openahead(ahead.readers, mediaarchive(m, "sfx.dat", password));
  ahead.gfx = openahead(ahead.readers, mediaarchive(m, "gfx.dat", password));
  ahead.fonts.emplace(readfontsahead(ahead.readers, m, mediaarchive(m, "fonts.dat", password), s.cp));
  readgameelements(m, gamedat, s.archives, s.cp, report);
  loadsummary(m, report);
  ahead.pictures.emplace(ahead.readers, mediaarchive(m, "gfx.dat", password),
                         picturefiles(m, preloadpictures(m)));

  showloading(run, report, "Setting default values...");
  adopt(s.archives, ahead.readers, ahead.sfx, dataarchive(m, "sfx.dat"));
  setstartvalues(m, s);
  const std::unordered_set<std::string> beforesounds = folder_entries(m.tempfolder);
  ahead.itemsounds = startitemsounds(m, ahead.readers, mediaarchive(m, "sfx.dat", password), s.cp);
  showloading(run, report, "Creating Restartpoint...");
  restartpoint(m, s, ahead);
  showloading(run, report, "Extracting Musicfiles...");
  extractmusic(m, *ahead.music);
  showloading(run, report, "Loading Fonts...");
  loadgamefonts(m, *run.canvas, *ahead.fonts);

  const FetchedPictures pictures = ahead.pictures->result();
  adopt(s.archives, ahead.readers, ahead.gfx, dataarchive(m, "gfx.dat"));
  Preload preload{m, s.graphics, s.images};
  {
    std::unordered_set<std::string> tempnames = picturetimefolder(m, beforesounds, ahead.itemsounds);
    ServedAhead served(s.images, pictures, tempnames);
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
    preloaditems(preload, ahead.itemsounds);
  }
  showloading(run, report, "Creating specialeffect textures...");
  drawpatterns(run);
  showloading(run, report, "Loading Walksounds...");
  walksounds(m, s.sound);
  ahead.restart.get();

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
