// Start-up on the game folder that the builder makes of the demo sources.

#include <gtest/gtest.h>

#include "engine/shell/startup.hpp"
#include "tests/shell/fake_audio.hpp"
#include "tests/support/temp_folder.hpp"
#include "tools/game_folder_writer.hpp"

namespace quillo {
namespace {

TEST(DemoStartupTest, TheBuiltDemoStartsWithNothingMissing) {
  TempFolder program;
  TempFolder home;
  buildgame(std::filesystem::path(QUILLO_SOURCE_DIR) / "demo" / "game", program.path());
  auto vars = std::make_unique<Mainvars>();
  Shell shell(*vars, codepage(1252));
  FakeAudio audio;
  shell.audio = &audio;
  StartupInput input;
  input.programfolder = program.path();
  input.documents = home.path() / "Documents";
  input.tempbase = home.path() / "tmp";
  input.displays = {ScreenRect{0, 0, 1920, 1080}};
  const StartupResult started = FormCreate(shell, input);
  EXPECT_EQ(started.stop, "");
  EXPECT_TRUE(started.missing.empty());
  EXPECT_EQ(started.window.title, "Lantern Night");
  EXPECT_EQ(vars->screenwidth, 640);
  EXPECT_EQ(vars->screenheight, 480);
}

}  // namespace
}  // namespace quillo
