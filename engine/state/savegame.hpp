#pragma once
// Saved games: the file of a slot, the writer and the reader. The reader
// reads into a copy of the state; the interpreter applies it (see
// engine/script/saved_games.hpp).

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/random.hpp"
#include "common/read_result.hpp"
#include "engine/state/mainvars.hpp"

namespace quillo {

// The slot that stands for the restart point.
constexpr int restartslot = 99;

// The file of a slot: restart.sav in the temporary game folder for slot 99,
// else "save." + "00" + n below 10, "0" + n from 10 in the "saves" folder
// of the per-game user folder.
std::filesystem::path savefile(int slot, const std::filesystem::path& savefolder,
                               const std::filesystem::path& tempfolder);

// The text of a save file for the state and the frame timer's speed, lines
// ended by CR LF.
std::string savetext(const Mainvars& m, double timerspeed);

// Writes the changeable game state to the slot's file and says so on the
// console. The file is replaced whole or not at all; a failed write throws
// std::runtime_error and keeps the old file.
void writesavegame(Mainvars& m, double timerspeed, int slot);

// A saved game read into a copy of the state, with what the file asks of
// the running engine once the copy is applied: the timer speed, the canvas
// smoothing, and statements to run (walk sounds, particles).
struct StagedGame {
  Mainvars state;
  std::optional<double> timerspeed;
  std::optional<bool> antialias;
  std::vector<std::string> scriptlines;
};

// Reads a save file into a copy of `m`; the effects' random parts come from
// `random`. A file that cannot be opened or read to its end gives no value
// and says why ("save.001, line 12: ...").
ReadResult<StagedGame> readsavegame(const Mainvars& m, Random& random, const std::filesystem::path& file);

}  // namespace quillo
