#pragma once
// Taking statements and game-data fields apart, and preparing script lists.

#include <cstdint>
#include <span>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillo {

// The text between the first "(" and the next ")" (or the end), blanks
// trimmed; empty when there is no "(".
std::string getargument(std::string_view statement);

// Field n (from 1) of a ";"-separated text, blanks trimmed; empty beyond
// the last field.
std::string getfield(std::string_view text, int n);
// The same field as a view into `text`.
std::string_view getfieldview(std::string_view text, int n);
// Fields 1..fields.size() as views into `text`, in one pass; the same
// values getfieldview gives.
void getfieldviews(std::string_view text, std::span<std::string_view> fields);

// Every stand-in for ";" (U+00AF in the game's code page, see
// semicolon_stand_in) turned back into ";".
std::string decodesemicolon(std::string_view text, std::optional<unsigned char> standin);

// Every "," replaced by "." (the saved-game and game-data readers).
std::string commatodot(std::string_view text);
std::string commatodot2(std::string_view text);

// Bytes 0 and 2 exchanged, byte 3 cleared.
uint32_t swaprgb(uint32_t colour);

// Removes "(*" ... "*)" comments from a script list in place; the comment
// state carries from line to line and a line left empty becomes six blanks.
void stripcomments(std::vector<std::string>& lines);

}  // namespace quillo
