#pragma once
// Reading a game.dat member line by line, each value at its known position.
// A member that ends early or holds text where a number belongs stops the
// load with a GameDataError naming the member, the line and what was
// expected.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/state/shell_vars.hpp"

namespace quillo {

class GameDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The characters of `line` from `position` (counted from 1) on; empty when
// the line is shorter.
std::string_view fromposition(std::string_view line, int position);
// The character at `position` (from 1); 0 when the line is shorter.
char charat(std::string_view line, int position);
// The text after a section word such as "//Room" and the one character
// that separates them; sectionname lower-cases it.
std::string_view sectiontext(std::string_view line, std::string_view word);
std::string sectionname(std::string_view line, std::string_view word);
// A decimal integer in 32 bits, blanks around it allowed; nothing otherwise.
std::optional<int32_t> strictinteger(std::string_view text);

// Lines end with CR LF or LF; a last line without an end counts. The lines
// are views into `text`, which must outlive the reader.
class MemberLines {
 public:
  MemberLines(std::string member, std::string_view text)
      : member_(std::move(member)), text_(text) {}

  const std::string& member() const { return member_; }
  bool atend() const { return pos_ >= text_.size(); }
  // Number of the line read last, from 1.
  int lineno() const { return line_; }

  // The next line; at the end of the member, an error that `expected` was
  // still to come.
  std::string_view next(std::string_view expected);
  void skip(int count, std::string_view expected);
  // The next line as a whole number, a boolean (0 false, any other integer
  // true) or a copy of its text.
  int32_t integer(std::string_view expected);
  bool boolean(std::string_view expected);
  std::string text(std::string_view expected) { return std::string(next(expected)); }

  // `piece` of the line read last as a whole number.
  int32_t integer(std::string_view piece, std::string_view expected) const;

  // `value` when it lies in low..high; else the load stops: `expected`
  // from low to high belongs there.
  int32_t bounded(int32_t value, int32_t low, int32_t high, std::string_view expected) const;

  // Stops the load: the line read last held `found` where `expected` belongs.
  [[noreturn]] void fail(std::string_view expected, std::string_view found) const;

  // "game.002, line 12: " for messages about the line read last.
  std::string where() const;

 private:
  std::string member_;
  std::string_view text_;
  size_t pos_ = 0;
  int line_ = 0;
};

// A console line of the engine's own about the line `in` read last.
void consolenote(ShellVars& vars, const MemberLines& in, std::string_view text);

// The console line of a table that game data overfills: "more than <bound>
// <what>; the rest is ignored." Said once a table, by the first entry that
// does not fit.
void toomany(ShellVars& vars, const MemberLines& in, int bound, std::string_view what);

}  // namespace quillo
