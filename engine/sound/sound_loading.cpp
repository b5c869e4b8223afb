#include "engine/sound/sound_loading.hpp"

#include <algorithm>
#include <exception>

#include "common/text.hpp"
#include "engine/sound/sound_rings.hpp"
#include "engine/state/console.hpp"
#include "engine/state/sound_files.hpp"

namespace quillo {

namespace {

// Frees a slot and makes the sound's channels in it; false when none could
// be made (the slot then holds none).
bool loadslot(Mainvars& m, SoundSystem& sound, RingKind kind, int slot, const std::filesystem::path& file,
              double timerspeed) {
  SoundRing ring = soundring(m, kind);
  freesoundpair(sound, ring.streams[slot], ring.decoders[slot]);
  ring.fx[slot] = 0;
  SoundPair pair = opensoundpair(sound, file, kind == RingKind::loop ? LastRead::drop : LastRead::keep);
  ring.streams[slot] = pair.stream;
  ring.decoders[slot] = pair.decoder;
  ring.freqs[slot] = pair.freq;
  sound.mixer.set_rate(pair.stream, soundrate(pair.freq, timerspeed));
  return pair.stream != 0;
}

}  // namespace

int loadsound(Mainvars& m, SoundSystem& sound, const std::string& name, int channel, double timerspeed) {
  std::optional<std::string> ext = soundextension(m, lowercase(name));
  if (!ext) {
    konsolefault(m, "Sound not in the sound list: " + name);
    return 0;
  }
  std::optional<std::filesystem::path> file = soundfile(m, sound.archives, sound.cp, name, name + *ext);
  if (!file) konsolefault(m, "Sound file not found: " + name + *ext);
  if (!file || channel < -1) return 0;

  RingKind kind = RingKind::sound;
  int32_t slot = 0;
  if (channel == -1) {
    slot = m.soundslot >= 1 && m.soundslot <= 40 ? m.soundslot : 1;
    m.soundslot = nextslot(slot, 40);
    // The name belonged to the channels freed here; the caller names the slot anew.
    m.soundnames[slot].clear();
  } else if (channel <= 20) {
    kind = RingKind::speech;
    slot = m.speechslot = nextslot(m.speechslot, 20);
  } else {
    kind = RingKind::loop;
    slot = m.loopslot = nextslot(m.loopslot, 10);
  }
  const bool loaded = loadslot(m, sound, kind, slot, *file, timerspeed);
  // A loop slot is found by its name: it is named only when it holds the sound.
  if (kind == RingKind::loop) m.loopnames[slot] = loaded ? name : std::string();
  if (!loaded) konsolefault(m, "Sound file cannot be played: " + name + *ext);
  return loaded ? slot : 0;
}

bool loadwalksound(Mainvars& m, SoundSystem& sound, Rroomchar& rc) {
  const std::string name = lowercase(rc.walksound_name);
  std::optional<std::string> ext = soundextension(m, name);
  std::optional<std::filesystem::path> file;
  if (ext) file = soundfile(m, sound.archives, sound.cp, name, name + *ext);
  rc.walksound_on = false;
  if (!file) return false;
  // The old decoder goes with the old stream: nothing else would free it.
  freesoundpair(sound, rc.walksound, rc.walksound_decode);
  rc.walksound_dsp = 0;
  SoundPair pair = opensoundpair(sound, *file, LastRead::drop);
  rc.walksound = pair.stream;
  rc.walksound_decode = pair.decoder;
  rc.walksound_on = pair.stream != 0;
  return rc.walksound_on;
}

}  // namespace quillo
