#include "engine/state/mainvars.hpp"

#include <gtest/gtest.h>

namespace quillo {
namespace {

// The start values that the rest of the engine relies on.
TEST(Mainvars, FreshStateStartValues) {
  Mainvars m;
  EXPECT_EQ(m.currentroom, -1);
  EXPECT_EQ(m.focuschar, "none");
  EXPECT_EQ(m.gamestate, GameState::prepreloading);
  EXPECT_EQ(m.fadestyle, 0);
  EXPECT_EQ(m.savedfadestyle, -1);
  EXPECT_EQ(m.musicfadetarget, -100);
  EXPECT_EQ(m.rooms.hi(), 1000);
  EXPECT_EQ(m.roomchars.hi(), 300);
}

}  // namespace
}  // namespace quillo
