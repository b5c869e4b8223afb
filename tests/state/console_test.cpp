#include "engine/state/console.hpp"

#include <gtest/gtest.h>

namespace quillo {
namespace {

// The log keeps its last 100 lines and counts those that are not the
// engine's own; an empty line counts.
TEST(Konsoleadd, KeepsHundredLinesAndCountsPlayerLines) {
  Mainvars m;
  konsoleadd(m, "first");
  for (int i = 0; i < 99; ++i) konsoleadd(m, std::string(1, konsolemark) + "engine");
  konsoleadd(m, "");
  ASSERT_EQ(m.konsole.liste.size(), 100u);
  EXPECT_EQ(m.konsole.liste.front(), std::string(1, konsolemark) + "engine");
  EXPECT_EQ(m.konsole.maxpos, 1);
}

}  // namespace
}  // namespace quillo
