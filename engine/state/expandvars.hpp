#pragma once
// Bracketed references in script arguments ("[mousex]", "[charx:hero]",
// "[score]") and number arguments ("[score]*2+1", "+10").

#include <string>
#include <string_view>

#include "common/clock.hpp"
#include "engine/state/mainvars.hpp"

namespace quillo {

// Replaces every reference "[name]" of the text by its value: a built-in
// engine value, else a game variable (a string variable's text; a number
// variable's real value in number mode, its integer value otherwise), else
// "0"; the time and date read `clock`. "empty", "actiontext", "currentroom" and string variables may give an
// empty text. A reference inside a name ("[count[n]]") is replaced first,
// one level deep. An unclosed reference at the end is dropped. In number
// mode a text that begins with a reference whose value is negative begins
// with "~" instead of "-", so the evaluator reads a negative number rather
// than a subtraction from the present value.
std::string expandvars(const Mainvars& m, const Clock& clock, std::string_view text, bool numbermode);

// The replacement inside a reference name: fewer built-ins, no nesting, no
// "0" for a name without value, no "~".
std::string expandinner(const Mainvars& m, const Clock& clock, std::string_view text, bool numbermode);

// A number argument: references replaced in number mode, then evaluated
// against `currentvalue`; sets `lastnumber` unless the argument is empty.
// Throws ConversionError when it is no number.
std::string evalnumber(Mainvars& m, const Clock& clock, std::string_view text);

}  // namespace quillo
