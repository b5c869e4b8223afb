// The engine on a real canvas (SDL_VIDEODRIVER=offscreen) loads a whole
// game from start-up into play.

#include <gtest/gtest.h>

#include "tests/shell/game_run.hpp"

namespace quillo {
namespace {

TEST(LoadingRunTest, StartUpLoadsTheGameIntoPlayOnARealCanvas) {
  GameRun run(loadinggame());
  ASSERT_TRUE(run.started);
  EXPECT_TRUE(run.reachplay());
  const Mainvars& vars = run.vars;
  EXPECT_EQ(vars.gamestate, GameState::ingame);
  EXPECT_TRUE(run.platform.messages.empty());
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(vars.tempfolder) / "restart.sav"));
  for (const std::string& line : vars.konsole.liste) {
    EXPECT_EQ(line.find("Error"), std::string::npos) << line;
    EXPECT_EQ(line.find("not found"), std::string::npos) << line;
  }
  EXPECT_NE(vars.gamefonts[1].images[1], -1);
}

}  // namespace
}  // namespace quillo
