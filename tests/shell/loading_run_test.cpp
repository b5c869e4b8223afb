// The engine on a real canvas (SDL_VIDEODRIVER=offscreen) loads a whole
// game from start-up into play.

#include <gtest/gtest.h>

#include "tests/platform/audio/audio_fixture.hpp"
#include "tests/shell/fake_audio.hpp"
#include "tests/support/engine_run.hpp"
#include "tests/support/game_folder.hpp"
#include "tests/support/loading_game.hpp"
#include "tests/support/pin_gl_libraries.hpp"

namespace quillo {
namespace {

TEST(LoadingRunTest, StartUpLoadsTheGameIntoPlayOnARealCanvas) {
  TempFolder program, scratch;
  write_game_folder(program.path(), {});
  LoadingGameMedia media;
  media.sound = read_file(write_wav(scratch, "s.wav", sine(440, 0.1))).value();
  write_loading_game(program.path(), loadinggame(), media);

  FakeAudio audio;
  EngineRun run(program.path(), &audio);
  ASSERT_EQ(run.stop, "");
  run.runtoplay();
  pin_gl_libraries();
  Mainvars* vars = run.vars.get();
  EXPECT_EQ(vars->gamestate, "ingame");
  EXPECT_TRUE(run.messages.empty());
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(vars->tempfolder) / "restart.sav"));
  for (const std::string& line : vars->konsole.liste) {
    EXPECT_EQ(line.find("Error"), std::string::npos) << line;
    EXPECT_EQ(line.find("not found"), std::string::npos) << line;
  }
  EXPECT_NE(vars->gamefonts[1].images[1], -1);
}

}  // namespace
}  // namespace quillo
