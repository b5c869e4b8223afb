#pragma once
// Music: two pairs, A (entry 1) and B (entry 2), each holding a sound-file
// stream or a module. A new piece starts silent in one pair and the tick
// cross-fades toward it (`musicfadetarget` +1000: pair A audible, -1000:
// pair B), moving the volume toward `musicvolume` on the way and applying
// the ducking under speech (`musicdamp`).

#include "engine/script/services.hpp"

namespace quillo {

// «playmusic (name; [start order, "true" or "noloop"]; ["noloop"])»: starts
// a piece of the music list in the silent pair and turns the cross-fade to
// it. While a cutscene is skipped the statement is kept for the skip's end.
Flow playmusiccommand(Mainvars& m, Services& s, const Statement& st);

// «stopmusic ()»: the audible music fades out (at once while a cutscene is
// skipped).
Flow stopmusiccommand(Mainvars& m, Services& s, const Statement& st);

// «fadespeed (level 1..15)» or «fadespeed (Nms)»: the step per tick of the
// music volume and the cross-fade.
Flow fadespeedcommand(Mainvars& m, Services& s, const Statement& st);

// «musicvolume (0..100)»: the volume the tick moves the music toward.
Flow musicvolumecommand(Mainvars& m, Services& s, const Statement& st);

// The tick's music step: the volume toward `musicvolume`, the cross-fade
// toward `musicfadetarget` (the pair faded out is stopped once the fade
// reaches the target), and the ducking applied to both pairs.
void glidemusic(AudioVars& v, Mixer& mixer);

// The ducking under speech: `speechplaying` ends once nobody speaks; with
// `duckmusic` the damping falls by 0.07 a tick to 0.28 while speech plays
// and rises by 0.004 a tick back to 1 after it.
void duckunderspeech(Mainvars& m);

}  // namespace quillo
