#pragma once
// FixedTable: a small array with fixed documented bounds Lo..Hi, stored in
// place (no allocation), for the arrays nested in records (glyph widths,
// gamepad buttons, corner points...). It offers the same checked access as
// quillo::Table: `valid`, `get` returning nullptr, `operator[]` throwing
// std::out_of_range.

#include <array>
#include <stdexcept>
#include <string>

namespace quillo {

template <class T, int Lo, int Hi>
class FixedTable {
  static_assert(Hi >= Lo, "a fixed table holds at least one entry");

 public:
  FixedTable() = default;
  // Every entry starts as `value`.
  explicit FixedTable(const T& value) { items_.fill(value); }

  static constexpr int lo() { return Lo; }
  static constexpr int hi() { return Hi; }
  static constexpr bool valid(int index) { return index >= Lo && index <= Hi; }

  T* get(int index) { return valid(index) ? &items_[static_cast<size_t>(index - Lo)] : nullptr; }
  const T* get(int index) const {
    return valid(index) ? &items_[static_cast<size_t>(index - Lo)] : nullptr;
  }

  T& operator[](int index) { return *checked(index); }
  const T& operator[](int index) const { return *const_cast<FixedTable*>(this)->checked(index); }

  void fill(const T& value) { items_.fill(value); }

  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  bool operator==(const FixedTable&) const = default;

 private:
  T* checked(int index) {
    if (T* item = get(index)) return item;
    throw std::out_of_range("index " + std::to_string(index) + " outside " + std::to_string(Lo) +
                            ".." + std::to_string(Hi));
  }

  std::array<T, Hi - Lo + 1> items_{};
};

}  // namespace quillo
