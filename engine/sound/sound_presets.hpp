#pragma once
// The game's sound-effect presets (`dsps`): the one a command chooses, and
// its values applied to the effects set on channels.

#include <cstdint>
#include <string_view>

#include "engine/state/audio_vars.hpp"
#include "platform/audio/mixer.hpp"

namespace quillo {

// Copies preset `d` (1..25) into the effect `fx` made for its kind
// (`typ` 1 freeverb, 2 echo, 3 chorus, 4 distortion, 5 phaser): each kind
// takes its own group of six values of `werte`; the effect's other fields
// keep what they held. Another kind, an unknown preset or an effect of a
// different kind changes nothing.
void applydsp(const AudioVars& v, Mixer& mixer, AudioHandle fx, int d);

// The preset an effect field names (lower-cased): empty the current one
// (`currentdsp`), "off" none (0), else the first preset of that name
// (compared lower-cased), or the current one when no preset has it.
int choosepreset(const AudioVars& v, std::string_view field);

// The effect `fx` held on `channel` is removed (fx := 0); then, for preset
// `d` of a kind 1..`lastkind`, an effect of its kind is set on the channel,
// kept in `fx`, and given the preset's values. Preset 0 leaves no effect.
void applypreset(const AudioVars& v, Mixer& mixer, AudioHandle channel, uint32_t& fx, int d, int lastkind = 5);

}  // namespace quillo
