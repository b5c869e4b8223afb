#pragma once
// What a reader of a file gives back: the value read, or why the file could
// not be read (the file, and the line and what was expected where there is
// one). Readers of the engine's own files return one; callers say where
// the failure goes (the console log, stderr, the end of start-up).

#include <optional>
#include <string>
#include <utility>

namespace quillo {

template <class T>
struct ReadResult {
  std::optional<T> value;
  std::string error;  // why there is no value

  static ReadResult failed(std::string why) { return {std::nullopt, std::move(why)}; }

  explicit operator bool() const { return value.has_value(); }
  T& operator*() { return *value; }
  const T& operator*() const { return *value; }
  T* operator->() { return &*value; }
  const T* operator->() const { return &*value; }
};

}  // namespace quillo
