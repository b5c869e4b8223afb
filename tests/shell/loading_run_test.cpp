// The engine on a real canvas (SDL_VIDEODRIVER=offscreen) loads a whole
// game from start-up into play.

#include <gtest/gtest.h>

#include "engine/shell/close.hpp"
#include "engine/shell/frame.hpp"
#include "engine/shell/run_services.hpp"
#include "engine/shell/startup.hpp"
#include "platform/canvas/sdl_canvas.hpp"
#include "tests/platform/audio/audio_fixture.hpp"
#include "tests/shell/fake_audio.hpp"
#include "tests/support/fixed_clock.hpp"
#include "tests/support/game_folder.hpp"
#include "tests/support/loading_game.hpp"
#include "tests/support/pin_gl_libraries.hpp"

namespace quillo {
namespace {

TEST(LoadingRunTest, StartUpLoadsTheGameIntoPlayOnARealCanvas) {
  TempFolder program, home, scratch;
  write_game_folder(program.path(), {});
  LoadingGameMedia media;
  media.sound = read_file(write_wav(scratch, "s.wav", sine(440, 0.1))).value();
  write_loading_game(program.path(), loadinggame(), media);

  Mixer mixer;
  auto vars = std::make_unique<Mainvars>();
  Shell shell(*vars, codepage(1252));
  FakeAudio audio;
  shell.audio = &audio;
  FixedClock clock{{}, 5000};
  vars->clock = &clock;
  StartupInput input;
  input.programfolder = program.path();
  input.documents = home.path() / "Documents";
  input.tempbase = home.path() / "tmp";
  input.displays = {ScreenRect{0, 0, 1920, 1080}};
  StartupResult started = FormCreate(shell, input);
  ASSERT_EQ(started.stop, "");
  WindowSetup small = started.window;
  small.scale = 1;
  Window window(small, codepage(1252));
  shell.opencanvas = [&] { return open_sdl_canvas(window, {}); };
  std::vector<std::string> messages;
  shell.showmessage = [&](std::string_view, std::string_view text) { messages.emplace_back(text); };
  RunServices services(shell, mixer, 7);

  for (int frame = 0; frame < 300 && vars->gamestate != "ingame" && !shell.closed; ++frame) {
    shell.timer.advance(FixedStepTimer::frame_period_ms);
    TimerEvent(shell);
    serviceclose(shell);
  }
  pin_gl_libraries();
  EXPECT_EQ(vars->gamestate, "ingame");
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(vars->tempfolder) / "restart.sav"));
  for (const std::string& line : vars->konsole.liste) {
    EXPECT_EQ(line.find("Error"), std::string::npos) << line;
    EXPECT_EQ(line.find("not found"), std::string::npos) << line;
  }
  EXPECT_NE(vars->gamefonts[1].images[1], -1);
  FormDestroy(shell);
}

}  // namespace
}  // namespace quillo
