#include "engine/shell/close.hpp"

#include <filesystem>

#include "engine/video/video_commands.hpp"

namespace quillo {

namespace fs = std::filesystem;

namespace {

// Deletes the files directly in a folder (links themselves, not what they
// point to), then the folder when it is empty.
void removefolder(const fs::path& folder) {
  std::error_code ec;
  if (!fs::is_directory(fs::symlink_status(folder, ec))) return;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    if (!entry.is_directory(ec) || entry.is_symlink(ec)) fs::remove(entry.path(), ec);
  }
  fs::remove(folder, ec);
}

// The running marker is shared by every game; a second instance leaves it
// to the first.
void removerunningmarker(const Run& run) {
  if (!run.instancelock.held() || run.vars.savefolder.empty()) return;
  std::error_code ec;
  fs::remove(fs::path(run.vars.savefolder).parent_path() / "ichlaufe.txt", ec);
}

// Only the instance that holds the lock owns the temporary game folder.
void removetempfolder(const Run& run) {
  if (!run.instancelock.held() || run.vars.tempfolder.empty()) return;
  const fs::path temp = run.vars.tempfolder;
  for (const char* sub : {"fonts", "music", "ani"}) removefolder(temp / sub);
  removefolder(temp);
}

// Stops and frees the sound output; nothing when none is open.
void closesound(Run& run) {
  if (!run.audio) return;
  run.audio->pause();
  run.audio.reset();
}

// A playing video ends as "stopavi()" ends it: its decoder thread is done
// and its sound gone before the mixer and the game state go.
void resetvideo(Run& run) {
  stopavi(run.vars, run.services);
  if (run.services.video.windowshown) run.platform.hidevideowindow();
  run.services.video.windowshown = false;
}

}  // namespace

bool FormClose(Run& run) {
  Mainvars& vars = run.vars;
  if (vars.gamestate != GameState::ingame && !vars.versionrefused && !vars.windowlost &&
      !run.services.stop.requested())
    return false;
  vars.gamestate = GameState::closing;
  vars.fadestate = FadeState::leer;
  if (!vars.versionrefused) closesound(run);
  resetvideo(run);
  removerunningmarker(run);
  run.closed = true;
  return true;
}

void serviceclose(Run& run) {
  if (!run.vars.closerequested && !run.services.stop.requested()) return;
  run.vars.closerequested = false;
  FormClose(run);
}

void FormDestroy(Run& run) {
  run.services.timer.setenabled(false);
  run.services.graphics = Graphics{};
  run.services.graphics.cp = &run.cp;
  run.canvas.reset();
  run.services.video.image = no_texture;
  run.device = DeviceState::none;
  removetempfolder(run);
  run.instancelock.release();
  closesound(run);
}

void clearupafterlostdisplay(const Run& run) {
  removerunningmarker(run);
  removetempfolder(run);
}

}  // namespace quillo
