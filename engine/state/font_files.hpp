#pragma once
// The files of the game's bitmap fonts in data/fonts.dat: one inner archive
// per font ("font.00" + N), each with the metrics file "fontdata.00" + N and
// the glyph pages "font" + N + ".pn" + K (PNG), K from 1; and the names of
// the character sets the fonts are drawn in.

#include <array>
#include <string>
#include <string_view>

namespace quillo {

// The character sets a font's code page number 0..9 names.
inline constexpr std::array<std::string_view, 10> charsetnames = {
    "westerneurope", "easteurope", "cyrillic", "greek",      "turkish",
    "hebrew",        "arabic",     "baltic",   "vietnamese", "japanese"};

// A font's glyph pages are at most this many.
constexpr int maxfontpages = 30;
// A font's sizes, glyph widths and spacing lie within plus or minus this:
// text measured with them stays far within the range of its numbers.
constexpr int largestfontmetric = 16384;

// "font.00" + n, "fontdata.00" + n, "font" + n + ".pn" + k.
std::string fontarchivename(int n);
std::string fontmetricsname(int n);
std::string fontpagename(int n, int k);

}  // namespace quillo
