// Start-up on the game folder that the builder makes of the demo sources.

#include <gtest/gtest.h>

#include "engine/shell/startup.hpp"
#include "tests/support/fixed_clock.hpp"
#include "tests/support/test_platform.hpp"
#include "tests/support/temp_folder.hpp"
#include "tools/game_folder_writer.hpp"

namespace quillo {
namespace {

// Only FormCreate runs here, with no frame after it, so a failure points to the built folder or to
// start-up itself, not to drawing or play.
TEST(DemoStartupTest, TheBuiltDemoStartsWithNothingMissing) {
  TempFolder program;
  TempFolder home;
  buildgame(std::filesystem::path(QUILLO_SOURCE_DIR) / "demo" / "game", program.path());
  TestPlatform platform;
  FixedClock clock;
  // The quillo:: is needed: a TEST body is a member of a class derived from testing::Test, whose
  // own Run would otherwise be found first.
  quillo::Run run(platform, codepage(1252), clock, 7);
  Mainvars* vars = &run.vars;
  StartupInput input;
  input.programfolder = program.path();
  input.documents = home.path() / "Documents";
  input.tempbase = home.path() / "tmp";
  const StartupResult started = FormCreate(run, input);
  EXPECT_EQ(started.stop, "");
  EXPECT_TRUE(started.missing.empty());
  EXPECT_EQ(started.window.title, "Lantern Night");
  EXPECT_EQ(vars->screenwidth, 640);
  EXPECT_EQ(vars->screenheight, 480);
}

}  // namespace
}  // namespace quillo
