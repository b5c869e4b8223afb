/*
 * Maps a ring kind to its tables, steps the ring counters, and scales playback rates with the game
 * speed. Rates are computed from the stored base rate, not from the last rate set, so rounding
 * does not pile up.
 */
#include "engine/sound/sound_rings.hpp"

#include <algorithm>
#include <cmath>

namespace quillo {

// The result refers to the tables inside `v` and must not outlive it.
SoundRing soundring(AudioVars& v, RingKind kind) {
  switch (kind) {
    case RingKind::speech:
      return {kind, 20, v.speechstreams, v.speechdecoders, v.speechfreqs, v.speechfx};
    case RingKind::loop:
      return {kind, 10, v.loopstreams, v.loopdecoders, v.loopfreqs, v.loopfx};
    case RingKind::sound:
      break;
  }
  return {RingKind::sound, 40, v.soundstreams, v.sounddecoders, v.soundfreqs, v.soundfx};
}

int32_t nextslot(int32_t slot, int size) { return slot >= 1 && slot < size ? slot + 1 : 1; }

float soundrate(float base, double speed) {
  // A base of 44100 at speed 100 gives 88200; at speed 200 the cap of 125 applies and gives
  // 110250.
  return static_cast<float>(std::nearbyint(base / 50.0 * std::min(speed, 125.0)));
}

namespace {

void setrates(Mixer& mixer, const Table<uint32_t>& channels, const Table<float>& freqs, double speed) {
  for (int k = channels.lo(); k <= channels.hi(); ++k)
    if (const float* base = freqs.get(k)) mixer.set_rate(channels[k], soundrate(*base, speed));
}

}  // namespace

void followsoundspeed(Mainvars& m, Mixer& mixer, double speed) {
  // While a cutscene is skipped `soundspeed` is left alone, so the first call afterwards still
  // sees the difference and catches up.
  if (speed == m.effects.soundspeed || (m.cutmode.incutscene && m.cutmode.jumpover)) return;
  // Entries that hold no stream (0, and 0 and 41 of the sound-effect ring) are no-ops.
  setrates(mixer, m.soundstreams, m.soundfreqs, speed);
  setrates(mixer, m.speechstreams, m.speechfreqs, speed);
  setrates(mixer, m.loopstreams, m.loopfreqs, speed);
  setrates(mixer, m.musicstreams, m.musicfreqs, speed);
  setrates(mixer, m.musicmodules, m.modulefreqs, speed);
  for (const Rroomchar& rc : m.roomchars)
    if (!rc.instance.empty() && rc.walksound != 0) mixer.set_rate(rc.walksound, soundrate(rc.walksound_freq, speed));
  m.effects.soundspeed = speed;
}

}  // namespace quillo
