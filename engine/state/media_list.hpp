#pragma once
// The media name lists of game.001 (pictures, sounds, music, videos): entry
// k is the archive member name[k] + "." + endung[k]. Entries are found by
// name through an index kept with the names.

#include <string>
#include <string_view>
#include <vector>

#include "engine/state/grow_table.hpp"
#include "engine/state/indexed_table.hpp"
#include "engine/state/name_positions.hpp"

namespace quillo {

// One column of a media list, entries 1..15000 as scripts and game data use
// them. Storage reaches only as far as entries were written, so a game pays
// for the names it lists, not for four lists of the largest size; an entry
// never written reads as "". The access is a Table's: writable access to an
// entry gives it storage.
class MediaColumn {
 public:
  static constexpr int lo() { return Column::lo(); }
  static constexpr int hi() { return Column::hi(); }
  static constexpr bool valid(int index) { return Column::valid(index); }

  const std::string* get(int index) const { return items_.get(index); }
  std::string* get(int index) { return items_.edit(index); }
  const std::string& operator[](int index) const { return items_[index]; }
  std::string& operator[](int index) { return items_.write(index); }

  // The entries written so far and those between them; the rest are "".
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  int stored() const { return items_.stored(); }

  void reset() { items_.clear(); }

 private:
  using Column = GrowTable<std::string, 1, 15000>;
  Column items_;
};

// Where each name of a list stands, ignoring ASCII case.
class MediaNameIndex {
 public:
  void rebuild(const MediaColumn& names);
  void replace(int index, const std::string& was, const std::string& now);
  // The entries named `name` ignoring case, ascending.
  const std::vector<int>& find(std::string_view name) const { return positions_.find(name); }

 private:
  NamePositions positions_{NameCase::ignored};
};

// A media name list.
struct Rmediaspeicher {
  IndexedTable<std::string, MediaNameIndex, MediaColumn> name;
  MediaColumn endung;  // extension, lower-cased, no dot
};

// The first entry whose name equals `name` ignoring ASCII case; -1 when
// none or the name is empty.
int firstmedia(const Rmediaspeicher& media, std::string_view name);
// The first entry whose name equals `name` exactly; -1 when none or the
// name is empty.
int firstmediaexact(const Rmediaspeicher& media, std::string_view name);

}  // namespace quillo
