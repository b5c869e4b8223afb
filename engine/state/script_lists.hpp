#pragma once
// Preparing the game's script lists: comments removed at load, and the brace
// tables that let a false block be skipped in one jump.

#include <string_view>

#include "engine/state/mainvars.hpp"

namespace quillo {

// The script list of a kind: 1 room, 2 cutscene, 3 item, 4 room character,
// 5 room object (index room, sub-index object), 6 walk-map cell (index room,
// sub-index column, row). nullptr when it does not exist.
TStringList* scriptlist(Mainvars& m, int kind, int index, int subindex = 0, int row = 0);

// Removes the comments of that script list; nothing when it does not exist.
void stripcomments(Mainvars& m, int kind, int index, int subindex = 0, int row = 0);

// Fills loop1bracecache (choice 1) or loop2bracecache (2) with the braces of
// one line: (opening column, matching closing column or length + 1); the
// brace in column 1 is never recorded. At most 200 entries. Result false.
bool bracepositions(Mainvars& m, int choice, std::string_view line);

// Fills mainbracecache with the blocks of a cutscene's script, lines counted
// from 0 and columns from 1; a block left open ends after the last line.
// Result false.
bool cutsceneblocks(Mainvars& m, int cutscene);

}  // namespace quillo
