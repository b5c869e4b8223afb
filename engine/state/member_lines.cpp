#include "engine/state/member_lines.hpp"

#include <bit>
#include <cstring>
#include <limits>

#include "common/numbers.hpp"
#include "common/text.hpp"
#include "engine/state/console.hpp"

namespace quillo {

std::string_view fromposition(std::string_view line, int position) {
  const size_t start = static_cast<size_t>(position - 1);
  return start < line.size() ? line.substr(start) : std::string_view{};
}

char charat(std::string_view line, int position) {
  const size_t at = static_cast<size_t>(position - 1);
  return at < line.size() ? line[at] : '\0';
}

std::string_view sectiontext(std::string_view line, std::string_view word) {
  return fromposition(line, static_cast<int>(word.size()) + 2);
}

std::string sectionname(std::string_view line, std::string_view word) {
  return lowercase(sectiontext(line, word));
}

std::optional<int32_t> strictinteger(std::string_view text) {
  text = trim_blanks_view(text);
  // Most numbers in game data are a few plain digits: read those at once;
  // anything else goes to the general parser.
  const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
  if (!digits.empty() && digits.size() <= 9) {
    uint32_t value = 0;
    bool plain = true;
    for (char c : digits) {
      plain = plain && c >= '0' && c <= '9';
      value = value * 10 + static_cast<uint32_t>(c - '0');
    }
    const auto number = static_cast<int32_t>(value);
    if (plain) return digits.size() < text.size() ? -number : number;
  }
  const auto value = parse_int(text);
  if (!value || *value < std::numeric_limits<int32_t>::min() ||
      *value > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(*value);
}

namespace {

// The first "\n" in `text` from `from` on, or npos. Game data holds millions
// of short lines: a word of eight characters is tested at a time, which costs
// less than a call to find for each line.
size_t findnewline(std::string_view text, size_t from) {
  constexpr uint64_t ones = 0x0101010101010101u;
  constexpr uint64_t lows = ones * 0x7Fu;
  constexpr uint64_t newlines = ones * static_cast<uint8_t>('\n');
  size_t at = from;
  for (; at + sizeof(uint64_t) <= text.size(); at += sizeof(uint64_t)) {
    uint64_t word;
    std::memcpy(&word, text.data() + at, sizeof word);
    const uint64_t x = word ^ newlines;  // a zero byte where a newline is
    // The high bit of each zero byte, exactly: no carry crosses a byte.
    const uint64_t zeros = ~(((x & lows) + lows) | x | lows);
    if (zeros == 0) continue;
    const int bit = std::endian::native == std::endian::little ? std::countr_zero(zeros)
                                                               : std::countl_zero(zeros);
    return at + static_cast<size_t>(bit / 8);
  }
  for (; at < text.size(); ++at)
    if (text[at] == '\n') return at;
  return std::string_view::npos;
}

}  // namespace

std::string_view MemberLines::next(std::string_view expected) {
  if (atend()) {
    line_ = line_ + 1;
    throw GameDataError(where() + "expected " + std::string(expected) + ", but the member ends");
  }
  const size_t end = findnewline(text_, pos_);
  std::string_view line =
      text_.substr(pos_, end == std::string_view::npos ? std::string_view::npos : end - pos_);
  pos_ = end == std::string_view::npos ? text_.size() : end + 1;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  ++line_;
  return line;
}

void MemberLines::skip(int count, std::string_view expected) {
  for (int i = 0; i < count; ++i) next(expected);
}

int32_t MemberLines::integer(std::string_view expected) {
  return integer(next(expected), expected);
}

bool MemberLines::boolean(std::string_view expected) { return integer(expected) != 0; }

int32_t MemberLines::integer(std::string_view piece, std::string_view expected) const {
  if (auto value = strictinteger(piece)) return *value;
  fail(std::string(expected) + " (a whole number)", piece);
}

int32_t MemberLines::bounded(int32_t value, int32_t low, int32_t high, std::string_view expected) const {
  if (value < low || value > high)
    fail(std::string(expected) + " from " + std::to_string(low) + " to " + std::to_string(high), std::to_string(value));
  return value;
}

void MemberLines::fail(std::string_view expected, std::string_view found) const {
  throw GameDataError(where() + "expected " + std::string(expected) + ", found \"" +
                      std::string(found) + "\"");
}

std::string MemberLines::where() const {
  return member_ + ", line " + std::to_string(line_) + ": ";
}

void consolenote(ShellVars& vars, const MemberLines& in, std::string_view text) {
  konsolefault(vars, in.where() + std::string(text));
}

void toomany(ShellVars& vars, const MemberLines& in, int bound, std::string_view what) {
  consolenote(vars, in, "more than " + std::to_string(bound) + " " + std::string(what) + "; the rest is ignored.");
}

}  // namespace quillo
