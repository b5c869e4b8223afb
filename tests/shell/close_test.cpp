#include "engine/shell/close.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/shell/startup.hpp"
#include "tests/shell/shell_fixture.hpp"

namespace quillo {
namespace {

namespace fs = std::filesystem;

class CloseTest : public ShellTest {
 protected:
  CloseTest() {
    StartupInput in;
    in.programfolder = folder.path();
    in.documents = home.path() / "Documents";
    in.tempbase = home.path() / "tmp";
    in.displays = {ScreenRect{0, 0, 1920, 1080}};
    FormCreate(shell, in);
  }
  fs::path marker() const { return home.path() / "Documents/Quillo Games/ichlaufe.txt"; }
  TempFolder home;
};

TEST_F(CloseTest, ThePlayerCanCloseOnlyInPlay) {
  struct Case {
    const char* state;
    bool versionrefused;
    bool accepted;
    int audiocloses;
  };
  const Case cases[] = {
      {"prepreloading", false, false, 0}, {"preloading", false, false, 0},
      {"loading", false, false, 0},       {"isloading", false, false, 0},
      {"loadingdone", false, false, 0},   {"ingame", false, true, 1},
      {"isloading", true, true, 0},  // the engine ended start-up itself
  };
  for (const Case& c : cases) {
    vars->gamestate = c.state;
    vars->versionrefused = c.versionrefused;
    shell.closed = false;
    audio.open = true;
    audio.closes = 0;
    requestclose(shell);
    serviceclose(shell);
    EXPECT_EQ(shell.closed, c.accepted) << c.state;
    EXPECT_FALSE(shell.closerequested);
    EXPECT_EQ(audio.closes, c.audiocloses) << c.state;
    EXPECT_EQ(vars->gamestate, c.accepted ? "closing" : c.state);
  }
  EXPECT_FALSE(fs::exists(marker()));
  EXPECT_EQ(vars->fadestate, "leer");
}

TEST_F(CloseTest, AQuitInsideATickWaitsForTheEndOfTheFrame) {
  vars->gamestate = "ingame";
  bool closedduringtick = true;
  shell.calls.animatemouse = [&] {
    requestclose(shell);
    closedduringtick = shell.closed;
  };
  pass(0);
  pass();
  EXPECT_FALSE(closedduringtick);
  EXPECT_FALSE(shell.closed);
  serviceclose(shell);
  EXPECT_TRUE(shell.closed);
}

TEST_F(CloseTest, DestroyDeletesOnlyTheTemporaryFolderItOwns) {
  const fs::path temp = vars->tempfolder;
  fs::create_directories(temp / "music");
  fs::create_directories(temp / "keep");
  std::ofstream(temp / "a.png") << "x";
  std::ofstream(temp / "music/b.ogg") << "x";
  std::ofstream(home.path() / "outside.txt") << "x";
  fs::create_symlink(home.path() / "outside.txt", temp / "link");
  FormDestroy(shell);
  EXPECT_FALSE(fs::exists(temp / "a.png"));
  EXPECT_FALSE(fs::exists(temp / "music"));
  EXPECT_TRUE(fs::exists(temp / "keep")) << "a folder it did not make stays, and so does its parent";
  EXPECT_TRUE(fs::exists(home.path() / "outside.txt")) << "a link is removed, not what it names";
  EXPECT_FALSE(shell.instancelock.held());
  EXPECT_FALSE(audio.open) << "sound is closed before the state goes";
}

TEST_F(CloseTest, ASecondInstanceLeavesTheFirstOnesFiles) {
  Mainvars secondvars;
  Shell second(secondvars, codepage(1252));
  StartupInput in;
  in.programfolder = folder.path();
  in.documents = home.path() / "Documents";
  in.tempbase = home.path() / "tmp";
  std::ofstream(fs::path(vars->tempfolder) / "first.png") << "x";
  FormCreate(second, in);
  secondvars.versionrefused = true;
  EXPECT_TRUE(FormClose(second));
  FormDestroy(second);
  EXPECT_TRUE(fs::exists(fs::path(vars->tempfolder) / "first.png"));
  EXPECT_TRUE(fs::exists(marker()));
}

}  // namespace
}  // namespace quillo
