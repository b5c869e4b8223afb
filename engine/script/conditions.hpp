#pragma once
// The condition statements ("if_room", "if_bool", ... 22 words) that guard
// the statement or block after them, and the touch-hardware probe behind
// "if_touch".

#include <optional>
#include <string_view>

#include "common/clock.hpp"
#include "engine/state/mainvars.hpp"

namespace quillo {

// Tests a statement whose lower-cased word begins `word` against the 22
// condition words in order, each as a prefix: whether the first that
// matches holds, or nothing when the word is no condition. `arguments` is
// the lower-cased argument text. Some conditions consume what they test (a
// key press, a wheel turn). Throws ConversionError when a number that must
// be an integer is none.
std::optional<bool> testcondition(Mainvars& m, const Clock& clock, std::string_view word,
                                  std::string_view arguments);

// The touch hardware as a bit set: 0 without touch; otherwise 1, plus 2 for
// touch on the display, 4 for a separate touch surface, 32 for several
// devices, 64 ready.
int gettouchflags(const Mainvars& m);

// The virtual-key code of a key name of the key conditions ("A", "7",
// "SPACE", "F3"...); -1 for no key.
int keycode(std::string_view name);

}  // namespace quillo
