#pragma once
// The game's title as the name of its folder under "Quillo Games", the one
// both programs meet in.

#include <string>

#include "common/codepage.hpp"

namespace quillo {

// The longest folder name the file systems take, in bytes.
constexpr size_t longestfoldername = 255;

// The title as a folder name in UTF-8: the characters Windows refuses in
// names (" * / : < > ? \ |) and control characters removed, then cut after
// the last whole character that fits in longestfoldername bytes. Empty when
// nothing is left but dots and blanks.
std::string cleantitle(const std::string& title, const Codepage& cp);

}  // namespace quillo
