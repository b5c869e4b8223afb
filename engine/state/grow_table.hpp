#pragma once
// GrowTable: a table with fixed bounds Lo..Hi whose storage grows only as far
// as elements are written. Large nested tables (animation frames, the objects
// placed in a room) cost nothing for the elements a game never defines:
// reading such an element gives a blank, freshly made T.

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace quillo {

template <class T, int Lo, int Hi>
class GrowTable {
  static_assert(Hi >= Lo, "a grow table holds at least one entry");

 public:
  static constexpr int lo() { return Lo; }
  static constexpr int hi() { return Hi; }
  static constexpr bool valid(int index) { return index >= Lo && index <= Hi; }

  // Number of elements that have storage (Lo .. Lo + stored() - 1).
  int stored() const { return static_cast<int>(items_.size()); }

  // Reading: the element, the blank for one never written, nullptr outside
  // the bounds.
  const T* get(int index) const {
    if (!valid(index)) return nullptr;
    const size_t at = static_cast<size_t>(index - Lo);
    return at < items_.size() ? &items_[at] : &blank();
  }

  // Reading; an index outside the bounds throws std::out_of_range.
  const T& operator[](int index) const { return *checked(get(index), index); }

  // Writing: the element, with storage grown through it; nullptr outside the
  // bounds.
  T* edit(int index) {
    if (!valid(index)) return nullptr;
    const size_t at = static_cast<size_t>(index - Lo);
    if (at >= items_.size()) {
      // Storage doubles as it grows, but never past the bounds.
      constexpr size_t bound = static_cast<size_t>(Hi - Lo + 1);
      if (at >= items_.capacity())
        items_.reserve(std::min(std::max(2 * items_.capacity(), at + 1), bound));
      items_.resize(at + 1);
    }
    return &items_[at];
  }

  // Writing; an index outside the bounds throws std::out_of_range.
  T& write(int index) { return *checked(edit(index), index); }

  // Every element blank again, storage released.
  void clear() { std::vector<T>().swap(items_); }

  // The stored elements, Lo .. Lo + stored() - 1; those past them are blank.
  auto begin() const { return items_.cbegin(); }
  auto end() const { return items_.cend(); }

 private:
  static const T& blank() {
    static const T value{};
    return value;
  }

  template <class P>
  static P* checked(P* item, int index) {
    if (item) return item;
    throw std::out_of_range("index " + std::to_string(index) + " outside " + std::to_string(Lo) +
                            ".." + std::to_string(Hi));
  }

  std::vector<T> items_;
};

// Rows 1..Rows of columns 1..Columns, e.g. the frames of each animation state.
template <class T, int Rows, int Columns>
using GrowGrid = GrowTable<GrowTable<T, 1, Columns>, 1, Rows>;

}  // namespace quillo
