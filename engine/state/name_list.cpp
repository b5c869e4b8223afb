/*
 * Fills and clears the ordered names and their lower-cased set together; the set is fed before the
 * name is moved from.
 */
#include "engine/state/name_list.hpp"

#include "common/text.hpp"

namespace quillo {

void NameList::push_back(std::string name) {
  folded_.insert(lowercase(name));
  names_.push_back(std::move(name));
}

void NameList::clear() {
  names_.clear();
  folded_.clear();
}

bool NameList::holds(std::string_view name) const { return folded_.contains(lowercase(name)); }

}  // namespace quillo
