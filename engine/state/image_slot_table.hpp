#pragma once
// The table of loaded pictures: slots -1..15100 of which 1..15100 are handed
// out (-1 is the scratch entry, 0 is never used), each found by its key or
// as the lowest free slot through an index kept with the table.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/state/indexed_table.hpp"
#include "engine/state/name_positions.hpp"

namespace quillo {

// A loaded picture.
struct Rimg {
  int32_t id = 0;    // index in the canvas's image list; -1 = free slot
  std::string name;  // prefix + "_" + picture name, the cache key
  int32_t width = 0;
  int32_t height = 0;
};

// Where the keys of slots 1.. stand (compared exactly) and which of those
// slots are free.
class ImageSlotIndex {
 public:
  void rebuild(const Table<Rimg>& slots);
  void replace(int slot, const Rimg& was, const Rimg& now);

  // The first slot 1.. holding `key`; -1 when none. The empty key is not
  // indexed (see findimage).
  int first(std::string_view key) const { return names_.first(key); }
  // The lowest slot 1.. whose id is -1; -1 when none.
  int firstfree() const;

 private:
  void setfree(int slot, bool free);

  NamePositions names_{NameCase::exact};
  std::vector<uint64_t> free_;  // bit k of word w: slot 64 w + k is free
};

using ImageSlotTable = IndexedTable<Rimg, ImageSlotIndex>;

}  // namespace quillo
