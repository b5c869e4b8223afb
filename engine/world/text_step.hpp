#pragma once
// The per-tick state of what is drawn as text and pictures over the room:
// the picture-sequence animation, the live evaluation of the free texts
// and their fades.

#include "engine/script/services.hpp"

namespace quillo {

// The running picture sequence moves on by its step (back when played
// backwards); past its last frame (before its first) "stopanimation()"
// runs.
void animatemovie(Mainvars& m, Services& s);

// Half of the 1000 text lines, round-robin from `textevalpos`, get their
// shown text afresh from their real text with its references replaced; the
// text-input field's shown text too while it is active.
void evaluatetexts(Mainvars& m, const Clock& clock);

// The shown text lines fade in over their font's `fading` ticks; lines
// going down fade out and are hidden at 0. A font without fading (or a
// line with no font) shows at once and hides at once.
void fadetexts(Mainvars& m);

}  // namespace quillo
