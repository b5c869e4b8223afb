#pragma once
// Programs run under an X server of their own (xvfb-run).

#include <unistd.h>

#include <string>

namespace quillo {

// The first X display number to try: test runs of other build folders may
// start their own X servers at the same time, and xvfb-run's search for a
// free number from the same start races with theirs.
inline std::string xservernumber() { return std::to_string(100 + getpid() % 800); }

}  // namespace quillo
