#include "engine/state/slot_lookups.hpp"

#include "common/text.hpp"
#include "engine/state/console.hpp"

namespace quillo {

std::string findimagefile(const Mainvars& m, std::string_view name) {
  if (name.empty()) return "-1";
  const auto& media = m.imagemedia;
  for (int i = media.name.lo(); i <= media.name.hi(); ++i)
    if (equals_nocase(media.name[i], name)) return media.name[i] + "." + media.endung[i];
  return "-1";
}

int findtextline(Mainvars& m, const std::string& name) {
  for (int i = m.textlines.lo(); i <= m.textlines.hi(); ++i)
    if (m.textlines[i].name == name) return i;
  for (int i = m.textlines.lo(); i <= m.textlines.hi(); ++i) {
    if (m.textlines[i].name.empty()) {
      m.textlines[i].name = name;
      return i;
    }
  }
  konsolefault(m, "All 1000 text lines are in use: \"" + name + "\" reuses text line 1");
  return 1;
}

}  // namespace quillo
