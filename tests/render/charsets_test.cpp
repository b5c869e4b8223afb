/*
 * Compares the font charsets' character-to-byte lookup with the tables of glibc's iconv. Each
 * encoding is decoded byte by byte into a reverse map, and every character up to U+FFFF is then
 * looked up both ways, with 32 expected for those the map lacks. A short list of fixed pairs
 * covers names and characters without depending on iconv.
 */
#include "engine/render/charsets.hpp"

#include <gtest/gtest.h>
#include <iconv.h>

#include <map>
#include <optional>

namespace quillo {
namespace {

// The character glibc decodes one byte of an encoding to, if any.
std::optional<char32_t> decode(iconv_t cd, unsigned char byte) {
  // The first call, with null buffers, resets the converter so that no state is left from the
  // previous byte.
  char in = static_cast<char>(byte);
  unsigned char out[8] = {};
  char* inp = &in;
  char* outp = reinterpret_cast<char*>(out);
  size_t inleft = 1, outleft = sizeof out;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &inp, &inleft, &outp, &outleft) == static_cast<size_t>(-1)) return std::nullopt;
  // Some converters, such as those for Hebrew and Vietnamese, hold a letter back in case a
  // combining mark follows. This flush brings it out; without it such letters would look
  // undefined.
  if (iconv(cd, nullptr, nullptr, &outp, &outleft) == static_cast<size_t>(-1)) return std::nullopt;
  // Exactly one UTF-32 character must have been written, 4 of the 8 bytes.
  if (outleft != 4) return std::nullopt;
  return out[0] | (out[1] << 8) | (out[2] << 16) | (char32_t(out[3]) << 24);
}

// Every character of the set with its byte, as glibc's converter has it.
std::map<char32_t, unsigned char> glibcset(const char* encoding, bool singlebytepartonly) {
  iconv_t cd = iconv_open("UTF-32LE", encoding);
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << encoding;
  std::map<char32_t, unsigned char> set;
  // The expectation above does not stop the function, so a failed open has to leave here before
  // the handle is used.
  if (cd == reinterpret_cast<iconv_t>(-1)) return set;
  for (int b = 0; b < 256; ++b) {
    // Leaves ASCII and 0xA1 to 0xDF, the half-width katakana; lead bytes of two-byte characters
    // are not glyphs of their own.
    if (singlebytepartonly && b >= 0x80 && (b < 0xA1 || b > 0xDF)) continue;
    // If two bytes decode to one character, emplace keeps the lower byte.
    if (auto c = decode(cd, static_cast<unsigned char>(b))) set.emplace(*c, static_cast<unsigned char>(b));
  }
  iconv_close(cd);
  return set;
}

TEST(Charsets, EachSetIsTheStandardTableOfItsEncoding) {
  struct Case {
    const char* name;
    const char* encoding;
    bool singlebytepartonly;
  };
  const Case cases[] = {
      {"westerneurope", "ISO-8859-1", false}, {"easteurope", "CP1250", false},
      {"cyrillic", "CP1251", false},          {"greek", "CP1253", false},
      {"turkish", "CP1254", false},           {"hebrew", "CP1255", false},
      {"arabic", "CP1256", false},            {"baltic", "CP1257", false},
      {"vietnamese", "CP1258", false},        {"japanese", "CP932", true},
  };
  ASSERT_EQ(std::size(cases), charsetnames.size());
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(charsetnames[i], c.name);
    const std::map<char32_t, unsigned char> set = glibcset(c.encoding, c.singlebytepartonly);
    // Guards against a nearly empty reference table. The Japanese part is the smallest, with at
    // most 128 + 63 = 191 characters.
    EXPECT_GE(set.size(), 190u) << c.name;
    for (char32_t u = 0; u <= 0xFFFF; ++u) {
      auto found = set.find(u);
      const unsigned char expected = found == set.end() ? 32 : found->second;
      ASSERT_EQ(charsetbyte(c.name, u), expected) << c.name << " U+" << std::hex << unsigned(u);
    }
  }
}

// Kanji and full-width letters take two bytes in the Japanese encoding, so they give 32. Control
// characters keep their own byte here; it is glyphbyte that blanks them.
TEST(Charsets, KnownGlyphBytes) {
  struct Case {
    const char* name;
    char32_t character;
    unsigned char glyph;
  };
  const Case cases[] = {
      {"westerneurope", U'\u00E9', 0xE9}, {"westerneurope", U'\u0100', 32},
      {"westerneurope", U'\u20AC', 32},   {"cyrillic", U'\u0416', 0xC6},
      {"easteurope", U'\u0141', 0xA3},    {"japanese", U'\uFF71', 0xB1},
      {"japanese", U'\u4E2D', 32},        {"japanese", U'\uFF21', 32},
      {"cyrillic", U'\x07', 0x07},        {"greek", U'\x7F', 0x7F},
      {"klingon", U'A', 32},              {"", U'A', 32},
      {"westerneurope", U'\uFFFF', 32},
  };
  for (const Case& c : cases)
    EXPECT_EQ(charsetbyte(c.name, c.character), c.glyph) << c.name << " U+" << std::hex << unsigned(c.character);
}

}  // namespace
}  // namespace quillo
