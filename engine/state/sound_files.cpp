#include "engine/state/sound_files.hpp"

#include <algorithm>
#include <exception>

#include "common/files.hpp"
#include "common/text.hpp"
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
  if (key.empty()) return std::nullopt;
  const int last = std::min(v.soundmediacount, v.soundmedia.name.hi());
  for (int k = 1; k <= last; ++k)
    if (v.soundmedia.name[k] == key) return "." + lowercase(v.soundmedia.endung[k]);
  return std::nullopt;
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
  m.extractedsounds.push_back(name);
  extractfromsfx(m, archives, cp, {member});
  return find_nocase(m.tempfolder, utf8);
}

void addsoundmembers(Mainvars& m, const TStringList& names, std::vector<std::string>& members) {
  for (const std::string& name : names) {
    if (holds(m.extractedsounds, name)) continue;
    std::optional<std::string> ext = soundextension(m, name);
    if (!ext) continue;
    std::string member = name + *ext;
    if (holds(members, member)) continue;
    members.push_back(member);
    m.extractedsounds.push_back(name);
  }
}

void extractsounds(Mainvars& m, ArchiveSession& archives, const Codepage& cp, SoundList kind, int index,
                   int object) {
  const TStringList* list = soundlist(m, kind, index, object);
  if (!list) return;
  std::vector<std::string> members;
  addsoundmembers(m, *list, members);
  if (!members.empty()) extractfromsfx(m, archives, cp, members);
}

}  // namespace quillo
