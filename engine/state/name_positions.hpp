#pragma once
// Where each name stands in a table: the positions of the entries named
// alike, ascending, so the first match of a scan upward is one hash probe
// away. Names are compared exactly or ignoring ASCII case, as the scan they
// stand in for compares them. The empty name, which every unnamed entry
// carries, is not held: its lookups stay with the scan.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quillo {

enum class NameCase { exact, ignored };

class NamePositions {
 public:
  explicit NamePositions(NameCase namecase) : namecase_(namecase) {}

  void clear() { positions_.clear(); }
  // Records that the entry at `position` is named `name`.
  void add(std::string_view name, int position);
  // Forgets that the entry at `position` is named `name`.
  void remove(std::string_view name, int position);
  // The positions of the entries whose name equals `name` (exactly or
  // ignoring case), ascending; empty for the empty name.
  const std::vector<int>& find(std::string_view name) const;
  // The first of them; -1 when there is none.
  int first(std::string_view name) const {
    const std::vector<int>& found = find(name);
    return found.empty() ? -1 : found.front();
  }

 private:
  // Hashes any text the same way, so a view is looked up without a copy.
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };

  NameCase namecase_;
  std::unordered_map<std::string, std::vector<int>, TextHash, std::equal_to<>> positions_;
};

}  // namespace quillo
