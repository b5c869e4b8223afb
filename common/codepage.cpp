/*
 * Picks a single-byte Windows code page from the environment and converts text between it and
 * UTF-8. codepage() builds a table through iconv the first time a number is asked for and returns
 * a reference that stays valid for the rest of the run. Both conversions work from such a table
 * alone and never fail: whatever has no counterpart becomes "?".
 */
#include "common/codepage.hpp"

#include <iconv.h>

#include <cstdlib>
#include <map>
#include <memory>

#include "common/text.hpp"

namespace quillo {

// Only the language part counts: "ru_RU.UTF-8" is cut to "ru" and gives 1251, while "pt_BR" is cut
// to "pt", which is not listed, and gives 1252.
int codepage_for_locale(std::string_view locale) {
  std::string lang = lowercase(locale.substr(0, locale.find_first_of("_.@")));
  static const std::map<std::string, int, std::less<>> by_language = {
      {"cs", 1250}, {"hu", 1250}, {"pl", 1250}, {"ro", 1250}, {"sk", 1250}, {"sl", 1250},
      {"hr", 1250}, {"sq", 1250}, {"ru", 1251}, {"uk", 1251}, {"be", 1251}, {"bg", 1251},
      {"sr", 1251}, {"mk", 1251}, {"el", 1253}, {"tr", 1254}, {"he", 1255}, {"ar", 1256},
      {"fa", 1256}, {"lt", 1257}, {"lv", 1257}, {"et", 1257}, {"vi", 1258}};
  auto it = by_language.find(lang);
  return it == by_language.end() ? 1252 : it->second;
}

int system_codepage() {
  if (const char* forced = std::getenv("QUILLO_CODEPAGE")) {
    // atoi gives 0 for text that is no number, so the range check sends it on to the locale
    // variables.
    int n = std::atoi(forced);
    if (n >= 1250 && n <= 1258) return n;
  }
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    // An empty variable counts as unset. The first filled one decides even when its language is
    // not listed: LC_ALL=C gives 1252 whatever LANG says.
    if (value && *value) return codepage_for_locale(value);
  }
  return 1252;
}

namespace {

Codepage build(int number) {
  Codepage cp;
  cp.number = number;
  // Bytes that iconv refuses, or the whole upper half when iconv cannot open the code page, keep
  // this mark.
  cp.to_unicode.fill(unmapped_char);
  std::string name = "CP" + std::to_string(number);
  iconv_t cd = iconv_open("UTF-32LE", name.c_str());
  for (int b = 0; b < 256; ++b) {
    if (b < 128) {
      cp.to_unicode[b] = static_cast<char32_t>(b);
      continue;
    }
    if (cd == reinterpret_cast<iconv_t>(-1)) continue;
    char in = static_cast<char>(b);
    unsigned char out[8] = {};
    char* inp = &in;
    char* outp = reinterpret_cast<char*>(out);
    size_t inleft = 1, outleft = sizeof out;
    // Clears the state left by the byte before, so that a failed or held-back character cannot
    // leak into this one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // Code pages with combining marks (1255, 1258) hold a letter back until
    // they know no mark follows; the flush writes it out.
    const bool converted = iconv(cd, &inp, &inleft, &outp, &outleft) != static_cast<size_t>(-1) &&
                           iconv(cd, nullptr, nullptr, &outp, &outleft) != static_cast<size_t>(-1);
    // Four of the eight bytes used means exactly one UTF-32 character; any other count leaves the
    // byte unmapped.
    if (converted && outleft == 4)
      cp.to_unicode[b] = out[0] | (out[1] << 8) | (out[2] << 16) | (char32_t(out[3]) << 24);
  }
  if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  // Counting down makes the lowest byte win when several map to the same character, since later
  // writes replace earlier ones.
  for (int b = 255; b >= 0; --b)
    if (cp.to_unicode[b] != unmapped_char) cp.from_unicode[cp.to_unicode[b]] = static_cast<unsigned char>(b);
  return cp;
}

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

const Codepage& codepage(int number) {
  static std::map<int, std::unique_ptr<Codepage>> cache;
  // Forced into range before the lookup, so the cache holds at most nine tables.
  if (number < 1250 || number > 1258) number = 1252;
  auto& slot = cache[number];
  if (!slot) slot = std::make_unique<Codepage>(build(number));
  return *slot;
}

std::string to_utf8(std::string_view bytes, const Codepage& cp) {
  std::string out;
  out.reserve(bytes.size());
  for (unsigned char b : bytes) {
    char32_t c = cp.to_unicode[b];
    append_utf8(out, c == unmapped_char ? U'?' : c);
  }
  return out;
}

std::string from_utf8(std::string_view utf8, const Codepage& cp) {
  std::string out;
  size_t i = 0;
  while (i < utf8.size()) {
    unsigned char lead = static_cast<unsigned char>(utf8[i]);
    int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    if (lead >= 0x80 && lead < 0xC0) extra = 0;  // stray continuation byte
    // Keeps the payload bits of the lead byte: for C3 A9 the mask is 0x1F, leaving 3, and the next
    // byte makes it (3 << 6) | 0x29 = 0xE9.
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    size_t j = 1;
    for (; j <= static_cast<size_t>(extra) && i + j < utf8.size(); ++j) {
      unsigned char next = static_cast<unsigned char>(utf8[i + j]);
      if ((next & 0xC0) != 0x80) break;
      c = (c << 6) | (next & 0x3F);
    }
    bool complete = j == static_cast<size_t>(extra) + 1 && !(lead >= 0x80 && lead < 0xC0);
    // j is at least 1, so the loop moves on even over bad input. A byte that broke a sequence off
    // is not consumed and starts the next character.
    i += j;
    auto it = complete ? cp.from_unicode.find(c) : cp.from_unicode.end();
    out += it == cp.from_unicode.end() ? '?' : static_cast<char>(it->second);
  }
  return out;
}

std::optional<unsigned char> semicolon_stand_in(const Codepage& cp) {
  auto it = cp.from_unicode.find(U'\u00AF');
  if (it == cp.from_unicode.end()) return std::nullopt;
  return it->second;
}

}  // namespace quillo
