/*
 * Text helpers that take statements and ";"-separated records apart, convert characters and strip
 * script comments. They keep no state between calls. The field views point into the caller's text
 * and must not outlive it, while getfield returns a copy that may.
 */
#include "engine/state/script_text.hpp"

#include "common/codepage.hpp"
#include "common/text.hpp"

namespace quillo {

std::string getargument(std::string_view statement) {
  size_t open = statement.find('(');
  if (open == std::string_view::npos) return {};
  // The first ")" after the "(" ends the argument and nesting is not counted, so "f(a(b)c)" gives
  // "a(b".
  size_t close = statement.find(')', open + 1);
  return trim_blanks(statement.substr(open + 1, close == std::string_view::npos ? statement.npos
                                                                                : close - open - 1));
}

std::string_view getfieldview(std::string_view text, int n) {
  int field = 1;
  size_t start = 0;
  // Steps over n - 1 separators: for field 2 of "a; b;c" start moves to 2, the next ";" is at 4,
  // and trimming leaves "b".
  while (field < n) {
    size_t sep = text.find(';', start);
    if (sep == std::string_view::npos) return {};
    start = sep + 1;
    ++field;
  }
  if (n < 1) return {};
  size_t end = text.find(';', start);
  return trim_blanks_view(
      text.substr(start, end == std::string_view::npos ? text.npos : end - start));
}

void getfieldviews(std::string_view text, std::span<std::string_view> fields) {
  const char* at = text.data();
  const char* const end = at + text.size();
  for (std::string_view& field : fields) {
    const char* stop = at;
    while (stop != end && *stop != ';') ++stop;
    field = trim_blanks_view(std::string_view(at, static_cast<size_t>(stop - at)));
    // After the last field the position stays at the end, so the remaining views come out empty.
    at = stop == end ? end : stop + 1;
  }
}

std::string getfield(std::string_view text, int n) { return std::string(getfieldview(text, n)); }

std::string decodesemicolon(std::string_view text, std::optional<unsigned char> standin) {
  std::string out(text);
  if (standin)
    for (char& c : out)
      if (static_cast<unsigned char>(c) == *standin) c = ';';
  return out;
}

std::string commatodot(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c == ',') c = '.';
  return out;
}

std::string commatodot2(std::string_view text) { return commatodot(text); }

// For example, 0x112233 becomes 0x332211; a second call restores the lower three bytes.
uint32_t swaprgb(uint32_t colour) {
  return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

void stripcomments(std::vector<std::string>& lines) {
  bool inside = false;
  for (auto& line : lines) {
    std::string kept;
    for (size_t i = 0; i < line.size(); ++i) {
      if (!inside) {
        if (line[i] == '(' && i + 1 < line.size() && line[i + 1] == '*') {
          inside = true;
          // Steps past the star, but the closing test looks back one character and still sees it,
          // so "(*)" is a complete comment. Both closing characters must stand on the same line.
          ++i;
        } else {
          kept += line[i];
        }
      } else if (line[i] == ')' && i > 0 && line[i - 1] == '*') {
        inside = false;
      }
    }
    line = kept.empty() ? std::string(6, ' ') : kept;
  }
}

}  // namespace quillo
