/*
 * Turns a sound's name into playable channels. The name is looked up in the sound table for its
 * file extension, the file is searched for in the temporary folder and unpacked from sfx.dat if
 * absent, and the opened stream and decoder go into a ring slot or into a room character. A second
 * route unpacks the sounds of a whole cutscene, room, object or character in one batch without
 * opening them. Both routes share `extractedsounds`, which the batch route reads to skip names
 * already asked for.
 */
#include "engine/shell/sound_loading.hpp"

#include <algorithm>
#include <exception>

#include "common/files.hpp"
#include "common/text.hpp"
#include "engine/shell/sound_rings.hpp"
#include "engine/state/console.hpp"

namespace quillo {

namespace {

std::filesystem::path sfxarchive(const Mainvars& m) {
  return std::filesystem::path(m.programfolder) / "data" / "sfx.dat";
}

// Lists of names compare ignoring case, as the game's name lists always did.
bool holds(const TStringList& list, std::string_view name) {
  return std::any_of(list.begin(), list.end(), [&](const std::string& s) { return equals_nocase(s, name); });
}

// The result points into the game state and is not a copy. `object` matters only for "obj"; an
// unknown kind or a missing element gives null, which extractsounds takes as nothing to do.
const TStringList* soundlist(const Mainvars& m, std::string_view kind, int index, int object) {
  if (kind == "cut") {
    const Rcutscene* c = m.cutscenes.get(index);
    return c ? &c->exlist : nullptr;
  }
  if (kind == "roo" || kind == "obj") {
    const Rroom* r = m.rooms.get(index);
    if (!r) return nullptr;
    if (kind == "roo") return &r->exlist;
    const Rroomobj* o = r->objekt.get(object);
    return o ? &o->exlist : nullptr;
  }
  if (kind == "cha") {
    const Rroomchar* rc = m.roomchars.get(index);
    return rc ? &rc->exlist : nullptr;
  }
  return nullptr;
}

// Frees a slot and makes the sound's channels in it; false when none could
// be made (the slot then holds none).
bool loadslot(Mainvars& m, SoundSystem& sound, RingKind kind, int slot, const std::filesystem::path& file,
              double timerspeed) {
  SoundRing ring = soundring(m, kind);
  // The old pair is freed before its handles are overwritten below, since the slot is where they
  // are kept.
  freesoundpair(sound, ring.streams[slot], ring.decoders[slot]);
  ring.fx[slot] = 0;
  // Loops are opened without the decoder's last read, as walk sounds are; effects and voices keep
  // it.
  SoundPair pair = opensoundpair(sound, file, kind == RingKind::loop ? LastRead::drop : LastRead::keep);
  ring.streams[slot] = pair.stream;
  ring.decoders[slot] = pair.decoder;
  ring.freqs[slot] = pair.freq;
  // The slot keeps the file's own rate in `freqs`; only the mixer gets the one adjusted for
  // `timerspeed`.
  sound.mixer.set_rate(pair.stream, soundrate(pair.freq, timerspeed));
  return pair.stream != 0;
}

}  // namespace

std::optional<std::string> soundextension(const AudioVars& v, std::string_view key) {
  if (key.empty()) return std::nullopt;
  // The count may be larger than the table: with a count of 500 and a last index of 300 the search
  // stops at 300.
  const int last = std::min(v.soundmediacount, v.soundmedia.name.hi());
  for (int k = 1; k <= last; ++k)
    if (v.soundmedia.name[k] == key) return "." + lowercase(v.soundmedia.endung[k]);
  return std::nullopt;
}

void extractfromsfx(Mainvars& m, SoundSystem& sound, const std::vector<std::string>& members) {
  try {
    const Archive& archive = sound.archives.open(sfxarchive(m));
    ExtractResult result = archive.extract(members, m.tempfolder, sound.cp);
    for (const std::string& line : result.messages) konsoleadd(m, engineconsoleline(line));
  } catch (const std::exception& e) {
    // The archive cannot be opened, or the temporary folder cannot be written.
    konsoleadd(m, engineconsoleline(e.what()));
  }
}

std::optional<std::filesystem::path> soundfile(Mainvars& m, SoundSystem& sound, const std::string& name,
                                               const std::string& member) {
  if (!is_safe_component(member)) return std::nullopt;
  const std::string utf8 = to_utf8(member, sound.cp);
  // A file already on disk is used as it is, and its name is then not added to `extractedsounds`.
  if (auto file = find_nocase(m.tempfolder, utf8)) return file;
  m.extractedsounds.push_back(name);
  extractfromsfx(m, sound, {member});
  // extractfromsfx returns nothing and only logs its failures, so this second search is what tells
  // whether the file arrived.
  return find_nocase(m.tempfolder, utf8);
}

int loadsound(Mainvars& m, SoundSystem& sound, const std::string& name, int channel, double timerspeed) {
  // soundextension compares exactly, so the key is lower-cased here, while the member name below
  // keeps the script's spelling.
  std::optional<std::string> ext = soundextension(m, lowercase(name));
  if (!ext) return 0;
  std::optional<std::filesystem::path> file = soundfile(m, sound, name, name + *ext);
  // This check stands after soundfile so that a channel below -1 still unpacks the file, and
  // before any ring counter moves.
  if (!file || channel < -1) return 0;

  RingKind kind = RingKind::sound;
  int32_t slot = 0;
  if (channel == -1) {
    // `soundslot` holds the slot to use now and is advanced afterwards; a value outside 1..40,
    // such as 0, starts at slot 1. The voice and loop counters hold the slot used last, so they
    // advance first.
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
  if (!loaded) konsoleadd(m, engineconsoleline("Sound file cannot be played: " + name + *ext));
  return loaded ? slot : 0;
}

bool loadwalksound(Mainvars& m, SoundSystem& sound, Rroomchar& rc) {
  const std::string name = lowercase(rc.walksound_name);
  std::optional<std::string> ext = soundextension(m, name);
  std::optional<std::filesystem::path> file;
  if (ext) file = soundfile(m, sound, name, name + *ext);
  // Switched off before the early return, so a character whose sound has no file does not count as
  // having one.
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

void addsoundmembers(Mainvars& m, const TStringList& names, std::vector<std::string>& members) {
  for (const std::string& name : names) {
    // The name is marked below as soon as it is accepted, so of "door" and "Door" in one list the
    // second is dropped here.
    if (holds(m.extractedsounds, name)) continue;
    std::optional<std::string> ext = soundextension(m, name);
    if (!ext) continue;
    std::string member = name + *ext;
    if (holds(members, member)) continue;
    members.push_back(member);
    // Marked before the extraction has run: later batches do not ask again even if it fails, but
    // soundfile does not consult this list and still tries.
    m.extractedsounds.push_back(name);
  }
}

void extractsounds(Mainvars& m, SoundSystem& sound, std::string_view kind, int index, int object) {
  const TStringList* list = soundlist(m, kind, index, object);
  if (!list) return;
  std::vector<std::string> members;
  addsoundmembers(m, *list, members);
  if (!members.empty()) extractfromsfx(m, sound, members);
}

}  // namespace quillo
