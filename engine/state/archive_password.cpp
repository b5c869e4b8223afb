/*
 * Turns the digit line of a game's archive password into its bytes and back, with a divisor
 * setting read from the environment. Both directions pick a group's divisor through the same
 * helper, so a line written with one set of divisors reads back only with divisors that give the
 * same quotients.
 */
#include "engine/state/archive_password.hpp"

#include <cstdlib>
#include <stdexcept>

#include "common/numbers.hpp"
#include "engine/state/gamedata_layout.hpp"

namespace quillo {

namespace {

// The largest value three digits can hold; it limits the divisors as well as the written groups.
constexpr int groupmax = 999;

// Group numbers count from 0: with runs of five, group 7 gives index 1, the second divisor.
int divisorof(int group, const PasswordDivisors& divisors) {
  return divisors[static_cast<size_t>(group / layout::passwordrun)];
}

bool alldigits(std::string_view text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

std::optional<PasswordDivisors> parsepassworddivisors(std::string_view text) {
  PasswordDivisors divisors{};
  size_t start = 0;
  for (size_t k = 0; k < divisors.size(); ++k) {
    const size_t comma = text.find(',', start);
    const bool last = k + 1 == divisors.size();
    // A comma must follow every field but the last: "3,2,1" runs out of commas early and
    // "3,2,1,3,5" has one too many, so both give nothing.
    if (last != (comma == std::string_view::npos)) return std::nullopt;
    const auto value = parse_int(text.substr(start, last ? text.npos : comma - start));
    if (!value || *value < 1 || *value > groupmax) return std::nullopt;
    divisors[k] = static_cast<int>(*value);
    start = comma + 1;
  }
  return divisors;
}

PasswordDivisors passworddivisors() {
  const char* setting = std::getenv("QUILLO_PASSWORD_DIVISORS");
  if (!setting) return defaultpassworddivisors;
  return parsepassworddivisors(setting).value_or(defaultpassworddivisors);
}

std::string passwordfromdigits(std::string_view line, const PasswordDivisors& divisors) {
  constexpr size_t width = layout::passworddigits;
  if (line.size() < layout::passwordgroups * width) throw std::invalid_argument("sixty digits");
  std::string password;
  for (int group = 0; group < layout::passwordgroups; ++group) {
    const std::string_view digits = line.substr(static_cast<size_t>(group) * width, width);
    if (!alldigits(digits))
      throw std::invalid_argument("three digits in group " + std::to_string(group + 1));
    // The digit check above lets the parse result be used directly. The division drops the
    // remainder: 197 with divisor 3 gives 65, while 002 gives 0 and is refused.
    const int quotient = static_cast<int>(*parse_int(digits)) / divisorof(group, divisors);
    if (quotient < 1 || quotient > 255)
      throw std::invalid_argument("group " + std::to_string(group + 1) +
                                  " to give a character 1..255");
    password += static_cast<char>(quotient);
  }
  return password;
}

std::string passworddigits(std::string_view password, const PasswordDivisors& divisors) {
  if (password.size() != layout::passwordgroups)
    throw std::invalid_argument("an archive password has twenty characters");
  std::string line;
  for (int group = 0; group < layout::passwordgroups; ++group) {
    // Through unsigned char, bytes 128..255 stay positive where char is signed.
    const int byte = static_cast<unsigned char>(password[static_cast<size_t>(group)]);
    const int divisor = divisorof(group, divisors);
    // Any remainder below the divisor gives the same byte back; vary it.
    const int value = byte * divisor + (byte + group) % divisor;
    // A zero byte is refused because passwordfromdigits would reject its quotient. With divisor 4,
    // byte 250 already needs 1000, one digit too many.
    if (byte == 0 || value > groupmax)
      throw std::invalid_argument("password character " + std::to_string(group + 1) +
                                  " does not fit its group");
    // Padding keeps each group at its fixed width, as the reader cuts by position: 9 becomes
    // "009".
    const std::string digits = std::to_string(value);
    line += std::string(layout::passworddigits - digits.size(), '0') + digits;
  }
  return line;
}

}  // namespace quillo
