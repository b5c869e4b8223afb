#pragma once
// The player's ANSI code page. Game text stays in it as bytes; conversions
// happen only at the edges (file names, window title, text input, glyphs).

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quillo {

struct Codepage {
  int number = 1252;
  // Unicode scalar of each byte; 0xFFFF where the code page has no character.
  std::array<char32_t, 256> to_unicode{};
  std::unordered_map<char32_t, unsigned char> from_unicode;
};

constexpr char32_t unmapped_char = 0xFFFF;

// The code page Windows would pick for a locale name such as "ru_RU.UTF-8".
int codepage_for_locale(std::string_view locale);

// QUILLO_CODEPAGE when it names a supported code page, else the one of
// LC_ALL, LC_CTYPE or LANG (the first that is set).
int system_codepage();

// The table of a supported single-byte code page (1250 to 1258); 1252 for
// any other number. Built once per run.
const Codepage& codepage(int number);

std::string to_utf8(std::string_view bytes, const Codepage& cp);
// Characters the code page lacks become "?".
std::string from_utf8(std::string_view utf8, const Codepage& cp);

// The byte that stands for ";" inside game-data fields (U+00AF), if any.
std::optional<unsigned char> semicolon_stand_in(const Codepage& cp);

}  // namespace quillo
