#pragma once
// Script functions: named scripts that run as streams of their own, started
// by «function (name; passes)» and stopped by «stopfunction (name)», and
// stepped once per tick.

#include "engine/script/services.hpp"

namespace quillo {

// Functions running inside "function" statements nest at most this deep; a
// function that starts itself without waiting is stopped there.
constexpr int maxfunctiondepth = 16;

// «function (name; passes)»: passes empty = 1; "*", "inf..." or "loop2" =
// endless. Takes the first slot of that name or the first free one, copies
// the cutscene of that name into it and runs it at once until it ends or
// waits.
Flow functioncommand(Mainvars& m, Services& s, const Statement& statement);

// «stopfunction (name)»: frees the first slot of that name.
Flow stopfunctioncommand(Mainvars& m, Services& s, const Statement& statement);

// The tick's step of the function streams, slots 1 to 100 in order.
void stepfunctions(Mainvars& m, Services& s);

}  // namespace quillo
