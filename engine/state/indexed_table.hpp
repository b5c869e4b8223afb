#pragma once
// A table with the same checked access as quillo::Table, and an index
// derived from its entries (`Index`: where each name stands, which entries
// are free...) so that a scan of the table becomes a probe.
//
// The index cannot fall behind the table: every writable access to an
// entry (the non-const `operator[]`, `get`, `begin`, `end`, `reset`) marks
// it stale, and the next use of the index rebuilds it from the entries.
// Writers that change entries often go through `assign`, which keeps the
// index in step instead. A reference taken for writing must not be kept
// past a use of the index. Copies carry their index with them, so a
// table assigned from another (a saved game's staged state) stays right.
//
// `Index` provides rebuild(const Items&) and replace(index, const T& was,
// const T& now). `Items` holds the entries: a Table, or a table of the same
// access whose storage grows as entries are written.

#include "common/table.hpp"

namespace quillo {

template <class T, class Index, class Items = Table<T>>
class IndexedTable {
 public:
  IndexedTable() = default;  // for Items of fixed bounds
  IndexedTable(int lo, int hi) : items_(lo, hi) {}

  int lo() const { return items_.lo(); }
  int hi() const { return items_.hi(); }
  bool valid(int index) const { return items_.valid(index); }

  const T* get(int index) const { return items_.get(index); }
  const T& operator[](int index) const { return items_[index]; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  // Writable access: the index is rebuilt before its next use.
  T* get(int index) { return writable().get(index); }
  T& operator[](int index) { return writable()[index]; }
  auto begin() { return writable().begin(); }
  auto end() { return writable().end(); }
  void reset() { writable().reset(); }

  // Writes one entry (an index outside the bounds throws like
  // operator[]) and keeps the index in step.
  void assign(int index, T value) {
    T& item = items_[index];
    if (!stale_) index_.replace(index, item, value);
    item = std::move(value);
  }

  // The index, up to date with the entries.
  const Index& index() const {
    if (stale_) {
      index_.rebuild(items_);
      stale_ = false;
    }
    return index_;
  }

 private:
  Items& writable() {
    stale_ = true;
    return items_;
  }

  Items items_;
  mutable Index index_;
  mutable bool stale_ = true;
};

}  // namespace quillo
