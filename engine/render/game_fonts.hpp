#pragma once
// The game's bitmap fonts from data/fonts.dat (their files: font_files.hpp).

#include <string>
#include <string_view>

#include "engine/state/font_files.hpp"
#include "engine/state/mainvars.hpp"
#include "platform/archive/archive_session.hpp"
#include "platform/canvas/canvas.hpp"

namespace quillo {

// Reads a metrics file: pages, cell size, cells a row, rows a page, then
// advance and drawn width ("9" or "9;7") of each glyph byte 32..255.
// Throws GameDataError naming `file` and the line for text that is not
// such a file, for more than 30 pages, and for a size, count or width
// beyond ±16384.
void readfontmetrics(Rfont& font, std::string_view text, const std::string& file);

// Extracts fonts.dat into the folder "fonts" of the temporary game folder
// and loads fonts 1..fontcount: metrics into `gamefonts`, pages decoded in
// memory into the canvas (a page that cannot be decoded stays -1 with a
// console line). A missing archive, inner archive, metrics file or page
// throws (ArchiveError, GameDataError).
void loadgamefonts(Mainvars& m, Canvas& canvas, ArchiveSession& archives, const Codepage& cp);

}  // namespace quillo
