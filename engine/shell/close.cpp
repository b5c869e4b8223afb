#include "engine/shell/close.hpp"

#include <filesystem>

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

}  // namespace

bool FormClose(Shell& shell) {
  Mainvars& vars = shell.vars;
  if (vars.gamestate != "ingame" && !vars.versionrefused) return false;
  vars.gamestate = "closing";
  vars.fadestate = "leer";
  if (!vars.versionrefused && shell.audio) shell.audio->closedevice();
  // The running marker is shared by every game; a second instance leaves
  // it to the first.
  if (shell.instancelock.held() && !vars.savefolder.empty()) {
    std::error_code ec;
    fs::remove(fs::path(vars.savefolder).parent_path() / "ichlaufe.txt", ec);
  }
  shell.closed = true;
  return true;
}

void serviceclose(Shell& shell) {
  if (!shell.closerequested) return;
  shell.closerequested = false;
  FormClose(shell);
}

void FormDestroy(Shell& shell) {
  shell.timer.setenabled(false);
  shell.graphics = Graphics{};
  shell.graphics.cp = &shell.cp;
  shell.canvas.reset();
  shell.device = DeviceState::none;
  if (shell.instancelock.held() && !shell.vars.tempfolder.empty()) {
    const fs::path temp = shell.vars.tempfolder;
    for (const char* sub : {"fonts", "music", "ani"}) removefolder(temp / sub);
    removefolder(temp);
  }
  shell.instancelock.release();
  if (shell.audio) shell.audio->closedevice();
}

}  // namespace quillo
