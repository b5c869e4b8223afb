#pragma once
// A list of names, in the order they were added, that tells in one probe
// whether it holds a name ignoring ASCII case, as the game's name lists
// always compared. Names are only added or all cleared, so the set it
// probes never falls behind the list.

#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace quillo {

class NameList {
 public:
  using const_iterator = std::vector<std::string>::const_iterator;
  using iterator = const_iterator;

  NameList() = default;
  NameList(std::initializer_list<std::string> names) {
    for (const std::string& name : names) push_back(name);
  }

  void push_back(std::string name);
  void clear();
  // True when a name equal to `name` ignoring case was added.
  bool holds(std::string_view name) const;

  const std::vector<std::string>& names() const { return names_; }
  size_t size() const { return names_.size(); }
  bool empty() const { return names_.empty(); }
  const_iterator begin() const { return names_.begin(); }
  const_iterator end() const { return names_.end(); }

  friend bool operator==(const NameList& list, const std::vector<std::string>& names) {
    return list.names_ == names;
  }

 private:
  std::vector<std::string> names_;
  std::unordered_set<std::string> folded_;  // the names lower-cased
};

}  // namespace quillo
