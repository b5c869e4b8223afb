#pragma once
// The game's bitmap fonts from data/fonts.dat (their files: font_files.hpp).

#include <exception>
#include <future>
#include <string>
#include <string_view>
#include <vector>

#include "engine/state/font_files.hpp"
#include "engine/state/mainvars.hpp"
#include "platform/archive/parallel_extract.hpp"
#include "platform/canvas/canvas.hpp"

namespace quillo {

// Reads a metrics file: pages, cell size, cells a row, rows a page, then
// advance and drawn width ("9" or "9;7") of each glyph byte 32..255.
// Throws GameDataError naming `file` and the line for text that is not
// such a file, for more than 30 pages, and for a size, count or width
// beyond ±16384.
void readfontmetrics(Rfont& font, std::string_view text, const std::string& file);

// One font read ahead from fonts.dat: its metrics file and its pages
// decoded, or what ended its reading.
struct FontAhead {
  std::string metrics;
  std::vector<DecodedPicture> pages;
  std::exception_ptr failure;
};

// fonts.dat being extracted into the folder "fonts" of the temporary game
// folder, and fonts 1..fontcount being read and decoded, on workers.
struct PendingFonts {
  PendingExtract files;
  std::vector<std::future<FontAhead>> fonts;
};

PendingFonts readfontsahead(ArchiveReaders& readers, const Mainvars& m, const ArchiveFile& fontsdat,
                            const Codepage& cp);

// Loads fonts 1..fontcount once read: metrics into `gamefonts`, pages into
// the canvas (a page that cannot be decoded stays -1 with a console line).
// A missing archive, inner archive, metrics file or page throws
// (ArchiveError, GameDataError), the first in the fonts' order.
void loadgamefonts(Mainvars& m, Canvas& canvas, PendingFonts& pending);

}  // namespace quillo
