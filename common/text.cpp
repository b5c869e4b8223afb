/*
 * Byte-wise text helpers: letter case changes for ASCII letters only, and lines are cut and joined
 * without altering their other bytes.
 */
#include "common/text.hpp"

namespace quillo {

char lowercase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
char uppercase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

std::string lowercase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = lowercase(c);
  return out;
}

bool equals_nocase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lowercase(a[i]) != lowercase(b[i])) return false;
  return true;
}

std::string trim_blanks(std::string_view text) { return std::string(trim_blanks_view(text)); }

// "a\r\n\nb" gives "a", "" and "b". A final line break adds no empty line after it, and empty text
// gives no lines.
std::vector<std::string> split_lines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    size_t stop = end;
    // For an empty line stop equals start; without the first test the look back would leave the
    // line.
    if (stop > start && text[stop - 1] == '\r') --stop;
    lines.emplace_back(text.substr(start, stop - start));
    start = end + 1;
  }
  return lines;
}

std::string join_lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) {
    out += line;
    out += "\r\n";
  }
  return out;
}

}  // namespace quillo
