/*
 * Builds a slot's path from its number alone, without touching the disk.
 */
#include <string>

#include "engine/state/savegame.hpp"

namespace quillo {

std::filesystem::path savefile(int slot, const std::filesystem::path& savefolder,
                               const std::filesystem::path& tempfolder) {
  if (slot == restartslot) return tempfolder / "restart.sav";
  // Slot 7 gives save.007 and 42 gives save.042; 99 has already returned, so save.099 never
  // arises.
  return savefolder / "saves" /
         ("save." + std::string(slot < 10 ? "00" : "0") + std::to_string(slot));
}

}  // namespace quillo
