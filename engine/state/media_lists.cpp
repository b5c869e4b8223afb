/*
 * Selects media entries by name and unpacks archive members into the temporary folder, reporting
 * trouble on the console.
 */
#include "engine/state/media_lists.hpp"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "common/text.hpp"
#include "engine/state/console.hpp"

namespace quillo {

int mediaentry(const Rmediaspeicher& list, int count, std::string_view name) {
  if (name.empty()) return 0;
  // A count above the table's size is cut to its last entry; 0 can mean "none" because entries
  // start at 1.
  const int last = std::min(count, list.name.hi());
  for (int k = list.name.lo(); k <= last; ++k)
    if (list.name[k] == name) return k;
  return 0;
}

std::string mediaextension(const Rmediaspeicher& list, int k) { return lowercase(list.endung[k]); }

std::string mediamember(const Rmediaspeicher& list, int k) {
  return list.name[k] + "." + mediaextension(list, k);
}

void extractmedia(Mainvars& m, ArchiveSession& archives, const Codepage& cp, std::string_view archive,
                  const std::vector<std::string>& members) {
  // A standard exception ends here as a console line, so the caller gets no sign of failure.
  try {
    const Archive& media = archives.open(std::filesystem::path(m.programfolder) / "data" / archive);
    for (const std::string& line : media.extract(members, m.tempfolder, cp).messages) konsolefault(m, line);
  } catch (const std::exception& e) {
    konsolefault(m, e.what());
  }
}

}  // namespace quillo
