#pragma once
// A table with fixed bounds whose storage grows only as far as elements are
// written. Large nested tables (animation frames, the objects placed in a
// room) cost nothing for the elements a game never defines: reading such an
// element gives the table's blank value.

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace quillo {

template <class T>
class GrowTable {
 public:
  GrowTable() = default;
  GrowTable(int lo, int hi, T blank = T{}) : lo_(lo), hi_(hi), blank_(std::move(blank)) {}

  int lo() const { return lo_; }
  int hi() const { return hi_; }
  bool valid(int index) const { return index >= lo_ && index <= hi_; }

  // Number of elements that have storage (lo .. lo + stored() - 1).
  int stored() const { return static_cast<int>(items_.size()); }

  // Reading: the element, the blank value for one never written, nullptr
  // outside the bounds.
  const T* get(int index) const {
    if (!valid(index)) return nullptr;
    const size_t at = static_cast<size_t>(index - lo_);
    return at < items_.size() ? &items_[at] : &blank_;
  }

  // Reading; an index outside the bounds throws std::out_of_range.
  const T& operator[](int index) const { return *checked(get(index), index); }

  // Writing: the element, with storage grown through it; nullptr outside the
  // bounds.
  T* edit(int index) {
    if (!valid(index)) return nullptr;
    const size_t at = static_cast<size_t>(index - lo_);
    if (at >= items_.size()) items_.resize(at + 1, blank_);
    return &items_[at];
  }

  // Writing; an index outside the bounds throws std::out_of_range.
  T& write(int index) { return *checked(edit(index), index); }

  // Every element blank again, storage released.
  void clear() { std::vector<T>().swap(items_); }

 private:
  template <class P>
  P* checked(P* item, int index) const {
    if (item) return item;
    throw std::out_of_range("index " + std::to_string(index) + " outside " + std::to_string(lo_) +
                            ".." + std::to_string(hi_));
  }

  int lo_ = 1;
  int hi_ = 0;
  T blank_{};
  std::vector<T> items_;
};

// A two-level grow table, rows 1..rows of columns 1..columns, e.g. the
// frames of each animation state.
template <class T>
using GrowGrid = GrowTable<GrowTable<T>>;

template <class T>
GrowGrid<T> growgrid(int rows, int columns, T blank = T{}) {
  return GrowGrid<T>(1, rows, GrowTable<T>(1, columns, std::move(blank)));
}

}  // namespace quillo
