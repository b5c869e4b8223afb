#pragma once
// The media name lists of game.001 (pictures, sounds, music, videos): entry
// k is the archive member name[k] + "." + endung[k]. Entries are found by
// name through an index kept with the names.

#include <string>
#include <string_view>
#include <vector>

#include "common/table.hpp"
#include "engine/state/indexed_table.hpp"
#include "engine/state/name_positions.hpp"

namespace quillo {

// Where each name of a list stands, ignoring ASCII case.
class MediaNameIndex {
 public:
  void rebuild(const Table<std::string>& names);
  void replace(int index, const std::string& was, const std::string& now);
  // The entries named `name` ignoring case, ascending.
  const std::vector<int>& find(std::string_view name) const { return positions_.find(name); }

 private:
  NamePositions positions_{NameCase::ignored};
};

// A media name list.
struct Rmediaspeicher {
  IndexedTable<std::string, MediaNameIndex> name{1, 15000};  // as scripts and game data use it
  Table<std::string> endung{1, 15000};                       // extension, lower-cased, no dot
};

// The first entry whose name equals `name` ignoring ASCII case; -1 when
// none or the name is empty.
int firstmedia(const Rmediaspeicher& media, std::string_view name);
// The first entry whose name equals `name` exactly; -1 when none or the
// name is empty.
int firstmediaexact(const Rmediaspeicher& media, std::string_view name);

}  // namespace quillo
