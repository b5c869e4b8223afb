#pragma once
// Finding many names in one world table at once, with the answers of the
// lookups (lookups.hpp): the first element whose key equals the name, -1
// when none. Elements are indexed as they are added, in increasing order;
// the empty name, which every element never named carries, is left to the
// lookup itself.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/state/world.hpp"

namespace quillo {

using Lookup = int (*)(const WorldRecords&, std::string_view);

class NameIndex {
 public:
  NameIndex(const WorldRecords& world, Lookup lookup) : world_(world), lookup_(lookup) {}

  // Indexes element `index`, named `name`, unless an earlier one has that name.
  void add(const std::string& name, int index) {
    if (!name.empty()) names_.emplace(name, index);
  }

  // Indexes every element of `table` by `key`.
  template <class Tab, class Key>
  void addall(const Tab& table, Key key) {
    for (int i = table.lo(); i <= table.hi(); ++i) add(table[i].*key, i);
  }

  int find(std::string_view name) const {
    if (name.empty()) return lookup_(world_, name);
    const auto found = names_.find(name);
    return found == names_.end() ? -1 : found->second;
  }

 private:
  // Hashes any text the same way, so a view is looked up without a copy.
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };

  const WorldRecords& world_;
  Lookup lookup_;
  std::unordered_map<std::string, int, TextHash, std::equal_to<>> names_;
};

}  // namespace quillo
