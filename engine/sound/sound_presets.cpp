/*
 * Finds effect presets by name and puts their values on mixer channels. applypreset replaces the
 * effect on a channel and then calls applydsp, which copies the preset's numbers into the new
 * effect. The caller owns the effect handle and passes it in by reference, so it must keep the
 * same variable for the same channel.
 */
#include "engine/sound/sound_presets.hpp"

#include "common/text.hpp"

namespace quillo {

namespace {

// Reads the effect's record, lets `fill` overwrite fields, writes it back.
template <class P, class Fill>
void update(Mixer& mixer, AudioHandle fx, Fill fill) {
  // The current record is read first so that fields `fill` does not touch survive. If the read
  // fails, nothing is written.
  P params;
  if (!mixer.effect_parameters(fx, params)) return;
  fill(params);
  mixer.set_effect_parameters(fx, params);
}

}  // namespace

void applydsp(const AudioVars& v, Mixer& mixer, AudioHandle fx, int d) {
  const Rdsp* preset = v.dsps.get(d);
  if (!preset) return;
  // The group for a kind starts at 6 * (typ - 1) + 1, so chorus (3) starts at 13. Kinds with fewer
  // than six fields leave the end of their group unread.
  const auto& w = preset->werte;
  switch (preset->typ) {
    case 1:
      update<FreeverbParams>(mixer, fx, [&](FreeverbParams& p) {
        p.fDryMix = w[1], p.fWetMix = w[2], p.fRoomSize = w[3], p.fDamp = w[4], p.fWidth = w[5];
      });
      break;
    case 2:
      update<EchoParams>(mixer, fx, [&](EchoParams& p) {
        p.fDryMix = w[7], p.fWetMix = w[8], p.fFeedback = w[9], p.fDelay = w[10];
      });
      break;
    case 3:
      update<ChorusParams>(mixer, fx, [&](ChorusParams& p) {
        p.fDryMix = w[13], p.fWetMix = w[14], p.fFeedback = w[15];
        p.fMinSweep = w[16], p.fMaxSweep = w[17], p.fRate = w[18];
      });
      break;
    case 4:
      update<DistortionParams>(mixer, fx, [&](DistortionParams& p) {
        p.fDryMix = w[19], p.fWetMix = w[20], p.fFeedback = w[21], p.fVolume = w[22], p.fDrive = w[23];
      });
      break;
    case 5:
      update<PhaserParams>(mixer, fx, [&](PhaserParams& p) {
        p.fDryMix = w[25], p.fWetMix = w[26], p.fFeedback = w[27], p.fRate = w[28], p.fRange = w[29];
      });
      break;
    default:
      break;
  }
}

int choosepreset(const AudioVars& v, std::string_view field) {
  if (field.empty()) return v.currentdsp;
  if (field == "off") return 0;
  for (int d = v.dsps.lo(); d <= v.dsps.hi(); ++d)
    if (lowercase(v.dsps[d].name) == field) return d;
  return v.currentdsp;
}

void applypreset(const AudioVars& v, Mixer& mixer, AudioHandle channel, uint32_t& fx, int d, int lastkind) {
  // Removal comes before the checks, so preset 0 or a kind above `lastkind` still clears the old
  // effect.
  mixer.remove_effect(channel, fx);
  fx = 0;
  const Rdsp* preset = v.dsps.get(d);
  if (!preset || preset->typ < 1 || preset->typ > lastkind) return;
  fx = mixer.add_effect(channel, static_cast<EffectKind>(preset->typ), 0);
  applydsp(v, mixer, fx, d);
}

}  // namespace quillo
