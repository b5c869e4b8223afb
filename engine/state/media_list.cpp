/*
 * Keeps name positions and answers searches from them instead of scanning the list.
 */
#include "engine/state/media_list.hpp"

namespace quillo {

void MediaNameIndex::rebuild(const MediaColumn& names) {
  positions_.clear();
  for (int k = names.lo(); k < names.lo() + names.stored(); ++k) positions_.add(names[k], k);
}

// Needs the old name, because the position is filed under it.
void MediaNameIndex::replace(int index, const std::string& was, const std::string& now) {
  positions_.remove(was, index);
  positions_.add(now, index);
}

int firstmedia(const Rmediaspeicher& media, std::string_view name) {
  const std::vector<int>& found = media.name.index().find(name);
  return found.empty() ? -1 : found.front();
}

int firstmediaexact(const Rmediaspeicher& media, std::string_view name) {
  // The index ignores case, so each candidate is compared again; ascending order makes the first
  // match the lowest entry.
  for (int k : media.name.index().find(name))
    if (media.name[k] == name) return k;
  return -1;
}

}  // namespace quillo
