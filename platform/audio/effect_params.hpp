#pragma once
// The five sound effects and their parameter records. Field names and order
// follow the records the game's effect presets are written for; the values
// given here are what a new effect starts with, so fields a caller never sets
// keep them. Values outside a field's range are limited to it when the effect
// runs (a value that is not a number counts as the lower bound).
//
// lChannel, in every record, picks the channels processed: -1 all, else a bit
// mask (bit 0 left or mono, bit 1 right); the other channels pass unchanged.

#include <variant>

namespace quillo {

enum class EffectKind { freeverb = 1, echo = 2, chorus = 3, distortion = 4, phaser = 5 };

// Room reverb of eight comb and four all-pass filters per side.
struct FreeverbParams {
  float fDryMix = 0.0f;    // 0..1, gain of the untouched sound
  float fWetMix = 1.0f;    // 0..3, gain of the reverb
  float fRoomSize = 0.5f;  // 0..1, longer decay when larger
  float fDamp = 0.5f;      // 0..1, more high frequencies absorbed when larger
  float fWidth = 1.0f;     // 0..1, stereo width of the reverb
  int lMode = 0;           // 0 normal, 1 freeze: the room keeps ringing, no new input
  int lChannel = -1;

  bool operator==(const FreeverbParams&) const = default;
};

// Echo with feedback.
struct EchoParams {
  float fDryMix = 1.0f;    // -2..2
  float fWetMix = 0.5f;    // -2..2
  float fFeedback = 0.5f;  // -1..1, share of the echo fed back into the delay
  float fDelay = 0.5f;     // 0..6 seconds
  bool bStereo = false;    // echoes cross from one side to the other
  int lChannel = -1;

  bool operator==(const EchoParams&) const = default;
};

// Chorus and flanger: a delay swept between two lengths by a sine.
struct ChorusParams {
  float fDryMix = 1.0f;     // -2..2
  float fWetMix = 0.5f;     // -2..2
  float fFeedback = 0.0f;   // -1..1
  float fMinSweep = 1.0f;   // 0..6000 milliseconds, shortest delay
  float fMaxSweep = 10.0f;  // 0..6000 milliseconds, longest delay
  float fRate = 1.0f;       // 0..1000 sweeps a second
  int lChannel = -1;

  bool operator==(const ChorusParams&) const = default;
};

// Soft-clipping distortion: out = fVolume * (fDryMix * in + fWetMix * clip).
struct DistortionParams {
  float fDrive = 1.0f;     // 0..5, gain before clipping
  float fDryMix = 0.0f;    // -5..5
  float fWetMix = 1.0f;    // -5..5
  float fFeedback = 0.0f;  // -1..1, share of the last clipped value fed back
  float fVolume = 1.0f;    // 0..2
  int lChannel = -1;

  bool operator==(const DistortionParams&) const = default;
};

// Phaser: six all-pass stages whose frequency sweeps from fFreq up fRange
// octaves and back.
struct PhaserParams {
  float fDryMix = 1.0f;    // -2..2
  float fWetMix = 1.0f;    // -2..2
  float fFeedback = 0.0f;  // -1..1
  float fRate = 1.0f;      // 0..10 sweeps a second
  float fRange = 4.0f;     // 0..10 octaves
  float fFreq = 100.0f;    // 0..1000 Hz, lowest frequency of the sweep
  int lChannel = -1;

  bool operator==(const PhaserParams&) const = default;
};

// One alternative per kind, in the order of EffectKind.
using EffectParams =
    std::variant<FreeverbParams, EchoParams, ChorusParams, DistortionParams, PhaserParams>;

}  // namespace quillo
