#pragma once
// The game's media lists (music, videos) and archives: a name from a
// script only selects an entry of a list; the file is the entry's own.

#include <string>
#include <string_view>
#include <vector>

#include "common/codepage.hpp"
#include "engine/state/mainvars.hpp"
#include "platform/archive/archive_session.hpp"

namespace quillo {

// The first entry 1..`count` of the list whose name equals `name` (the
// caller lower-cases it); 0 when none does or the name is empty.
int mediaentry(const Rmediaspeicher& list, int count, std::string_view name);

// The extension of entry `k`, lower-cased, without a dot.
std::string mediaextension(const Rmediaspeicher& list, int k);

// The archive member of entry `k`: its name, "." and its extension.
std::string mediamember(const Rmediaspeicher& list, int k);

// Extracts `members` (found ignoring case) from the media archive
// `archive` of the data folder into the temporary game folder, flat under
// lower-case names. Members the archive lacks are skipped; an archive that
// cannot be opened, members that cannot be read and a folder that cannot
// be written are logged to the console.
void extractmedia(Mainvars& m, ArchiveSession& archives, const Codepage& cp, std::string_view archive,
                  const std::vector<std::string>& members);

}  // namespace quillo
