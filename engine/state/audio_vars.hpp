#pragma once
// Sound state: music volumes and cross-fade, the channel rings of sound
// effects, voices and loops, the two music slots, sound-effect presets and
// the media name lists. Streams, decoders and effects are ids handed out by
// the audio layer; 0 = none. The silence tails of the output streams are not
// kept here: the audio thread counts them down, so they live with the
// streams' procedures in the mixer (engine/sound/sound_streams.hpp).

#include <cstdint>
#include <string>

#include "common/table.hpp"
#include "engine/state/fixed_table.hpp"
#include "engine/state/geometry.hpp"
#include "engine/state/media_list.hpp"
#include "engine/state/name_list.hpp"

namespace quillo {

// A sound-effect preset.
struct Rdsp {
  std::string name;
  // 1 freeverb, 2 echo, 3 chorus, 4 distortion, 5 phaser.
  int32_t typ = 0;
  FixedTable<float, 1, 36> werte;  // effect parameters
};

struct AudioVars {
  int32_t musicvolume = 1000;     // target 0..1000
  int32_t musicvolumenow = 1000;  // moved toward musicvolume
  int32_t musicfadespeed = 40;
  // Cross-fade between slot B (-1000) and slot A (+1000).
  int32_t musicfadetarget = -100;
  int32_t musicfadepos = -100;
  int32_t musicavol = 100;  // percent before ducking
  int32_t musicbvol = 100;
  int32_t musicavolout = 0;  // percent after ducking
  int32_t musicbvolout = 0;
  double musicdamp = 1.0;
  bool duckmusic = false;
  bool speechplaying = false;
  std::string currentmusic;
  int32_t speechvolume = 100;
  int32_t soundvolume = 100;
  int32_t soundslot = 1;   // slot the next sound effect takes
  int32_t speechslot = 0;  // voice slot used last
  int32_t loopslot = 1;    // loop slot used last
  int32_t currentdsp = 0;  // preset applied to new sounds; 0 = none
  Table<Rdsp> dsps{1, 25};
  int32_t sounddevice = -1;  // -1 = the default device
  int32_t floatdsp = 0;

  Rmediaspeicher imagemedia;
  Rmediaspeicher soundmedia;
  Rmediaspeicher musicmedia;
  Rmediaspeicher moviemedia;
  int32_t imagemediacount = 0;
  int32_t soundmediacount = 0;
  int32_t musicmediacount = 0;

  // The ring of sound effects, slots 1..40 used.
  Table<uint32_t> soundstreams{0, 41};
  Table<uint32_t> sounddecoders{0, 41};
  Table<float> soundfreqs{0, 41};    // the sound's own sample rate
  Table<uint32_t> soundfx{0, 41};
  Table<std::string> soundnames{0, 41};

  // The ring of voices.
  Table<uint32_t> speechstreams{1, 20};
  Table<uint32_t> speechdecoders{1, 20};
  Table<float> speechfreqs{1, 20};
  Table<uint32_t> speechfx{0, 41};  // 1..20 used

  // The ring of looping sounds.
  Table<uint32_t> loopstreams{1, 10};
  Table<uint32_t> loopdecoders{1, 10};
  Table<float> loopfreqs{1, 10};
  Table<uint32_t> loopfx{1, 10};
  Table<std::string> loopnames{1, 10};
  Table<int32_t> loopvolumes{1, 10};  // percent

  // The two cross-faded music slots A and B.
  Table<uint32_t> musicstreams{1, 2};
  Table<float> musicfreqs{1, 2};
  Table<uint32_t> musicmodules{1, 2};
  Table<float> modulefreqs{1, 2};

  NameList extractedsounds;  // sound files already extracted
};

}  // namespace quillo
