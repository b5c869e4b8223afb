#pragma once
// Locale-free numbers: parsing, the general real format of the saved games,
// and Round (half to even).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillo {

// A decimal integer with an optional sign, the whole text; nothing otherwise.
std::optional<int64_t> parse_int(std::string_view text);

// An integer read wide and kept to its low 32 bits, as the saved games and
// game data store them.
std::optional<int32_t> parse_int32(std::string_view text);

// A real number: optional sign, digits with "." (and "," when allow_comma),
// optional exponent. The whole text must be the number.
std::optional<double> parse_real(std::string_view text, bool allow_comma = true);

// The general format: up to 15 significant digits, fixed notation for
// 1E-4 <= |x| < 1E15, else mantissa, "E" and exponent ("-" only when
// negative); trailing zeros dropped; "." always.
std::string format_real(double value);
// A float field formatted from its exact value.
std::string format_real(float value);

// Round half to even, as the game's arithmetic rounds.
double round_half_even(double value);

// numerator / denominator (denominator > 0) rounded half to even, exactly,
// in integers.
int64_t round_div(int64_t numerator, int64_t denominator);

// Round half to even to an integer; nothing when the value is not finite or
// does not fit.
std::optional<int64_t> round_to_int(double value);

// Round half to even, kept within the 32-bit range; 0 for a value that is
// not a number.
int32_t roundint(double value);

// A wide integer kept within the 32-bit range: sums of script numbers are
// made in 64 bits and held there.
int32_t clampint(int64_t value);

}  // namespace quillo
