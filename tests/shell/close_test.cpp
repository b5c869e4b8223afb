/*
 * Checks when the program may end and what it leaves on disk. A close is first only a request, set
 * by the player, a script or a stop signal; serviceclose acts on it after the frame pass, so no
 * tick loses its state halfway. An accepted close sets run.closed and moves gamestate to closing,
 * and FormDestroy then removes the temporary files and releases the instance lock. The fixture
 * starts one full program with FormCreate, and some tests build further Run objects beside it.
 */
#include "engine/shell/close.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/input/window_input.hpp"
#include "engine/script/dispatch.hpp"
#include "engine/script/stream_run.hpp"
#include "engine/shell/run.hpp"
#include "engine/shell/startup.hpp"
#include "tests/shell/shell_fixture.hpp"

namespace quillo {
namespace {

namespace fs = std::filesystem;

class CloseTest : public ShellTest {
 protected:
  // home is a member, so it exists before this body runs and can supply the documents and
  // temporary folders; nothing is written to the real ones.
  CloseTest() {
    StartupInput in;
    in.programfolder = folder.path();
    in.documents = home.path() / "Documents";
    in.tempbase = home.path() / "tmp";
    FormCreate(run, in);
  }
  fs::path marker() const { return home.path() / "Documents/Quillo Games/ichlaufe.txt"; }
  // One pass of the program's loop with nothing advanced: the frame pass,
  // then the close gate.
  static void looppass(quillo::Run& r) {
    WindowInput input(r.vars, r.services);
    framepass(r, input, 0);
    serviceclose(r);
  }
  TempFolder home;
};

TEST_F(CloseTest, ThePlayerCanCloseOnlyInPlay) {
  struct Case {
    GameState state;
    bool versionrefused;
    bool accepted;
    // Kept apart from accepted because the refused version closes the program while the sound
    // stays on.
    bool soundcloses;
  };
  const Case cases[] = {
      {GameState::prepreloading, false, false, false}, {GameState::preloading, false, false, false},
      {GameState::loading, false, false, false},       {GameState::isloading, false, false, false},
      {GameState::loadingdone, false, false, false},   {GameState::ingame, false, true, true},
      {GameState::isloading, true, true, false},  // the engine ended start-up itself
  };
  for (const Case& c : cases) {
    const int name = static_cast<int>(c.state);
    vars->gamestate = c.state;
    vars->versionrefused = c.versionrefused;
    run.closed = false;
    // An accepted close may have stopped the sound in an earlier case, so each case opens it
    // again.
    opensound(run);
    ASSERT_TRUE(platform.playing);
    requestclose(*vars);
    serviceclose(run);
    EXPECT_EQ(run.closed, c.accepted) << name;
    // A refused request is dropped too; if it were kept, a close asked for during loading would
    // take effect once play began.
    EXPECT_FALSE(vars->closerequested);
    EXPECT_EQ(!platform.playing, c.soundcloses) << name;
    EXPECT_EQ(vars->gamestate, c.accepted ? GameState::closing : c.state) << name;
  }
  EXPECT_FALSE(fs::exists(marker()));
  EXPECT_EQ(vars->fadestate, FadeState::leer);
}

TEST_F(CloseTest, AQuitInsideATickWaitsForTheEndOfTheFrame) {
  vars->gamestate = GameState::ingame;
  // Starts as true so that the test fails if the hook never runs.
  bool closedduringtick = true;
  hooks.set(Command::quit, [&](Mainvars& m, Services&, const Statement&) {
    requestclose(m);
    closedduringtick = run.closed;
    return Flow::next;
  });
  vars->pendingticks = 2;
  vars->pendingcommand = "quit()";
  pass(0);
  pass();
  EXPECT_FALSE(closedduringtick);
  // Both passes are over and the request still waits: only serviceclose closes the program.
  EXPECT_FALSE(run.closed);
  serviceclose(run);
  EXPECT_TRUE(run.closed);
}

// SIGTERM or SIGINT (the stop request) ends the program as an accepted
// close in every state, loading included, and no tick runs after it.
TEST_F(CloseTest, AStopRequestClosesInEveryState) {
  for (GameState state : {GameState::prepreloading, GameState::loading, GameState::isloading,
                          GameState::loadingdone, GameState::ingame}) {
    // Closing is final for a Run, so each state gets a new one.
    quillo::Run stopped(platform, codepage(1252), clock, 7);
    stopped.vars.gamestate = state;
    // Time has passed before the stop is asked for, so a tickcount of 0 shows that the stop comes
    // ahead of any tick.
    stopped.services.timer.advance(100);
    stopped.services.stop.request();
    looppass(stopped);
    EXPECT_TRUE(stopped.closed) << static_cast<int>(state);
    EXPECT_EQ(stopped.vars.tickcount, 0) << static_cast<int>(state);
    EXPECT_EQ(stopped.vars.gamestate, GameState::closing);
  }
  // The fixture's own run went through FormCreate, so here the marker and the temporary folder can
  // be checked as well.
  run.services.stop.request();
  looppass(run);
  EXPECT_TRUE(run.closed);
  EXPECT_FALSE(fs::exists(marker()));
  const fs::path temp = vars->tempfolder;
  FormDestroy(run);
  EXPECT_FALSE(fs::exists(temp));
}

// A click block that queues itself again runs one tick a frame however many
// ticks are due (each ends at the statement limit), so the frames and the
// window's events keep coming; a stop then ends the program at once.
TEST_F(CloseTest, ARunawayScriptRunsOneTickAFrameUntilTheStop) {
  vars->gamestate = GameState::ingame;
  vars->fadestate = FadeState::voll;
  vars->roomcount = 1;
  vars->currentroom = 1;
  vars->rooms[1].name = "hall";
  Rroomobj& book = vars->rooms[1].objekt.write(1);
  book.instance = "book";
  book.zustand = 1;
  // Each click queues the next, so the work never runs out and only the statement limit ends a
  // tick.
  book.skript = {"on (click) simclick (book)"};
  vars->rooms[1].maxobj = 1;
  pass(0);
  runscriptline(*vars, run.services, "simclick (book)");
  for (int frame = 1; frame <= 2; ++frame) {
    // At fifty ticks a second, 160 ms are worth eight ticks, yet each frame may add only one.
    clockms += 160;
    pass(160);
    EXPECT_EQ(ticks(), frame);
    EXPECT_EQ(vars->workstatements, maxworkstatements);
  }
  run.services.stop.request();
  looppass(run);
  EXPECT_TRUE(run.closed);
  EXPECT_EQ(ticks(), 2);
  // Reaching the statement limit is not reported to the player.
  EXPECT_TRUE(messages.empty());
}

TEST_F(CloseTest, DestroyDeletesOnlyTheTemporaryFolderItOwns) {
  const fs::path temp = vars->tempfolder;
  fs::create_directories(temp / "music");
  // keep is empty and still has to stay, so being empty is not enough for a folder to be deleted.
  fs::create_directories(temp / "keep");
  std::ofstream(temp / "a.png") << "x";
  std::ofstream(temp / "music/b.ogg") << "x";
  std::ofstream(home.path() / "outside.txt") << "x";
  fs::create_symlink(home.path() / "outside.txt", temp / "link");
  FormDestroy(run);
  EXPECT_FALSE(fs::exists(temp / "a.png"));
  EXPECT_FALSE(fs::exists(temp / "music"));
  EXPECT_TRUE(fs::exists(temp / "keep")) << "a folder it did not make stays, and so does its parent";
  EXPECT_TRUE(fs::exists(home.path() / "outside.txt")) << "a link is removed, not what it names";
  // The lock has to be free again for a later start to take it.
  EXPECT_FALSE(run.instancelock.held());
  EXPECT_FALSE(platform.playing) << "sound is closed before the state goes";
  EXPECT_FALSE(run.audio);
}

TEST_F(CloseTest, ASecondInstanceLeavesTheFirstOnesFiles) {
  quillo::Run second(platform, codepage(1252), clock, 7);
  Mainvars& secondvars = second.vars;
  StartupInput in;
  in.programfolder = folder.path();
  in.documents = home.path() / "Documents";
  in.tempbase = home.path() / "tmp";
  // Written before the second instance starts, so both its start-up and its FormDestroy have to
  // leave the file alone.
  std::ofstream(fs::path(vars->tempfolder) / "first.png") << "x";
  FormCreate(second, in);
  // The second run is not in play, where a close would be turned down; a refused version makes
  // FormClose accept it.
  secondvars.versionrefused = true;
  EXPECT_TRUE(FormClose(second));
  FormDestroy(second);
  EXPECT_TRUE(fs::exists(fs::path(vars->tempfolder) / "first.png"));
  // The marker belongs to the first instance, which is still running, so the second one's close
  // must not remove it.
  EXPECT_TRUE(fs::exists(marker()));
}

}  // namespace
}  // namespace quillo
