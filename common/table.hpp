#pragma once
// Tables of the game state keep their documented bounds (usually 1..N).
// Every index that comes from game data, a save file or a script goes through
// `valid` or `get`; an index outside the bounds is refused, never undefined.

#include <stdexcept>
#include <string>
#include <vector>

namespace quillo {

template <class T>
class Table {
 public:
  Table() = default;
  Table(int lo, int hi) : lo_(lo), items_(static_cast<size_t>(hi >= lo ? hi - lo + 1 : 0)) {}

  int lo() const { return lo_; }
  int hi() const { return lo_ + static_cast<int>(items_.size()) - 1; }
  bool valid(int index) const { return index >= lo_ && index <= hi(); }

  // The entry, or nullptr when the index is outside the bounds.
  T* get(int index) { return valid(index) ? &items_[static_cast<size_t>(index - lo_)] : nullptr; }
  const T* get(int index) const {
    return valid(index) ? &items_[static_cast<size_t>(index - lo_)] : nullptr;
  }

  // The entry; an index outside the bounds throws std::out_of_range, which
  // the tick reports and survives.
  T& operator[](int index) { return *checked(index); }
  const T& operator[](int index) const { return *const_cast<Table*>(this)->checked(index); }

  // Resets every entry to a fresh value.
  void reset() {
    for (auto& item : items_) item = T{};
  }

  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  bool operator==(const Table&) const = default;

 private:
  T* checked(int index) {
    if (T* item = get(index)) return item;
    throw std::out_of_range("index " + std::to_string(index) + " outside " + std::to_string(lo_) +
                            ".." + std::to_string(hi()));
  }

  int lo_ = 1;
  std::vector<T> items_;
};

}  // namespace quillo
