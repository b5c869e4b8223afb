#pragma once
// Lines said aloud: the "speech" and "offspeech" commands, the voice that
// plays a line in the voice ring, and the routines that silence everyone
// when the player skips a line or a whole cutscene. The world step counts
// the texts' times down; the interface draws them.

#include <cstdint>
#include <string>

#include "engine/script/services.hpp"

namespace quillo {

// A line's voice, when one plays, and how long its text stays.
struct SpokenLine {
  int32_t time = 1;  // ticks, at least 1
  int32_t slot = 0;  // the voice ring's slot that plays it; 0 = none
};

// Says `text` in `font`. A voice (its name lower-cased) that is neither
// empty nor "dontwait" is loaded into the next slot of the voice ring and
// played with the effect the field `effect` names: the text then stays the
// voice's length, the font's fade in and out and 15 ticks, and the voice the
// same speaker played last (in slot `previous`) stops. Without a voice, or
// when it cannot be had (not in the sound list, missing from sfx.dat, not
// playable), nothing plays and the text stays the two fades, `textspeed`
// ticks a character and 50 ticks.
SpokenLine sayline(Mainvars& m, Services& s, const std::string& text, int font, const std::string& voice,
                   const std::string& effect, int previous);

// Everyone stops talking: the texts of the room characters 1..127 and of
// the narrator go, and every voice and sound effect stops.
void stoptalking(Mainvars& m, Mixer& mixer);

// A click skips the line or wait of a cutscene or dialogue: everyone stops
// talking, the cutscene's wait ends (unless it waits for a walk, or the
// click confirmed a new game), and every moving room object of every room
// jumps to its target.
void skipline(Mainvars& m, Mixer& mixer);

// «speech (character; text; voice; effect; dontwait)»: a room character
// says a line.
Flow speechcommand(Mainvars& m, Services& s, const Statement& statement);

// «offspeech (x; y; text; voice; effect)»: the narrator says a line at a
// place given in walk-grid cells.
Flow offspeechcommand(Mainvars& m, Services& s, const Statement& statement);

}  // namespace quillo
