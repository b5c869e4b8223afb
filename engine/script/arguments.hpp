#pragma once
// The argument conventions every command shares: expanded fields, number
// fields, seconds fields (bracketed references read the date and time
// from `clock`), and the room character names "self" and "none".

#include <string>
#include <string_view>

#include "common/clock.hpp"
#include "engine/state/mainvars.hpp"

namespace quillo {

// A text field with its bracketed references replaced (text mode).
std::string expandedfield(const Mainvars& m, const Clock& clock, std::string_view field);

// The same, lower-cased: the form names are compared in.
std::string expandedname(const Mainvars& m, const Clock& clock, std::string_view field);

// A number field: references replaced, the arithmetic evaluated against
// `currentvalue`, a leading "<" or ">" kept. Throws ConversionError when
// the result is no number.
std::string numbertext(Mainvars& m, const Clock& clock, std::string_view field);

// Text that is a whole number as it stands (no references, no
// arithmetic). Throws ConversionError when it is none.
int integertext(std::string_view text);

// A number field as an integer. Throws ConversionError when it is none.
int numberfield(Mainvars& m, const Clock& clock, std::string_view field);

// A number field that sets a value: evaluated against `present`, so "+5"
// adds 5 to it. Throws ConversionError when it is no number.
int numberfrom(Mainvars& m, const Clock& clock, std::string_view field, double present);

// A field with its references replaced, as a whole number (no
// arithmetic). Throws ConversionError when it is none.
int integerfield(const Mainvars& m, const Clock& clock, std::string_view field);

// A time in seconds ("2", "0.5", "1,25"; up to three decimals) as ticks of
// 1/50 s, rounded half to even. Negative times give 0; times beyond 32 bits
// of ticks give 2147483647. Throws ConversionError for text that is no such
// time (".5" has no whole part).
int secondsfield(const Mainvars& m, const Clock& clock, std::string_view field);

// The room character a script names: "self" is the character whose
// walk-map cell script runs, else the focused character; other names stand
// for themselves. The result is an instance name, or "none".
std::string charactername(const Mainvars& m, std::string_view name);

// The slot 1..127 of the room character a script names (see
// charactername); -1 for "none" and for names no character has.
int scriptroomchar(const Mainvars& m, std::string_view name);

}  // namespace quillo
