#pragma once
// Saved games: the file of a slot, the writer and the reader.

#include <filesystem>
#include <string>

#include "engine/state/mainvars.hpp"
#include "engine/state/save_host.hpp"

namespace quillo {

// The slot that stands for the restart point.
constexpr int restartslot = 99;

// The file of a slot: restart.sav in the temporary game folder for slot 99,
// else "save." + "00" + n below 10, "0" + n from 10 in the "saves" folder
// of the per-game user folder.
std::filesystem::path savefile(int slot, const std::filesystem::path& savefolder,
                               const std::filesystem::path& tempfolder);

// The text of a save file for the state, lines ended by CR LF.
std::string savetext(const Mainvars& m, const SaveHost& host);

// Writes the changeable game state to the slot's file. The file is replaced
// whole or not at all; a failed write throws std::runtime_error and keeps
// the old file.
void savegame(Mainvars& m, SaveHost& host, int slot);

// Restores the game state from the slot's file (slot -1: the slot a fade
// deferred). While a room is shown, the load waits for a fade-out. A file
// that cannot be read changes nothing and says so on the console.
void loadgame(Mainvars& m, SaveHost& host, int slot);

}  // namespace quillo
