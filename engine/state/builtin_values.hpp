#pragma once
// The engine values a bracketed reference can name: mouse, characters,
// objects, time and date, brackets, action text, room, program folder and
// game pads.
// The time and date values read `clock`.

#include <string>
#include <string_view>

#include "common/clock.hpp"
#include "engine/state/mainvars.hpp"

namespace quillo {

// The built-ins a reference reads: all of them, or the smaller set read
// inside a nested reference.
enum class BuiltinSet { full, inner };

// The value of the built-in `name` (lower-cased). Empty when no built-in of
// the set has that name, or when the one named has no value now (an unknown
// character or object, no action text, no current room). Reals are written in
// fixed notation in number mode, so the evaluator can read them.
std::string builtinvalue(const Mainvars& m, const Clock& clock, std::string_view name, BuiltinSet set,
                         bool numbermode);

}  // namespace quillo
