/*
 * Finds the glyph byte by the position of the set's name in charsetnames: 0 goes to latin1, 9 to
 * katakana, and the rest to a reverse lookup in a Windows code page. The order of that list and of
 * windowspages must therefore stay in step.
 */
#include "engine/render/charsets.hpp"

#include <algorithm>

#include "common/codepage.hpp"

namespace quillo {

namespace {

constexpr unsigned char blank = 32;

// The Windows code page of sets 1..8.
constexpr std::array<int, 9> windowspages = {0, 1250, 1251, 1253, 1254, 1255, 1256, 1257, 1258};

unsigned char latin1(char32_t c) { return c <= 0xFF ? static_cast<unsigned char>(c) : blank; }

unsigned char katakana(char32_t c) {
  if (c <= 0x7F) return static_cast<unsigned char>(c);
  // The half-width katakana block moves down as a whole: U+FF71 is 0x10 past its start and becomes
  // 0xB1.
  if (c >= 0xFF61 && c <= 0xFF9F) return static_cast<unsigned char>(c - 0xFF61 + 0xA1);
  return blank;
}

unsigned char windows(int page, char32_t c) {
  const Codepage& cp = codepage(page);
  auto found = cp.from_unicode.find(c);
  return found == cp.from_unicode.end() ? blank : found->second;
}

}  // namespace

unsigned char charsetbyte(std::string_view charsetname, char32_t character) {
  const auto named = std::find(charsetnames.begin(), charsetnames.end(), charsetname);
  if (named == charsetnames.end()) return blank;
  const auto set = static_cast<size_t>(named - charsetnames.begin());
  if (set == 0) return latin1(character);
  if (set == 9) return katakana(character);
  return windows(windowspages[set], character);
}

}  // namespace quillo
