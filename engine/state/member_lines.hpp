#pragma once
// Reading a game.dat member line by line, each value at its known position.
// A member that ends early or holds text where a number belongs stops the
// load with a GameDataError naming the member, the line and what was
// expected.

#include <bit>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/state/shell_vars.hpp"

namespace quillo {

class MemberStream;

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
// Most numbers in game data are a few plain digits, "-" before them for a
// negative one: true with the number in `value` for such a text.
inline bool plaininteger(std::string_view text, int32_t& value) {
  const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
  if (digits.empty() || digits.size() > 9) return false;
  uint32_t number = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + static_cast<uint32_t>(c - '0');
  }
  value = digits.size() < text.size() ? -static_cast<int32_t>(number) : static_cast<int32_t>(number);
  return true;
}
// A decimal integer in 32 bits, blanks around it allowed; nothing otherwise.
std::optional<int32_t> strictinteger(std::string_view text);

// Lines end with CR LF or LF; a last line without an end counts. The lines
// are views into `text`, which must outlive the reader.
class MemberLines {
 public:
  MemberLines(std::string member, std::string_view text)
      : member_(std::move(member)), text_(text), size_(text.size()), newlines_(newlinemask(text, 0)) {}
  // The lines of a member as it arrives: reading waits for the bytes it
  // needs, and throws the stream's error when they cannot come.
  MemberLines(std::string member, MemberStream& stream);

  const std::string& member() const { return member_; }
  bool atend() const { return pos_ >= size_; }
  // Number of the line read last, from 1.
  int lineno() const { return line_; }

  // The next line; at the end of the member, an error that `expected` was
  // still to come.
  std::string_view next(std::string_view expected) {
    if (atend()) [[unlikely]]
      ended(expected);
    const size_t end = nextnewline();
    std::string_view line = text_.substr(pos_, end - pos_);
    pos_ = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++line_;
    return line;
  }
  void skip(int count, std::string_view expected);
  // The next line as a whole number, a boolean (0 false, any other integer
  // true) or a copy of its text.
  int32_t integer(std::string_view expected) { return integer(next(expected), expected); }
  bool boolean(std::string_view expected) { return integer(expected) != 0; }
  std::string text(std::string_view expected) { return std::string(next(expected)); }

  // `piece` of the line read last as a whole number.
  int32_t integer(std::string_view piece, std::string_view expected) const {
    int32_t value;
    return plaininteger(piece, value) ? value : anyinteger(piece, expected);
  }

  // `value` when it lies in low..high; else the load stops: `expected`
  // from low to high belongs there.
  int32_t bounded(int32_t value, int32_t low, int32_t high, std::string_view expected) const;

  // Stops the load: the line read last held `found` where `expected` belongs.
  [[noreturn]] void fail(std::string_view expected, std::string_view found) const;

  // "game.002, line 12: " for messages about the line read last.
  std::string where() const;

 private:
  // Game data holds millions of short lines: the line ends are found a
  // block of characters at a time, which costs less than a search for each
  // line.
  static constexpr size_t blocksize = 64;
  // Bit i set where text[at + i] is "\n", for the block from `at` on.
  static uint64_t newlinemask(std::string_view text, size_t at);

  // The position of the first "\n" from pos_ on; the size of the text when
  // none follows.
  size_t nextnewline() {
    if (newlines_ == 0 && !moveblock()) return size_;
    const size_t at = block_ + static_cast<size_t>(std::countr_zero(newlines_));
    newlines_ &= newlines_ - 1;
    return at;
  }

  // Moves the block on to the next characters with a line end; false when
  // none follows.
  bool moveblock();
  // The line ends of the block at block_, once its bytes have arrived.
  uint64_t blocknewlines();
  // Waits until the first `end` bytes of a member still arriving are there.
  void arrive(size_t end);

  [[noreturn]] void ended(std::string_view expected);
  // `piece` as a whole number of any form strictinteger takes.
  int32_t anyinteger(std::string_view piece, std::string_view expected) const;

  std::string member_;
  std::string_view text_;  // what has arrived of the member
  size_t size_;            // the whole member
  MemberStream* stream_ = nullptr;
  size_t pos_ = 0;
  int line_ = 0;
  size_t block_ = 0;       // start of the block that newlines_ covers
  uint64_t newlines_ = 0;  // the line ends of that block not yet passed
};

// A console line of the engine's own about the line `in` read last.
void consolenote(ShellVars& vars, const MemberLines& in, std::string_view text);

// The console line of a table that game data overfills: "more than <bound>
// <what>; the rest is ignored." Said once a table, by the first entry that
// does not fit.
void toomany(ShellVars& vars, const MemberLines& in, int bound, std::string_view what);

}  // namespace quillo
