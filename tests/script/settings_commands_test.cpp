#include "engine/script/settings_commands.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/script/dispatch.hpp"
#include "engine/script/saved_games.hpp"
#include "engine/state/console.hpp"
#include "platform/audio/offline_audio_device.hpp"
#include "tests/script/recording_hooks.hpp"
#include "tests/script/save_game_fixture.hpp"

namespace quillo {
namespace {

// The settings commands over recording services: the other statements, and
// those the commands run themselves ("stopmusic()", "function (...)"), are
// recorded and do nothing.
class SettingsCommands : public testing::Test {
 protected:
  SettingsCommands() { registersettingcommands(hooks.doubles.commands); }

  void run(std::string_view statement) { runscriptline(m, hooks.services, statement); }

  Mainvars m;
  RecordingHooks hooks{false};
};

// Each statement sets what it names; the check looks at the state after it.
TEST_F(SettingsCommands, SimpleSettings) {
  const struct {
    const char* statement;
    std::function<bool(const Mainvars&)> holds;
  } cases[] = {
      {"textspeed (FAST)", [](const Mainvars& v) { return v.textspeed == 2; }},
      {"textspeed (slow)", [](const Mainvars& v) { return v.textspeed == 4; }},
      {"textspeed (medium)", [](const Mainvars& v) { return v.textspeed == 3; }},
      {"textenabled (TRUE)", [](const Mainvars& v) { return v.textenabled; }},
      {"textenabled (yes)", [](const Mainvars& v) { return !v.textenabled; }},
      {"enablemenu (false)", [](const Mainvars& v) { return !v.menuenabled; }},
      {"enablemenu (no)", [](const Mainvars& v) { return v.menuenabled; }},
      {"enablemouse (false)", [](const Mainvars& v) { return v.mousedisabled && !v.mousevisible; }},
      {"enablemouse (true)", [](const Mainvars& v) { return !v.mousedisabled && v.mousevisible; }},
      {"showmouse (false)", [](const Mainvars& v) { return !v.mousevisible; }},
      {"showmouse (True)", [](const Mainvars& v) { return v.mousevisible; }},
      {"offalign (middle; rel)",
       [](const Mainvars& v) { return v.offspeechalign == "center" && v.offspeechrelative; }},
      {"offalign (LEFT; abs)",
       [](const Mainvars& v) { return v.offspeechalign == "left" && !v.offspeechrelative; }},
      {"offalign (right; ABS)",
       [](const Mainvars& v) { return v.offspeechalign == "right" && !v.offspeechrelative; }},
      {"offalign (right; relative)", [](const Mainvars& v) { return v.offspeechrelative; }},
      {"settransparency (100)",
       [](const Mainvars& v) { return v.barroomalpha == 0 && v.taskbaralpha == 0; }},
      {"settransparency (0)",
       [](const Mainvars& v) { return v.barroomalpha == 255 && v.taskbaralpha == 0xFF000000; }},
      {"settransparency (50)", [](const Mainvars& v) { return v.barroomalpha == 127; }},
      {"settransparency (150)", [](const Mainvars& v) { return v.barroomalpha == 0; }},
      {"settransparency (-20)", [](const Mainvars& v) { return v.barroomalpha == 255; }},
      {"quit ()", [](const Mainvars& v) { return v.closerequested; }},
  };
  for (const auto& c : cases) {
    run(c.statement);
    EXPECT_TRUE(c.holds(m)) << c.statement;
  }
}

TEST_F(SettingsCommands, TheTaskbarShowsOnlyInAGameThatHasOne) {
  m.taskbarname = "bar";
  for (const char* word : {"true", "1"}) {
    m.taskbarshown = m.actiontextshown = false;
    run("taskbar (" + std::string(word) + ")");
    EXPECT_TRUE(m.taskbarshown && m.actiontextshown) << word;
  }
  run("taskbar (on)");
  EXPECT_FALSE(m.taskbarshown || m.actiontextshown);
  m.taskbarname.clear();
  run("taskbar (true)");
  EXPECT_FALSE(m.taskbarshown || m.actiontextshown);
}

// The cursor mode and what the right click does with it: 1 cycles the
// cursors, which needs a cursor 2..9 with a picture and a verb coin that
// does not take the right click; "not" always leaves them alone.
TEST_F(SettingsCommands, RightclickstyleMatrix) {
  const struct {
    const char* style;
    bool cursorpicture, cointakesclick;
    bool intelligent, donothing;
    int rightclick;
  } cases[] = {
      {"classic", true, false, false, false, 1},   {"classic", false, false, false, false, 2},
      {"classic", true, true, false, false, 2},    {"intelligent", true, false, true, false, 1},
      {"INTELLIGENT", true, true, true, false, 2}, {"intelligent", false, false, true, false, 2},
      {"nothing", true, false, false, true, 2},    {"not", false, false, false, true, 2},
      {"other", true, false, true, false, 1},
  };
  for (const auto& c : cases) {
    m.mouse = Rmouse{};
    m.mouse.intelligent = true;  // kept by a word that is no style
    m.mouse.frame[4][1] = c.cursorpicture ? "cursor4" : "";
    m.mouse.frame[10][1] = "busy";  // the busy cursor does not count
    m.usecoin = true;
    m.coinrightclick = c.cointakesclick;
    run("rightclickstyle (" + std::string(c.style) + ")");
    const std::string label = std::string(c.style) + (c.cursorpicture ? " picture" : "") +
                              (c.cointakesclick ? " coin" : "");
    EXPECT_EQ(m.mouse.intelligent, c.intelligent) << label;
    EXPECT_EQ(m.mouse.donothing, c.donothing) << label;
    EXPECT_EQ(m.mouse.rightclick, c.rightclick) << label;
  }
}

// The interface words take the entry at the place their own text has in
// the game's command list (found ignoring case); a translated list too
// short for a place leaves that word as it is.
TEST_F(SettingsCommands, SetlanguageTranslatesTheInterfaceWords) {
  m.origlang.kommandos = {"Look", "Take", "Nothing", "with"};
  m.langs[1].name = "Deutsch";
  m.langs[1].kommandos = {"Schau", "Nimm"};
  m.langs[2].name = "Francais";
  m.langs[2].kommandos = {"Regarde", "Prends", "Rien", "avec"};
  m.nocommandorig = m.nocommandtext = "Nothing";
  m.linkwordorig = m.linkwordtext = "with";
  m.givewordorig = m.givewordtext = "to";  // in no list
  m.commandtable[1][3] = m.commandtable[1][2] = "look";
  m.commandtable[2][3] = m.commandtable[2][2] = "Take";
  m.commandtable[3][2] = "kept";  // no own text: not translated

  run("setlanguage (francais)");
  EXPECT_EQ(m.language, 2);
  EXPECT_EQ(m.commandtable[1][2], "Regarde");
  EXPECT_EQ(m.nocommandtext, "Rien");

  run("setlanguage (DEUTSCH)");
  EXPECT_EQ(m.language, 1);
  EXPECT_EQ(m.commandtable[1][2], "Schau");
  EXPECT_EQ(m.commandtable[2][2], "Nimm");
  EXPECT_EQ(m.nocommandtext, "Rien") << "beyond the short list: kept";
  EXPECT_EQ(m.linkwordtext, "avec");
  EXPECT_EQ(m.givewordtext, "to");
  EXPECT_EQ(m.commandtable[3][2], "kept");

  for (const char* unknown : {"setlanguage (klingon)", "setlanguage ()"}) {
    run(unknown);
    EXPECT_EQ(m.language, 1) << unknown;
  }

  run("setlanguage (ORIGIN)");
  EXPECT_EQ(m.language, 0);
  EXPECT_EQ(m.commandtable[1][2], "Look");
  EXPECT_EQ(m.nocommandtext, "Nothing");
  EXPECT_EQ(m.linkwordtext, "with");
}

// A saved game: slots from 0 up, 99 the restart point.
class SaveSlots : public SettingsCommands {
 protected:
  SaveSlots() {
    makegame(m, folder);
    std::filesystem::create_directories(folder.path() / "saves");
    std::filesystem::create_directories(m.tempfolder);
  }
  TempFolder folder;
};

TEST_F(SaveSlots, SavegameWritesTheSlotOrTheRestartPoint) {
  run("savegame (0)");
  run("savegame (6*4)");
  run("savegame (99)");
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "saves/save.000"));
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "saves/save.024"));
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "temp/restart.sav"));
  EXPECT_EQ(m.konsole.liste.back(), engineconsoleline("Game saved to slot 99."));
}

// Below 0 there are no files, and -1 is the reader's own deferred slot:
// both commands refuse with a console line and change nothing.
TEST_F(SaveSlots, NegativeSlotsAreRefused) {
  m.fadestate = FadeState::voll;
  m.pendingloadslot = 4;
  const struct {
    const char* statement;
    const char* line;
  } cases[] = {{"savegame (-1)", "Saveslot -1 refused: slots begin at 0."},
               {"loadgame (-1; after)", "Saveslot -1 refused: slots begin at 0."},
               {"loadgame (0-3)", "Saveslot -3 refused: slots begin at 0."}};
  for (const auto& c : cases) {
    run(c.statement);
    EXPECT_EQ(m.konsole.liste.back(), engineconsoleline(c.line)) << c.statement;
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path() / "saves"),
                          std::filesystem::directory_iterator()),
            0);
  EXPECT_EQ(m.fadestate, FadeState::voll);
  EXPECT_EQ(m.pendingloadslot, 4);
  EXPECT_EQ(m.afterloadfunction, "");
}

// The function after a load is kept only when the load goes ahead: a slot
// without a file keeps none for a later load to run.
TEST_F(SaveSlots, AfterloadfunctionNeedsASlotThatLoads) {
  run("loadgame (5; Greet)");
  EXPECT_EQ(m.afterloadfunction, "");
  run("savegame (5)");
  // The statements a load runs: here only the particles are set up again.
  const std::string particles = "setparticles (;-1;151;0;0;0)";
  hooks.take();
  run("loadgame (5)");
  EXPECT_EQ(hooks.take(), (std::vector<std::string>{particles}));

  run("loadgame (5; Greet)");
  EXPECT_EQ(hooks.take(), (std::vector<std::string>{particles, "function (greet)"}));
  EXPECT_EQ(m.afterloadfunction, "");

  // While a room is shown the load waits for the fade; the function waits
  // with it.
  m.fadestate = FadeState::voll;
  run("loadgame (5; later)");
  EXPECT_EQ(m.afterloadfunction, "later");
  EXPECT_EQ(m.pendingloadslot, 5);
  EXPECT_EQ(m.pendingcommand, "\"loadgame\"");
}

// A file that cannot be read loads nothing and drops the function.
TEST_F(SaveSlots, AnUnreadableSlotDropsTheFunction) {
  folder.write("saves/save.006", "hero\r\n");
  run("loadgame (6; greet)");
  EXPECT_EQ(m.afterloadfunction, "");
  EXPECT_NE(m.konsole.liste.back().find("Saveslot 6 not loaded"), std::string::npos);
}

// restart: the music stops, every loop falls silent and forgets its name,
// the restart point is loaded and the start cutscene armed.
TEST_F(SaveSlots, RestartSilencesEveryLoopAndArmsTheStartCutscene) {
  m.startcutscene = "intro";
  m.gameints[1] = {"before", false, "", 1, 1};
  writesavegame(m, 50, restartslot);
  m.gameints[1] = {"played", false, "", 2, 2};

  Mixer& mixer = hooks.services.mixer;
  OfflineAudioDevice device(mixer);
  device.start();
  for (int k = 1; k <= 7; ++k) {
    m.loopstreams[k] = mixer.create_stream(44100, 2, [](AudioHandle, float* out, uint32_t bytes) {
      std::fill(out, out + bytes / sizeof(float), 0.01F);
      return bytes;
    });
    mixer.play(m.loopstreams[k], true);
    m.loopnames[k] = "loop" + std::to_string(k);
  }
  auto loudest = [&] {
    float peak = 0;
    for (float sample : device.render(2048)) peak = std::max(peak, std::abs(sample));
    return peak;
  };
  ASSERT_GT(loudest(), 0.05F);

  m.eventqueue = {"on (click) x ()"};
  m.cutmode.jumpover = true;
  m.cutmode.lastroom = "cellar";
  m.streamcol[1] = m.streamcol[2] = 9;
  hooks.take();
  run("restart ()");

  EXPECT_EQ(hooks.take(), (std::vector<std::string>{"stopmusic()", "setparticles (;-1;151;0;0;0)"}));
  EXPECT_EQ(loudest(), 0);
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(m.loopnames[k], "") << k;
  EXPECT_EQ(m.gameints[1].name, "before") << "the restart point is loaded";
  const Rcutmode& cut = m.cutmode;
  EXPECT_TRUE(cut.incutscene);
  EXPECT_FALSE(cut.jumpover);
  EXPECT_EQ(cut.lastroom, "");
  EXPECT_EQ(cut.name_of_scene, "intro");
  EXPECT_EQ(cut.position.line, 0);
  EXPECT_EQ(cut.position.column, 1);
  EXPECT_EQ(m.streamcol[1], 1);
  EXPECT_EQ(m.streamcol[2], 1);
  EXPECT_TRUE(m.eventqueue.empty());
  EXPECT_EQ(m.cutwait, 3);
}

}  // namespace
}  // namespace quillo
