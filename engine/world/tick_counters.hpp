#pragma once
// The small per-tick state of the world step: lights and transparencies
// moving toward their targets, the sliding room change, the screen shake,
// and the countdowns of double clicks, item removals, key presses, the
// cursor wheel and the dialogue skip.

#include "common/random.hpp"
#include "engine/state/mainvars.hpp"

namespace quillo {

// The double-click window closes by a tick.
void countdoubleclick(Mainvars& m);

// Every light and alpha moves 7 toward its target per tick, taking it when
// closer: the room characters' lights, the current room's lights (not while
// the room is blank), the lights and then the alphas of the objects of
// every named room, and the room characters' alphas.
void fadelights(Mainvars& m);

// The sliding room change moves 10 per tick toward rest on each axis; the
// room picture's offset follows it.
void slideroom(Mainvars& m);

// The room picture's offset for the slide's present count.
void placeslide(Mainvars& m);

// The shake flips the sides of its offsets at random and shrinks them with
// its time once that falls below its strength.
void shakescreen(Mainvars& m, Random& random);

// The window after an item removal closes by a tick; at its end no item
// place is held.
void countitemremoval(Mainvars& m);

// A pressed key's count runs down; below 1 the press is forgotten.
void countkeys(Mainvars& m);

// The wheel's up and down windows and the delay before a click skips a
// dialogue line close by a tick.
void countwheelandskip(Mainvars& m);

}  // namespace quillo
