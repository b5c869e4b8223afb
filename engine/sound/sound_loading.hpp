#pragma once
// Loading a sound into a slot of its ring, and a room character's walk sound.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sound/sound_streams.hpp"
#include "engine/state/mainvars.hpp"
#include "engine/state/sound_files.hpp"

namespace quillo {

// Loads the sound `name` (as the script wrote it) into the next slot of a
// ring: channel -1 the sound effects, 0..20 the voices, above 20 the loops;
// below -1 the file is only extracted. The slot's old channels are freed
// first, the new ones are made but not played, at the rate of `timerspeed`.
// The result is the slot that now holds the sound, or 0 when nothing was
// loaded (unknown name, file missing or not decodable, or only extracted):
// callers then play nothing. An unknown or missing sound leaves the ring
// counters as they were. Every failure writes a console line.
int loadsound(Mainvars& m, SoundSystem& sound, const std::string& name, int channel, double timerspeed);

// Makes a room character's walk sound from its `walksound_name`: a decoder
// and an output stream fed from it (`walksoundproc`: the decoder's data
// without its last read, then the silence tail), not played, in place of the
// character's old ones; `walksound_dsp` := 0. `walksound_on` tells whether
// the sound could be made (listed, on disk or in sfx.dat, decodable).
bool loadwalksound(Mainvars& m, SoundSystem& sound, Rroomchar& rc);

}  // namespace quillo
