#pragma once
// The game's sound-effect presets (`dsps`) applied to the effects set on
// channels.

#include "engine/state/audio_vars.hpp"
#include "platform/audio/mixer.hpp"

namespace quillo {

// Copies preset `d` (1..25) into the effect `fx` made for its kind
// (`typ` 1 freeverb, 2 echo, 3 chorus, 4 distortion, 5 phaser): each kind
// takes its own group of six values of `werte`; the effect's other fields
// keep what they held. Another kind, an unknown preset or an effect of a
// different kind changes nothing.
void applydsp(const AudioVars& v, Mixer& mixer, AudioHandle fx, int d);

}  // namespace quillo
