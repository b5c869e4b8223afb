/*
 * Turns the raw fields of a statement into text, integers, ticks and character slots. The readers
 * build on each other: references are expanded first, then arithmetic is evaluated where the field
 * allows it, and integertext makes the final strict check. Text that fails a check here ends in a
 * ConversionError built by notanumber, so callers get either a usable value or an exception.
 */
#include "engine/script/arguments.hpp"

#include <algorithm>

#include "common/numbers.hpp"
#include "common/text.hpp"
#include "engine/state/arithmetic.hpp"
#include "engine/state/expandvars.hpp"
#include "engine/state/lookups.hpp"

namespace quillo {

namespace {

ConversionError notanumber(std::string_view text) {
  return ConversionError("'" + std::string(text) + "' is not a valid integer value");
}

bool isdigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string expandedfield(const Mainvars& m, const Clock& clock, std::string_view field) {
  return expandvars(m, clock, field, false);
}

std::string expandedname(const Mainvars& m, const Clock& clock, std::string_view field) {
  return lowercase(expandedfield(m, clock, field));
}

std::string numbertext(Mainvars& m, const Clock& clock, std::string_view field) {
  return evalnumber(m, clock, field);
}

int integertext(std::string_view text) {
  const auto value = parse_int32(text);
  if (!value) throw notanumber(text);
  return *value;
}

int numberfield(Mainvars& m, const Clock& clock, std::string_view field) {
  return integertext(numbertext(m, clock, field));
}

// Both forms of the present value are set before the field is evaluated, and they stay set
// afterwards. The clamp keeps the cast defined: 3000000000 gives a currentvalueint of 2147483647.
int numberfrom(Mainvars& m, const Clock& clock, std::string_view field, double present) {
  m.currentvalue = present;
  m.currentvalueint = static_cast<int32_t>(std::clamp(present, -2147483648.0, 2147483647.0));
  return numberfield(m, clock, field);
}

int integerfield(const Mainvars& m, const Clock& clock, std::string_view field) {
  return integertext(expandedfield(m, clock, field));
}

int secondsfield(const Mainvars& m, const Clock& clock, std::string_view field) {
  const std::string text = expandvars(m, clock, field, true);
  const size_t sign = text.find_last_of(".,");
  const auto whole = parse_int(sign == std::string::npos ? text : text.substr(0, sign));
  // The limit keeps the product with 1000 well inside 64 bits. Empty text fails here too, so
  // text[0] below exists.
  if (!whole || *whole > 1000000000 || *whole < -1000000000) throw notanumber(text);
  // Milliseconds: the whole seconds and up to three decimals, which take
  // the sign of the whole ("-0.5" is half a second before zero).
  const int64_t direction = text[0] == '-' ? -1 : 1;
  int64_t millis = *whole * 1000;
  if (sign != std::string::npos) {
    int64_t weight = 100;
    // Digits after the third are neither read nor checked, and "2." is simply 2 seconds.
    for (char c : text.substr(sign + 1, 3)) {
      if (!isdigit(c)) throw notanumber(text);
      millis += direction * (c - '0') * weight;
      weight /= 10;
    }
  }
  if (millis <= 0) return 0;
  // ticks = millis * 50 / 1000, rounded half to even.
  const int64_t ticks = millis / 20;
  // "1.25" is 1250 ms: 62 ticks, rest 10, and the even 62 stays. "1.27" is 1270 ms: 63 ticks, rest
  // 10, and the odd 63 becomes 64.
  const int64_t rest = millis % 20;
  const bool up = rest > 10 || (rest == 10 && ticks % 2 == 1);
  // Longer waits than a tick counter holds wait as long as it holds.
  return clampint(ticks + (up ? 1 : 0));
}

std::string charactername(const Mainvars& m, std::string_view name) {
  if (name != "self") return std::string(name);
  if (const Rroomchar* self = m.roomchars.get(m.selfchar)) return self->instance;
  return m.focuschar;
}

// An empty name, like "none", gives -1 without a search.
int scriptroomchar(const Mainvars& m, std::string_view name) {
  const std::string instance = charactername(m, name);
  if (instance == "none" || instance.empty()) return -1;
  return roomcharindex(m, instance, activeroomchars);
}

}  // namespace quillo
