#pragma once
// The character sets of the bitmap fonts: which glyph byte of a font's
// pages shows a character.

#include <string_view>

#include "engine/state/font_files.hpp"

namespace quillo {

// The glyph byte of a character (a UTF-16 code unit) in the named set:
// "westerneurope" is ISO 8859-1, "japanese" the single-byte part of code
// page 932, the others the Windows code page of their script. Control
// characters map to themselves. 32 (the blank) for a character the set
// lacks and for every character of an unknown set.
unsigned char charsetbyte(std::string_view charsetname, char32_t character);

}  // namespace quillo
