/*
 * Runs room commands as script lines against a fresh game state and checks what they leave in it.
 * With a room shown, loadroom only starts a fade-out and stores itself in pendingcommand; run
 * again on a black screen it changes currentroom and sets up the fade-in. The tests play the part
 * of the fade by setting fadestate and currentroom themselves. A transition named in the line
 * replaces fadestyle for one change, while savedfadestyle holds the standing style, or -1 when
 * nothing is saved. The remaining tests cover the particle mask, the list of loaded characters and
 * edits of the walk map.
 */
#include "engine/world/room_commands.hpp"

#include <gtest/gtest.h>

#include "common/text.hpp"
#include "engine/script/dispatch.hpp"
#include "engine/state/arithmetic.hpp"
#include "engine/state/console.hpp"
#include "engine/state/script_text.hpp"
#include "engine/world/world_commands.hpp"
#include "tests/support/console_lines.hpp"
#include "tests/support/test_services.hpp"

namespace quillo {
namespace {

// Rooms "hall" (shown), "kitchen" and "cellar"; the standing style is 1.
class RoomCommands : public ::testing::Test {
 protected:
  RoomCommands() {
    // The commands must be registered before the first run(), which looks them up by name.
    registerworldcommands(host.commands);
    m.roomcount = 3;
    m.rooms[1].name = "hall";
    m.rooms[2].name = "kitchen";
    m.rooms[3].name = "cellar";
    m.currentroom = 1;
    m.fadestate = FadeState::voll;
    m.fadestyle = 1;
  }

  // Errors in an argument come out as exceptions, which the EXPECT_THROW checks rely on.
  void run(const std::string& statement) { runscriptline(m, s, statement); }

  // The room shown and the screen black, as the fade-out leaves them.
  void black() {
    m.fadestate = FadeState::leer;
    m.currentroom = -1;
  }

  Mainvars m;
  TestServices host;
  // Bound to a part of host, so host has to be declared before it.
  Services& s = host.services;
};

// The scene pages and the snapshot target on a recording canvas.
struct Snapshots {
  // Must be made before the first command whose picture is to be counted. The indices set below
  // fit the three targets created here: 0 the scene, 1 the page shown, 2 the snapshot.
  explicit Snapshots(TestServices& host, Mainvars& m) : canvas(host.usecanvas()) {
    std::vector<TextureId>& targets = host.services.graphics.rendertargets;
    for (int k = 0; k < 3; ++k) targets.push_back(canvas.create_target(64, 48));
    m.screenwidth = 64;
    m.screenheight = 48;
    m.scenetarget = 0;
    m.snapshottarget = 2;
    m.renderpage = 1;
    shownpage = targets[1];
    snapshot = targets[2];
  }
  // Pictures of the scene shown drawn into the snapshot target.
  int taken() const {
    // Counts over the whole recording and is never reset, so a test compares totals: 1 after the
    // first change, still 1 after its second run, then 2.
    int count = 0;
    for (const recorded::DrawQuad& quad : canvas.calls_of<recorded::DrawQuad>())
      count += quad.target == snapshot && quad.texture == shownpage;
    return count;
  }
  RecordingCanvas& canvas;
  TextureId shownpage = no_texture;
  TextureId snapshot = no_texture;
};

TEST_F(RoomCommands, ACrossFadeKeepsTheOldPictureAndTheChangeRunsAgainOnceBlack) {
  Snapshots snapshots(host, m);
  run("loadroom (Kitchen; Blend)");
  EXPECT_EQ(m.fadestate, FadeState::fadeout);
  EXPECT_EQ(m.fadelevel, 270);
  // The transition is gone from the stored line, because its style is already in fadestyle; left
  // in, it would be applied a second time.
  EXPECT_EQ(m.pendingcommand, "loadroom (kitchen)");
  EXPECT_EQ(m.fadestyle, 6);
  EXPECT_EQ(m.savedfadestyle, 1);
  EXPECT_EQ(m.currentroom, 1) << "the room stays until the screen is black";
  EXPECT_EQ(snapshots.taken(), 1);

  black();
  run(m.pendingcommand);
  EXPECT_EQ(m.currentroom, 2);
  // Style 6 is still in force here, and -10 is where its fade-in starts.
  EXPECT_EQ(m.fadelevel, -10);
  EXPECT_EQ(m.pendingticks, 6);
  EXPECT_EQ(m.pendingcommand, "");
  EXPECT_EQ(m.konsole.liste.back(), engineconsoleline("Room loaded \"kitchen\"."));
  EXPECT_EQ(snapshots.taken(), 1) << "the change run by the fade keeps the picture taken before";

  // Asked for on a black screen, the change takes the picture itself.
  run("loadroom (cellar)");
  EXPECT_EQ(m.currentroom, 3);
  EXPECT_EQ(snapshots.taken(), 2);
}

TEST_F(RoomCommands, FadeInsStartWhereTheirStyleBegins) {
  // Indexed by style: 4 starts at 90, the cross-fades 6 and 7 at -10, the rest at -130.
  const int starts[] = {-130, -130, -130, -130, 90, -130, -10, -10};
  for (int style = 0; style <= 7; ++style) {
    // Needed in each round: with a room shown the same line would start a fade-out instead.
    black();
    m.fadestyle = style;
    run("loadroom (kitchen)");
    EXPECT_EQ(m.fadelevel, starts[style]) << style;
  }
}

TEST_F(RoomCommands, TransitionsNameAStyleForOneChange) {
  struct Case {
    std::string transition;
    int fadestyle;
    int savedfadestyle;
  };
  // Words count in any case, and a single character is read as a digit from 0 to 7. Longer text
  // that is no known word, such as "12" or "blendy", and the digits 8 and 9 leave the style alone,
  // and savedfadestyle stays -1. The room change goes ahead in each of these cases.
  const Case cases[] = {
      {"", 1, -1},          {"circle", 3, 1}, {"SHUTTERS", 4, 1}, {"5", 5, 1}, {"0", 0, 1},
      {"12", 1, -1},        {"8", 1, -1},     {"9", 1, -1},       {"blendy", 1, -1},
  };
  for (const Case& c : cases) {
    m.fadestate = FadeState::voll;
    m.fadestyle = 1;
    m.savedfadestyle = -1;
    run("loadroom (kitchen; " + c.transition + ")");
    EXPECT_EQ(m.fadestyle, c.fadestyle) << c.transition;
    EXPECT_EQ(m.savedfadestyle, c.savedfadestyle) << c.transition;
    EXPECT_EQ(m.fadestate, FadeState::fadeout) << c.transition;
  }
  m.fadestate = FadeState::voll;
  // A single letter is taken for a number and fails, unlike "blendy", which is passed over.
  EXPECT_THROW(run("loadroom (kitchen; x)"), ConversionError);
  EXPECT_EQ(m.fadestate, FadeState::voll) << "the statement ended at its bad transition";
}

TEST_F(RoomCommands, TheStandingStyleChangesByWordOrDigit) {
  struct Case {
    std::string argument;
    int style;
  };
  const Case cases[] = {{"blend", 6}, {"7", 7}, {"Direct", 0}, {"8", 2}, {"ab", 2}};
  for (const Case& c : cases) {
    // Both start at 2, so the last two cases show that a refused argument changes neither. An
    // accepted one sets both, since it becomes the standing style itself.
    m.fadestyle = 2;
    m.savedfadestyle = 2;
    run("setscreenchange (" + c.argument + ")");
    EXPECT_EQ(m.fadestyle, c.style) << c.argument;
    EXPECT_EQ(m.savedfadestyle, c.style) << c.argument;
  }
  // Here an empty argument is an error, while an empty transition in loadroom just means none.
  EXPECT_THROW(run("setscreenchange ()"), ConversionError);
  EXPECT_THROW(run("setscreenchange (q)"), ConversionError);
}

// The standing style is kept while another one-shot style comes before it
// came back, so it does come back when the transition ends.
TEST_F(RoomCommands, AOneShotStyleNeverReplacesTheStandingOne) {
  run("loadroom (kitchen; blend)");
  // Comes while the first change is still fading out. Saving the current style at this point would
  // store 6, the one-shot blend, and lose the standing 1.
  run("loadroom (cellar; circle)");
  EXPECT_EQ(m.fadestyle, 3);
  EXPECT_EQ(m.savedfadestyle, 1);
  EXPECT_EQ(m.pendingcommand, "loadroom (cellar)");

  // Leaving to black: a cross-fade style becomes a fade to black.
  for (int saved : {-1, 2}) {
    m.fadestate = FadeState::voll;
    m.fadestyle = 7;
    // With -1 nothing is saved yet, so the 7 is kept for later; a 2 already saved stays. The
    // waiting loadroom is dropped, or the room would appear once the screen is black.
    m.savedfadestyle = saved;
    m.pendingcommand = "loadroom (hall)";
    run("unloadroom ()");
    EXPECT_EQ(m.fadestate, FadeState::fadeout);
    EXPECT_EQ(m.fadelevel, 255);
    EXPECT_EQ(m.pendingcommand, "");
    EXPECT_EQ(m.fadestyle, 1);
    EXPECT_EQ(m.savedfadestyle, saved == -1 ? 7 : saved);
  }
  // The fade-out from the loop is still running; starting it again would put the level back to
  // 255.
  m.fadelevel = 100;
  run("unloadroom ()");
  EXPECT_EQ(m.fadelevel, 100) << "only a shown room fades out";
}

TEST_F(RoomCommands, TheShownRoomIsLoadedAgainOnlyOnABlackScreen) {
  run("loadroom (Hall)");
  EXPECT_EQ(m.fadestate, FadeState::voll);
  EXPECT_EQ(m.pendingcommand, "");
  // Only the fade state changes and currentroom stays 1, so it is the black screen that allows the
  // same room to load again.
  m.fadestate = FadeState::leer;
  run("loadroom (hall)");
  EXPECT_EQ(m.currentroom, 1);
  EXPECT_EQ(m.pendingticks, 6);
}

TEST_F(RoomCommands, AnUnknownRoomShowsNoRoomAndSaysSo) {
  black();
  // Loads a real room first, so that pendingticks is 6 before the failing line.
  run("loadroom (kitchen)");
  run("loadroom (nowhere)");
  EXPECT_EQ(m.currentroom, -1);
  EXPECT_EQ(m.pendingticks, 6) << "the count of the room loaded before goes on";
  EXPECT_EQ(m.konsole.liste.back(), engineconsoleline("Room \"nowhere\" not found."));
  // An empty name is no name: the first room without one is not taken.
  run("loadroom ()");
  EXPECT_EQ(m.currentroom, -1);
  EXPECT_EQ(findroom(m, ""), -1);
  // roomcount is 3, and the search ends there even though slot 5 exists and has the name.
  m.rooms[5].name = "attic";  // beyond the game's rooms
  EXPECT_EQ(findroom(m, "attic"), -1);
}

TEST_F(RoomCommands, WhileACutsceneIsSkippedTheRoomLineWaitsForItsEnd) {
  m.cutmode.incutscene = true;
  m.cutmode.jumpover = true;
  for (const char* line : {"loadroom (Kitchen; Blend)", "unloadroom ()"}) {
    run(line);
    // The line is kept whole, its transition included, but in lower case. The second line replaces
    // the first, so the last one is what waits. No fade starts, and the blend is not yet taken
    // into fadestyle.
    EXPECT_EQ(m.cutmode.lastroom, lowercase(line));
    EXPECT_EQ(m.fadestate, FadeState::voll);
    EXPECT_EQ(m.fadestyle, 1);
  }
}

TEST_F(RoomCommands, MaskedAreasOfTheRoomMakeTheParticleMask) {
  Rroom& kitchen = m.rooms[2];
  kitchen.width = 40;
  kitchen.height = 30;
  Rfxshape& area = kitchen.fxshape[2];
  area.active = true;
  area.style = 2;
  // Corners count from 1 and go round the area. The left and top edges belong to it, the right and
  // bottom ones do not: 10,10 and 29,19 are masked, 30,15 and 15,20 are not.
  area.ecken[1] = {10, 10};
  area.ecken[2] = {30, 10};
  area.ecken[3] = {30, 20};
  area.ecken[4] = {10, 20};
  kitchen.fxshape[1] = area;
  kitchen.fxshape[1].style = 1;  // a mirror masks nothing
  // Stretches the mirror to the room's corner so that it covers 5,5, which the other area does
  // not. The check of 5,5 below would fail if mirrors were masked.
  kitchen.fxshape[1].ecken[1] = {0, 0};
  black();
  run("loadroom (kitchen)");
  ASSERT_TRUE(m.fxmaskactive);
  const Rbitmask& mask = m.fxmask;
  ASSERT_EQ(mask.width, 40);
  ASSERT_EQ(mask.height, 30);
  // One entry per pixel, row after row: 15,15 is at 15 * 40 + 15 = 615.
  const auto black = [&](int x, int y) { return static_cast<bool>(mask.black[y * 40 + x]); };
  EXPECT_TRUE(black(15, 15));
  EXPECT_TRUE(black(10, 10));
  EXPECT_TRUE(black(29, 19));
  EXPECT_FALSE(black(5, 5));
  EXPECT_FALSE(black(30, 15));
  EXPECT_FALSE(black(15, 20));

  // The cellar has no areas, so the mask of the kitchen must be emptied and not just left behind.
  run("loadroom (cellar)");
  EXPECT_FALSE(m.fxmaskactive);
  EXPECT_TRUE(m.fxmask.black.empty());

  // The game data's room size is not taken beyond what a mask may hold.
  kitchen.width = 1000000;
  // The area begins at row 10, below these two rows, yet the mask is still made, at its limited
  // width.
  kitchen.height = 2;
  run("loadroom (kitchen)");
  EXPECT_EQ(m.fxmask.width, 16384);
  EXPECT_EQ(m.fxmask.black.size(), 16384u * 2);
}

TEST_F(RoomCommands, ARoomChangeMarksTheCharactersOfTheRoomLeftForUnloading) {
  // Each entry is instance, source and mark. A room change turns "1" into "2"; "0", the mark
  // loadchar gives, outlasts it.
  m.loadedchars = {{"a", "fig", "0"}, {"b", "fig", "1"}, {"c", "fig", "2"}};
  black();
  run("loadroom (kitchen)");
  EXPECT_EQ(m.loadedchars[0].mark, "0");
  EXPECT_EQ(m.loadedchars[1].mark, "2");
  EXPECT_EQ(m.loadedchars[2].mark, "2");
}

TEST_F(RoomCommands, LoadcharListsACharacterOnceAndKeepsIt) {
  m.roomchars[1].instance = "";  // slots without a character are never taken
  Rroomchar& owl = m.roomchars[3];
  owl.instance = "owl";
  owl.source = "bird";
  owl.sourcenum = -1;  // no definition: nothing to load, and no fault
  // Slot 200 lies beyond the slots loadchar searches, so the bat is not found below.
  m.roomchars[200].instance = "bat";
  run("loadchar (Owl)");
  ASSERT_EQ(m.loadedchars.size(), 1u);
  EXPECT_EQ(m.loadedchars[0].instance, "owl");
  EXPECT_EQ(m.loadedchars[0].source, "bird");
  EXPECT_EQ(m.loadedchars[0].mark, "0");
  // As if the entry had come without loadchar: naming it again must put the mark back to "0" and
  // add no second entry.
  m.loadedchars[0].mark = "1";
  run("loadchar (owl)");
  ASSERT_EQ(m.loadedchars.size(), 1u);
  EXPECT_EQ(m.loadedchars[0].mark, "0");
  for (const char* none : {"loadchar (nobody)", "loadchar ()", "loadchar (bat)"}) run(none);
  EXPECT_EQ(m.loadedchars.size(), 1u);
}

TEST_F(RoomCommands, SetwalkmapBlocksOrFreesOneCellOfAnyRoom) {
  struct Case {
    std::string arguments;
    TPoint cell;
    int blocked;  // -1: the grid is not touched
  };
  // The last argument says whether the cell can be walked on, so true stores blocked 0 and false
  // or 0 stores 1. Coordinates may be sums: +3 and 2*2 give 3,4.
  const Case cases[] = {
      {"hall; 4; 5; true", {4, 5}, 0},        {"Kitchen; 4; 5; yes", {4, 5}, 0},
      {"hall; 4; 5; False", {4, 5}, 1},       {"hall; 4; 5; 0", {4, 5}, 1},
      {"hall; 193; 5; true", {193, 5}, -1},   {"hall; 4; 0; true", {4, 0}, -1},
      {"nowhere; 4; 5; true", {4, 5}, -1},    {"hall; +3; 2*2; true", {3, 4}, 0},
      {"hall; 192; 96; true", {192, 96}, 0},
  };
  for (const Case& c : cases) {
    const std::string name = getfield(c.arguments, 1);
    Rroom* room = m.rooms.get(findroom(m, lowercase(name)));
    // After clear(), stored() tells whether the command wrote anything: a refused cell must not
    // even create the grid.
    if (room) room->walkmap.clear();
    m.currentvalue = 50;  // relative numbers count from 0 all the same
    run("setwalkmap (" + c.arguments + ")");
    if (c.blocked == -1) {
      EXPECT_TRUE(!room || !room->walkmap.stored()) << c.arguments;
    } else {
      EXPECT_EQ(room->walkmap.get(c.cell.x, c.cell.y)->blocked, c.blocked) << c.arguments;
    }
  }
  EXPECT_THROW(run("setwalkmap (hall; four; 5; true)"), ConversionError);
}

TEST_F(RoomCommands, Set_rect_walkmapSetsOnlyCellsOfTheGrid) {
  Rwalkmap& walkmap = m.rooms[1].walkmap;
  // Freeing the whole grid first makes the count below exact. Of columns 190 to 200 only 190, 191
  // and 192 exist, and with two rows that is 6 cells.
  for (int x = 1; x <= Rwalkmap::columns; ++x)
    for (int y = 1; y <= Rwalkmap::rows; ++y) walkmap.edit(x, y)->blocked = 0;
  run("set_rect_walkmap (hall; 190; 1; 200; 2; 0)");
  int blocked = 0;
  for (int x = 1; x <= Rwalkmap::columns; ++x)
    for (int y = 1; y <= Rwalkmap::rows; ++y) blocked += walkmap.get(x, y)->blocked;
  EXPECT_EQ(blocked, 6);
  for (int x : {190, 191, 192})
    for (int y : {1, 2}) EXPECT_EQ(walkmap.get(x, y)->blocked, 1) << x << "," << y;

  // Any range a script gives ends at the grid's edges.
  run("set_rect_walkmap (hall; -2000000000; -2000000000; 2000000000; 2000000000; false)");
  EXPECT_EQ(walkmap.get(1, 1)->blocked, 1);
  EXPECT_EQ(walkmap.get(192, 96)->blocked, 1);
  // The cell 4,4 is still blocked from the line before. Swapping the ends would free it.
  run("set_rect_walkmap (hall; 5; 5; 3; 3; true)");
  EXPECT_EQ(walkmap.get(4, 4)->blocked, 1) << "a range that ends before it begins is empty";
  run("set_rect_walkmap (nowhere; 1; 1; 5; 5; true)");
  EXPECT_FALSE(m.rooms[2].walkmap.stored());
}

}  // namespace
}  // namespace quillo
