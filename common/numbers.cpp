/*
 * Parses, formats and rounds numbers independently of the locale, using from_chars and to_chars.
 * The parsers return nothing for trailing text or a value out of range, and format_real rearranges
 * the digits of a scientific rendering. Rounding of doubles rests on std::nearbyint, which rounds
 * halves to even only while the floating-point rounding mode is the default one.
 */
#include "common/numbers.hpp"

#include <algorithm>

#include <charconv>
#include <cmath>
#include <limits>

namespace quillo {

std::optional<int64_t> parse_int(std::string_view text) {
  // from_chars accepts a leading "-" but not a "+".
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::optional<int32_t> parse_int32(std::string_view text) {
  auto wide = parse_int(text);
  if (!wide) return std::nullopt;
  // Going through unsigned types drops the high bits: 4294967295 becomes -1. Text beyond 64 bits
  // has already given nothing.
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(*wide)));
}

std::optional<double> parse_real(std::string_view text, bool allow_comma) {
  std::string copy(text);
  if (allow_comma)
    for (char& c : copy)
      if (c == ',') c = '.';
  std::string_view view(copy);
  if (!view.empty() && view.front() == '+') view.remove_prefix(1);
  if (view.empty()) return std::nullopt;
  double value = 0;
  auto [end, ec] = std::from_chars(view.data(), view.data() + view.size(), value,
                                   std::chars_format::general);
  if (ec != std::errc() || end != view.data() + view.size()) return std::nullopt;
  return value;
}

std::string format_real(double value) {
  if (value == 0 || !std::isfinite(value)) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    return "0";
  }
  // Fifteen significant digits: d.dddddddddddddde[+-]x
  char buf[64];
  // One digit before the point and 14 after it. Rounding here may carry into the exponent (9.99...
  // to 1.0e+01), which is why the exponent is read back from this text.
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
  std::string_view sci(buf, static_cast<size_t>(res.ptr - buf));
  bool negative = sci.front() == '-';
  if (negative) sci.remove_prefix(1);
  size_t epos = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, epos))
    if (c != '.') digits += c;
  int exponent = 0;
  std::string_view exp_text = sci.substr(epos + 1);
  if (exp_text.front() == '+') exp_text.remove_prefix(1);
  std::from_chars(exp_text.data(), exp_text.data() + exp_text.size(), exponent);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = negative ? "-" : "";
  if (exponent >= -4 && exponent < 15) {
    // For 0.00012 the digits are "12" and the exponent is -4, so three zeros follow "0.".
    if (exponent < 0) {
      out += "0.";
      out.append(static_cast<size_t>(-exponent - 1), '0');
      out += digits;
    } else if (digits.size() <= static_cast<size_t>(exponent) + 1) {
      // Puts back the zeros trimmed above: 1500 has digits "15" and exponent 3, so it gets two.
      out += digits + std::string(static_cast<size_t>(exponent) + 1 - digits.size(), '0');
    } else {
      out += digits.substr(0, static_cast<size_t>(exponent) + 1) + "." +
             digits.substr(static_cast<size_t>(exponent) + 1);
    }
  } else {
    out += digits.substr(0, 1);
    if (digits.size() > 1) {
      out += '.';
      out += digits.substr(1);
    }
    out += 'E';
    out += std::to_string(exponent);
  }
  return out;
}

// Widening is exact, so 0.1f comes out as 0.100000001490116 and not as 0.1.
std::string format_real(float value) { return format_real(static_cast<double>(value)); }

double round_half_even(double value) { return std::nearbyint(value); }

int64_t round_div(int64_t numerator, int64_t denominator) {
  int64_t quotient = numerator / denominator;
  int64_t rest = numerator % denominator;
  // C++ division truncates toward zero. For -7 / 2 it gives -3 rest -1, which becomes -4 rest 1;
  // the tie below then keeps -4 because it is even.
  if (rest < 0) {  // make the quotient the floor
    quotient -= 1;
    rest += denominator;
  }
  if (2 * rest > denominator || (2 * rest == denominator && quotient % 2 != 0)) ++quotient;
  return quotient;
}

std::optional<int64_t> round_to_int(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  double r = std::nearbyint(value);
  // 2^63 is exactly representable; anything at or above it does not fit.
  if (r >= 9223372036854775808.0 || r < -9223372036854775808.0) return std::nullopt;
  return static_cast<int64_t>(r);
}

int32_t roundint(double value) {
  // Tested first because clamp lets a NaN through, and converting one to an integer is undefined.
  if (std::isnan(value)) return 0;
  // Clamped while still a double, as the cast is undefined outside the 32-bit range.
  return static_cast<int32_t>(std::clamp(std::nearbyint(value), -2147483648.0, 2147483647.0));
}

int32_t clampint(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace quillo
