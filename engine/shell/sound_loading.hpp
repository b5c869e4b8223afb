#pragma once
// Finding a sound's file, extracting it from data/sfx.dat into the temporary
// game folder, and loading it into a slot of its ring.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/shell/sound_streams.hpp"
#include "engine/state/mainvars.hpp"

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
void extractfromsfx(Mainvars& m, SoundSystem& sound, const std::vector<std::string>& members);

// The file of archive member `member` in the temporary game folder, found
// ignoring case; when it is not there it is extracted first and `name` joins
// `extractedsounds`. Nothing when it is still missing or `member` is no
// plain file name (a path, "..").
std::optional<std::filesystem::path> soundfile(Mainvars& m, SoundSystem& sound, const std::string& name,
                                               const std::string& member);

// Loads the sound `name` (as the script wrote it) into the next slot of a
// ring: channel -1 the sound effects, 0..20 the voices, above 20 the loops;
// below -1 the file is only extracted. The slot's old channels are freed
// first, the new ones are made but not played, at the rate of `timerspeed`.
// The result is the slot that now holds the sound, or 0 when nothing was
// loaded (unknown name, file missing or not decodable, or only extracted):
// callers then play nothing. An unknown or missing sound leaves the ring
// counters as they were.
int loadsound(Mainvars& m, SoundSystem& sound, const std::string& name, int channel, double timerspeed);

// Makes a room character's walk sound from its `walksound_name`: a decoder
// and an output stream fed from it (`walksoundproc`: the decoder's data
// without its last read, then the silence tail), not played, in place of the
// character's old ones; `walksound_dsp` := 0. `walksound_on` tells whether
// the sound could be made (listed, on disk or in sfx.dat, decodable).
bool loadwalksound(Mainvars& m, SoundSystem& sound, Rroomchar& rc);

// Adds to a batch of sfx.dat members the file of every sound in `names`
// that is listed and not extracted yet (each member once); the names join
// `extractedsounds`.
void addsoundmembers(Mainvars& m, const TStringList& names, std::vector<std::string>& members);

// Extracts in one pass every sound in the sound list of an element that was
// not extracted yet: kind "cut" cutscene `index`, "roo" room `index`, "obj"
// room object `object` of room `index`, "cha" room character `index`. Each
// member is asked for once; the names join `extractedsounds`.
void extractsounds(Mainvars& m, SoundSystem& sound, std::string_view kind, int index, int object);

}  // namespace quillo
