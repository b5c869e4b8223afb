#pragma once
// The game's sound files: found through the sound list, extracted from
// data/sfx.dat into the temporary game folder (flat, under lower-case
// names) the first time they are needed.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/codepage.hpp"
#include "engine/state/mainvars.hpp"
#include "platform/archive/archive_session.hpp"

namespace quillo {

// "." + the lower-cased extension of the first `soundmedia` entry
// 1..`soundmediacount` whose name equals `key`; nothing for an empty key or
// when no entry has it.
std::optional<std::string> soundextension(const AudioVars& v, std::string_view key);

// Extracts `members` (found ignoring case) from data/sfx.dat of the program
// folder into the temporary game folder, flat under lower-case names.
// Members the archive lacks are skipped; an archive that cannot be opened,
// members that cannot be read and a folder that cannot be written are
// logged to the console.
void extractfromsfx(Mainvars& m, ArchiveSession& archives, const Codepage& cp, const std::vector<std::string>& members);

// The file of archive member `member` in the temporary game folder, found
// ignoring case; when it is not there it is extracted first and `name` joins
// `extractedsounds`. Nothing when it is still missing or `member` is no
// plain file name (a path, "..").
std::optional<std::filesystem::path> soundfile(Mainvars& m, ArchiveSession& archives, const Codepage& cp, const std::string& name,
                                               const std::string& member);

// Adds to a batch of sfx.dat members the file of every sound in `names`
// that is listed and not extracted yet (each member once, ignoring case);
// the names join `extractedsounds`.
void addsoundmembers(Mainvars& m, const TStringList& names, NameList& members);

// The elements that list the sounds their scripts use.
enum class SoundList { cutscene, room, roomobject, roomchar };

// Extracts in one pass every sound in the sound list of an element that was
// not extracted yet: cutscene `index`, room `index`, room object `object`
// of room `index`, room character `index`. Each member is asked for once;
// the names join `extractedsounds`.
void extractsounds(Mainvars& m, ArchiveSession& archives, const Codepage& cp, SoundList kind, int index,
                   int object = 0);

}  // namespace quillo
