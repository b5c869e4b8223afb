#pragma once
// The password of a game's protected media archives, kept in game.005 as
// twenty groups of three decimal digits. Each group divided (integer
// division) by the divisor of its run of five groups is one password byte.
// The four divisors are a setting: QUILLO_PASSWORD_DIVISORS, four whole
// numbers separated by ",", with the project's own default. The engine, the
// builder and the test fixtures share them through this file; a game whose
// game.005 was written with other divisors opens only with those set.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace quillo {

using PasswordDivisors = std::array<int, 4>;

constexpr PasswordDivisors defaultpassworddivisors{3, 2, 1, 3};

// Four whole numbers 1..999 separated by ","; nothing otherwise.
std::optional<PasswordDivisors> parsepassworddivisors(std::string_view text);

// The divisors from QUILLO_PASSWORD_DIVISORS, the default when it is unset
// or not four such numbers.
PasswordDivisors passworddivisors();

// The password from game.005's first line: its first sixty characters are
// read as the twenty groups. Throws std::invalid_argument with the reason
// when the line is shorter, a group is no number, or a quotient is 0 or
// above 255.
std::string passwordfromdigits(std::string_view line, const PasswordDivisors& divisors);

// The line for game.005 that gives `password` back: twenty bytes, each one
// that fits its group (byte x divisor below 1000). Throws
// std::invalid_argument otherwise.
std::string passworddigits(std::string_view password, const PasswordDivisors& divisors);

}  // namespace quillo
