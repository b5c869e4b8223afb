#pragma once
// Finding many names in one world table at once, with the answers of the
// lookups (lookups.hpp): the first element whose key equals the name, -1
// when none. Elements are indexed as they are added, in increasing order;
// the empty name, which every element never named carries, is left to the
// lookup itself.

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/state/world.hpp"

namespace quillo {

using Lookup = int (*)(const WorldRecords&, std::string_view);

class NameIndex {
 public:
  NameIndex(const WorldRecords& world, Lookup lookup) : world_(world), lookup_(lookup) {}

  // Indexes element `index` (not negative), named `name`, unless an earlier
  // one has that name.
  void add(const std::string& name, int index) {
    if (name.empty()) return;
    if (2 * (count_ + 1) > slots_.size()) grow();
    Slot& slot = slots_[place(name)];
    if (slot.index >= 0) return;
    slot = {name, index};
    ++count_;
  }

  // Indexes every element of `table` by `key`.
  template <class Tab, class Key>
  void addall(const Tab& table, Key key) {
    for (int i = table.lo(); i <= table.hi(); ++i) add(table[i].*key, i);
  }

  int find(std::string_view name) const {
    if (name.empty()) return lookup_(world_, name);
    return slots_.empty() ? -1 : slots_[place(name)].index;
  }

 private:
  // Names are kept in one array of slots, at most half of them used, each
  // at the first free slot from the one its hash picks: a lookup mostly
  // reads a single slot.
  struct Slot {
    std::string name;
    int index = -1;  // -1: free
  };

  // The slot holding `name`, or the free one where it belongs.
  size_t place(std::string_view name) const {
    const size_t mask = slots_.size() - 1;
    size_t at = std::hash<std::string_view>{}(name) & mask;
    while (slots_[at].index >= 0 && slots_[at].name != name) at = (at + 1) & mask;
    return at;
  }

  // Twice the slots, the names placed anew.
  void grow() {
    std::vector<Slot> old =
        std::exchange(slots_, std::vector<Slot>(std::max<size_t>(64, 2 * slots_.size())));
    for (Slot& slot : old)
      if (slot.index >= 0) slots_[place(slot.name)] = std::move(slot);
  }

  const WorldRecords& world_;
  Lookup lookup_;
  std::vector<Slot> slots_;  // a power of two of them
  size_t count_ = 0;
};

}  // namespace quillo
