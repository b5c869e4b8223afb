/*
 * Keeps, for each name as folded for the chosen case rule, an ascending vector of positions, so
 * that `first` can take its front as the lowest match. Adding and removing skip the empty name.
 */
#include "engine/state/name_positions.hpp"

#include <algorithm>

#include "common/text.hpp"

namespace quillo {

namespace {

// Short names fold without leaving the stack.
std::string folded(std::string_view name, NameCase namecase) {
  return namecase == NameCase::ignored ? lowercase(name) : std::string(name);
}

}  // namespace

void NamePositions::add(std::string_view name, int position) {
  if (name.empty()) return;
  std::vector<int>& at = positions_[folded(name, namecase_)];
  // Tables are mostly filled upward: the new position then goes last.
  at.insert(std::upper_bound(at.begin(), at.end(), position), position);
}

void NamePositions::remove(std::string_view name, int position) {
  if (name.empty()) return;
  const auto entry = positions_.find(folded(name, namecase_));
  if (entry == positions_.end()) return;
  std::vector<int>& at = entry->second;
  // With {2, 7}, removing 5 lands on 7, so the position is compared before erasing.
  const auto it = std::lower_bound(at.begin(), at.end(), position);
  if (it != at.end() && *it == position) at.erase(it);
  // Names without positions are dropped, so a found entry has at least one.
  if (at.empty()) positions_.erase(entry);
}

const std::vector<int>& NamePositions::find(std::string_view name) const {
  static const std::vector<int> none;
  if (name.empty()) return none;
  const auto entry = namecase_ == NameCase::ignored ? positions_.find(lowercase(name)) : positions_.find(name);
  return entry == positions_.end() ? none : entry->second;
}

}  // namespace quillo
