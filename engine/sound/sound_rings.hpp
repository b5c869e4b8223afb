#pragma once
// The three rings of channel slots that play the scripts' sounds (40 sound
// effects, 20 voices, 10 loops), and the playback rate that follows the game
// speed.

#include <cstdint>

#include "common/table.hpp"
#include "engine/state/mainvars.hpp"
#include "platform/audio/mixer.hpp"

namespace quillo {

enum class RingKind { sound, speech, loop };

// The tables of one ring, slots 1..size.
struct SoundRing {
  RingKind kind;
  int size;
  Table<uint32_t>& streams;
  Table<uint32_t>& decoders;
  Table<float>& freqs;  // each stream's rate as created
  Table<uint32_t>& fx;
};

SoundRing soundring(AudioVars& vars, RingKind kind);

// The next slot of a ring counter: + 1, or 1 after the ring's last slot (or
// when the counter lies outside the ring).
int32_t nextslot(int32_t slot, int size);

// Round(base / 50 x min(speed, 125)): the rate of a sound created at `base`
// frames a second at timer speed `speed` (50 normal). A base of 0 gives 0,
// the channel's own rate.
float soundrate(float base, double speed);

// Makes the sounds follow the timer speed when it differs from the speed
// last applied (`effects`.soundspeed) and no cutscene is being skipped: every
// ring slot, the walk sound of every room character, the two music streams
// and the two modules get soundrate(their base rate, speed); then
// `soundspeed` := speed.
void followsoundspeed(Mainvars& m, Mixer& mixer, double speed);

}  // namespace quillo
