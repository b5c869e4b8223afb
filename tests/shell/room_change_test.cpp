// Room changes tick by tick: the fade-out, the room left on the black
// screen, the pending change run four ticks later, the fade-in with the new
// room's "enter" block, for every transition style; loads behind a fade.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/script/dispatch.hpp"
#include "engine/script/saved_games.hpp"
#include "engine/shell/logic_tick.hpp"
#include "engine/state/console.hpp"
#include "tests/script/save_game_fixture.hpp"
#include "tests/shell/shell_fixture.hpp"
#include "tests/support/console_lines.hpp"

namespace quillo {
namespace {

// The shown "hall" and the "kitchen" write where they are entered and left.
class RoomChangeTest : public ShellTest {
 protected:
  RoomChangeTest() {
    hooks.set(Command::textout, [this](Mainvars&, Services&, const Statement& st) {
      written.push_back(st.argument);
      return Flow::next;
    });
    vars->gamestate = GameState::ingame;
    vars->roomcount = 2;
    vars->rooms[1].name = "hall";
    vars->rooms[2].name = "kitchen";
    for (int r = 1; r <= 2; ++r) {
      const std::string& name = vars->rooms[r].name;
      vars->rooms[r].skript = {"on (enter) textout (enter " + name + ")",
                               "on (exit) textout (exit " + name + ")"};
    }
    show(1);
  }

  void show(int room) {
    vars->currentroom = room;
    vars->fadestate = FadeState::voll;
    vars->savedfadestyle = -1;
  }

  void statement(const std::string& line) { runscriptline(*vars, run.services, line); }

  // Runs ticks until `done` holds, at most `most`; the ticks it took.
  template <class Done>
  int ticksuntil(Done done, int most = 300) {
    for (int t = 1; t <= most; ++t) {
      clockms += 20;
      processgame(run, {});
      if (done()) return t;
    }
    return -1;
  }
  int ticksuntil(FadeState state) {
    return ticksuntil([&] { return vars->fadestate == state; });
  }
  void ticks(int count) {
    for (int t = 0; t < count; ++t) ticksuntil([] { return true; });
  }

  std::vector<std::string> written;
};

TEST_F(RoomChangeTest, EveryStyleFadesOutAndInInItsTicks) {
  struct Case {
    int style;
    int fadeout;  // ticks until the screen is black
    int fadein;   // ticks from the first fade-in tick until the room is shown
  };
  const Case cases[] = {{0, 1, 1},  {1, 26, 36}, {2, 26, 36}, {3, 40, 56},
                        {4, 61, 56}, {5, 40, 56}, {6, 7, 35},  {7, 7, 90}};
  for (const Case& c : cases) {
    show(1);
    vars->fadestyle = c.style;
    written.clear();
    statement("loadroom (kitchen)");
    EXPECT_EQ(ticksuntil(FadeState::leer), c.fadeout) << c.style;
    EXPECT_EQ(vars->currentroom, -1);
    // The change runs when the count set on the black screen reaches 1.
    ticks(4);
    EXPECT_EQ(vars->fadestate, FadeState::leer) << c.style;
    EXPECT_EQ(vars->currentroom, 2) << c.style;
    EXPECT_EQ(ticksuntil(FadeState::voll), c.fadein) << c.style;
    ticks(1);
    EXPECT_EQ(written, (std::vector<std::string>{"exit hall", "enter kitchen"})) << c.style;
    EXPECT_EQ(vars->fadestyle, c.style);
    EXPECT_EQ(vars->savedfadestyle, -1);
  }
}

// The room is entered on the first fade-in tick, whatever style the fade
// took on since the room was loaded; the one-shot style then ends.
TEST_F(RoomChangeTest, TheRoomIsEnteredOnceAlsoAfterAStyleChange) {
  vars->fadestyle = 1;
  vars->rooms[2].skript.push_back("on (loop1) textout (loop kitchen)");
  statement("loadroom (kitchen; blend)");
  ASSERT_EQ(ticksuntil(FadeState::leer), 7);
  ticks(4);
  ASSERT_EQ(vars->fadelevel, -10);
  statement("setscreenchange (circle)");  // the level no longer tells the first fade-in tick
  ASSERT_EQ(ticksuntil(FadeState::voll), 39);
  EXPECT_EQ(vars->fadestyle, 3);
  ticks(1);
  EXPECT_EQ(std::count(written.begin(), written.end(), "enter kitchen"), 1);
  EXPECT_EQ(vars->loop1wait, 0);
  EXPECT_GT(std::count(written.begin(), written.end(), "loop kitchen"), 0) << "the loops run again";

  // A one-shot style comes back to the standing one as its fade-in ends.
  written.clear();
  statement("loadroom (hall; shutters)");
  EXPECT_EQ(vars->fadestyle, 4);
  EXPECT_EQ(vars->savedfadestyle, 3);
  ASSERT_NE(ticksuntil(FadeState::voll), -1);
  EXPECT_EQ(vars->fadestyle, 3);
  EXPECT_EQ(vars->savedfadestyle, -1);
}

// A room name no room has, after a room was loaded in the same tick: the
// screen fades in to no room and nothing reads a room that is not there.
TEST_F(RoomChangeTest, AnUnknownRoomAfterALoadInTheSameTickFadesInToNoRoom) {
  vars->fadestyle = 1;
  vars->fadestate = FadeState::leer;
  vars->currentroom = -1;
  vars->focuschar = "hero";
  vars->roomchars[1].instance = "hero";
  vars->roomchars[1].iswhere = "nowhere";
  statement("loadroom (kitchen)");
  statement("loadroom (nowhere)");
  EXPECT_EQ(ticksuntil(FadeState::voll), 36);
  EXPECT_EQ(vars->currentroom, -1);
  ticks(3);
  EXPECT_TRUE(written.empty());
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(consolehas(*vars, "Room \"nowhere\" not found."));
}

// A load asked for while a room is shown waits for the screen to be black
// and completes in that tick; the room of the save then fades in with the
// saved style.
TEST_F(RoomChangeTest, ADeferredLoadCompletesAfterTheFadeOut) {
  makegame(*vars, folder);
  play(*vars);
  vars->gamestate = GameState::ingame;
  vars->textmode.intextscene = false;
  vars->rooms[1].skript = {"on (enter) textout (enter hall)"};
  vars->rooms[2].skript = {"on (exit) textout (exit cellar)"};
  savegame(*vars, run.services, 3);
  vars->currentroom = 2;
  vars->fadestate = FadeState::voll;
  vars->fadestyle = 5;
  loadgame(*vars, run.services, 3);
  ASSERT_EQ(vars->pendingcommand, "\"loadgame\"");

  ticks(1);
  EXPECT_TRUE(consolehas(*vars, "Saveslot 3 loaded."));
  EXPECT_EQ(vars->pendingcommand, "");
  EXPECT_EQ(vars->fadestate, FadeState::leer);
  EXPECT_EQ(vars->currentroom, 1);
  EXPECT_EQ(vars->pendingticks, 6) << "set by the room change, not by the fade";
  EXPECT_EQ(vars->fadestyle, 2);
  EXPECT_EQ(ticksuntil(FadeState::voll), 36);
  ticks(1);
  EXPECT_EQ(written, (std::vector<std::string>{"exit cellar", "enter hall"}));
  EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace quillo
