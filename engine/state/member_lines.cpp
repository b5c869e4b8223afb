#include "engine/state/member_lines.hpp"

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
  const auto value = parse_int(trim_blanks(text));
  if (!value || *value < std::numeric_limits<int32_t>::min() ||
      *value > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(*value);
}

std::string_view MemberLines::next(std::string_view expected) {
  if (atend()) {
    line_ = line_ + 1;
    throw GameDataError(where() + "expected " + std::string(expected) + ", but the member ends");
  }
  const size_t end = text_.find('\n', pos_);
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

void MemberLines::fail(std::string_view expected, std::string_view found) const {
  throw GameDataError(where() + "expected " + std::string(expected) + ", found \"" +
                      std::string(found) + "\"");
}

std::string MemberLines::where() const {
  return member_ + ", line " + std::to_string(line_) + ": ";
}

void consolenote(ShellVars& vars, const MemberLines& in, std::string_view text) {
  konsoleadd(vars, engineconsoleline(in.where() + std::string(text)));
}

}  // namespace quillo
