#pragma once
// Text helpers. Game text stays bytes in the player's code page end to end;
// nothing here interprets bytes above 127.

#include <string>
#include <string_view>
#include <vector>

namespace quillo {

// ASCII-only lower-casing, the one used for every key and script word.
std::string lowercase(std::string_view text);
char lowercase(char c);
// ASCII-only upper-casing of one character (the capital of a room name).
char uppercase(char c);

// Equal ignoring ASCII case.
bool equals_nocase(std::string_view a, std::string_view b);

// Blanks (character 32 only) removed at both ends.
std::string trim_blanks(std::string_view text);
// The same as a view into `text`.
inline std::string_view trim_blanks_view(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Splits text into lines: CR LF or LF end a line, a last line without an
// end counts, bytes are kept.
std::vector<std::string> split_lines(std::string_view text);

// Joins lines, each ended by CR LF.
std::string join_lines(const std::vector<std::string>& lines);

}  // namespace quillo
