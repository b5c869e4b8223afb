/*
 * Gets sound files out of the sfx archive into the temporary folder, where they are looked up
 * ignoring case. A single sound goes through soundfile, which tries the folder first; an element's
 * whole list goes through extractsounds, which gathers the members still wanted so that one
 * extraction call serves them together. Both routes end in extractfromsfx and record names in
 * extractedsounds, which the batch route consults to skip sounds.
 */
#include "engine/state/sound_files.hpp"

#include <exception>

#include "common/files.hpp"
#include "common/text.hpp"
#include "engine/state/console.hpp"

namespace quillo {

namespace {

std::filesystem::path sfxarchive(const Mainvars& m) {
  return std::filesystem::path(m.programfolder) / "data" / "sfx.dat";
}

const TStringList* soundlist(const Mainvars& m, SoundList kind, int index, int object) {
  switch (kind) {
    case SoundList::cutscene: {
      const Rcutscene* c = m.cutscenes.get(index);
      return c ? &c->exlist : nullptr;
    }
    case SoundList::room: {
      const Rroom* r = m.rooms.get(index);
      return r ? &r->exlist : nullptr;
    }
    case SoundList::roomobject: {
      const Rroom* r = m.rooms.get(index);
      const Rroomobj* o = r ? r->objekt.get(object) : nullptr;
      return o ? &o->exlist : nullptr;
    }
    case SoundList::roomchar: {
      const Rroomchar* rc = m.roomchars.get(index);
      return rc ? &rc->exlist : nullptr;
    }
  }
  return nullptr;
}

}  // namespace

std::optional<std::string> soundextension(const AudioVars& v, std::string_view key) {
  const int k = firstmediaexact(v.soundmedia, key);
  // The search is not given the count, so a match past the counted entries is turned down here:
  // with soundmediacount 5, a hit at 6 gives nothing, just like -1.
  if (k == -1 || k > v.soundmediacount) return std::nullopt;
  return "." + lowercase(v.soundmedia.endung[k]);
}

void extractfromsfx(Mainvars& m, ArchiveSession& archives, const Codepage& cp, const std::vector<std::string>& members) {
  try {
    const Archive& archive = archives.open(sfxarchive(m));
    ExtractResult result = archive.extract(members, m.tempfolder, cp);
    for (const std::string& line : result.messages) konsolefault(m, line);
  } catch (const std::exception& e) {
    // The archive cannot be opened, or the temporary folder cannot be written.
    konsolefault(m, e.what());
  }
}

std::optional<std::filesystem::path> soundfile(Mainvars& m, ArchiveSession& archives, const Codepage& cp, const std::string& name,
                                               const std::string& member) {
  if (!is_safe_component(member)) return std::nullopt;
  const std::string utf8 = to_utf8(member, cp);
  if (auto file = find_nocase(m.tempfolder, utf8)) return file;
  // The name is recorded before the extraction and whatever its outcome, so later batches skip it,
  // while another call here looks in the folder and tries again.
  m.extractedsounds.push_back(name);
  extractfromsfx(m, archives, cp, {member});
  return find_nocase(m.tempfolder, utf8);
}

void addsoundmembers(Mainvars& m, const TStringList& names, NameList& members) {
  for (const std::string& name : names) {
    if (m.extractedsounds.holds(name)) continue;
    std::optional<std::string> ext = soundextension(m, name);
    if (!ext) continue;
    std::string member = name + *ext;
    if (members.holds(member)) continue;
    members.push_back(std::move(member));
    // Recorded while merely queued: the caller has to pass the batch on to extractfromsfx, or
    // later batches would leave this sound out.
    m.extractedsounds.push_back(name);
  }
}

void extractsounds(Mainvars& m, ArchiveSession& archives, const Codepage& cp, SoundList kind, int index,
                   int object) {
  const TStringList* list = soundlist(m, kind, index, object);
  if (!list) return;
  NameList members;
  addsoundmembers(m, *list, members);
  if (!members.empty()) extractfromsfx(m, archives, cp, members.names());
}

}  // namespace quillo
