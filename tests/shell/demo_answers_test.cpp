// Every thing of the demo answers every command: a plain click, "look",
// "use" and a click with the key in hand, each a row of what is clicked,
// with which command, and the answer that shows it was heard. The rows of
// a room run in order on one game, so that the lamp is lit before it is
// found lit and the diary written in before the mirror goes back to it.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/keyboard_input.hpp"
#include "engine/input/mouse_input.hpp"
#include "engine/render/bitmap_text.hpp"
#include "engine/script/dispatch.hpp"
#include "engine/state/lookups.hpp"
#include "platform/window/virtual_keys.hpp"
#include "tests/shell/demo_run.hpp"

namespace quillo {
namespace {

struct Row {
  const char* thing;
  TPoint at;            // game pixels
  const char* command;  // "", "look", "use", or "key": the key in hand
  std::function<bool(const Mainvars&)> answered;
};

const Rroomchar& character(const Mainvars& m, const char* name) {
  return m.roomchars[roomcharindex(m, name, activeroomchars)];
}
std::function<bool(const Mainvars&)> says(const char* who, const char* words) {
  return [=](const Mainvars& m) {
    const Rroomchar& c = character(m, who);
    return c.speaktime > 0 && c.speaktext.find(words) != std::string::npos;
  };
}
int objectstate(const Mainvars& m, const char* room, const char* object) {
  const Rroom& r = m.rooms[roomindex(m, room)];
  const int n = roomobjindex(r, object);
  return n == -1 || r.objekt[n].instance.empty() ? -1 : r.objekt[n].zustand;
}
bool keyinhand(const Mainvars& m) { return m.currentcommand == "link" && m.linkword == "key"; }

class DemoAnswersTest : public DemoTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(DemoTest::SetUp());
    ASSERT_TRUE(play([&] { return shown("hall") && !vars.cutmode.incutscene && idle(); }));
  }

  void entergarden() {
    runscriptline(vars, run.engine.services, "loadroom (garden)");
    runscriptline(vars, run.engine.services, "beamto (hero; garden; 3; 20; 3)");
    ASSERT_TRUE(play([&] { return shown("garden") && idle(); }));
  }

  // Nothing more to come from the last click.
  bool idle() const {
    return vars.eventqueue.empty() && vars.actionblock.empty() && !vars.textmode.intextscene &&
           !vars.movie.active && vars.fadestate == FadeState::voll &&
           std::none_of(vars.roomchars.begin(), vars.roomchars.end(),
                        [](const Rroomchar& c) { return c.speaktime > 0; });
  }

  void point(TPoint at) {
    const TPoint p = windowpoint(vars, at.x, at.y);
    vars.cursorpos = p;
    mousemove(vars, p.x, p.y);
    ASSERT_TRUE(play([&] { return !vars.hoverpending; }));
  }

  // The command as a player picks it: the wheel, or the key taken in hand.
  void choose(const std::string& command) {
    if (command == "key") {
      runscriptline(vars, run.engine.services, "link (key)");
      return;
    }
    for (int k = 0; k < 10 && (vars.currentcommand != command || keyinhand(vars)); ++k) mousewheeldown(vars);
    ASSERT_EQ(vars.currentcommand, command);
  }

  void answers(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.thing) + " with \"" + row.command + "\"");
      ASSERT_NO_FATAL_FAILURE(point(row.at));
      ASSERT_NE(vars.infotext, "") << "the pointer is on it";
      ASSERT_NO_FATAL_FAILURE(choose(row.command));
      const TPoint p = windowpoint(vars, row.at.x, row.at.y);
      mousedown(vars, run.engine.services, "mbleft", p.x, p.y);
      mouseup(vars, run.engine.services, "mbleft", p.x, p.y);
      ASSERT_TRUE(play([&] { return row.answered(vars); }, 400));
      if (vars.textmode.intextscene) runscriptline(vars, run.engine.services, "endscene ()");
      ASSERT_TRUE(play([&] { return idle(); }, 800));
    }
    EXPECT_TRUE(run.platform.messages.empty());
  }
};

TEST_F(DemoAnswersTest, EveryThingInTheHallAnswersEveryCommand) {
  const TPoint book{95, 340}, lamp{215, 195}, mirror{370, 230}, door{510, 240};
  const auto lampis = [](int state) { return [=](const Mainvars& m) { return objectstate(m, "hall", "lamp") == state; }; };
  answers({
      {"the mirror before any save", mirror, "", says("hero", "Nothing to go back to")},
      {"the diary", book, "look", says("hero", "My diary")},
      {"the diary", book, "", says("hero", "I write down")},
      {"the diary", book, "use", says("hero", "I write down")},
      {"the diary", book, "key", says("hero", "no use there")},
      {"the mirror", mirror, "look", says("hero", "An old mirror")},
      {"the mirror", mirror, "key", says("hero", "no use there")},
      {"the dark lamp", lamp, "look", says("hero", "An old oil lamp")},
      {"the dark lamp", lamp, "", [&](const Mainvars& m) { return lampis(2)(m) && says("hero", "Light at last")(m); }},
      {"the lit lamp", lamp, "look", says("hero", "burns warm")},
      {"the lit lamp", lamp, "use", says("hero", "lit already")},
      {"the lit lamp", lamp, "key", says("hero", "no use there")},
      {"the door", door, "look", says("hero", "My front door")},
      {"the door", door, "", says("hero", "Locked")},
      {"the door", door, "use", says("hero", "Locked")},
      {"the mirror after the save", mirror, "use",
       [&](const Mainvars& m) { return m.fadestate == FadeState::fadein && lampis(1)(m); }},
      {"the door", door, "key",
       [](const Mainvars& m) { return objectstate(m, "hall", "door") == 2 && m.cutmode.name_of_scene == "ending"; }},
  });
}

TEST_F(DemoAnswersTest, EveryThingInTheGardenAnswersEveryCommand) {
  ASSERT_NO_FATAL_FAILURE(entergarden());
  const TPoint owl{480, 350}, bush{320, 320}, lostkey{312, 366}, bar{320, 479}, key{132, 440};
  answers({
      {"the owl", owl, "look", says("owl", "Nothing escapes")},
      {"the owl", owl, "use", says("hero", "not poke")},
      {"the owl", owl, "key", says("hero", "no use there")},
      {"the owl", owl, "", [](const Mainvars& m) { return m.textmode.intextscene && m.textmode.phase == 2; }},
      {"the bush", bush, "look", says("hero", "A thick bush")},
      {"the bush", bush, "", [](const Mainvars& m) { return m.movie.active; }},
      {"the bush", bush, "use", says("hero", "I shake it")},
      {"the bush", bush, "key", says("hero", "no use there")},
      {"the key in the grass", lostkey, "look", says("hero", "Something shiny")},
      {"the key in the grass", lostkey, "key", says("hero", "no use there")},
      {"the key in the grass", lostkey, "", says("hero", "My key!")},
  });
  // The task bar slides in under the pointer at the bottom edge.
  ASSERT_NO_FATAL_FAILURE(point(bar));
  ASSERT_TRUE(play([&] { return vars.taskbaroffset == 0; }));
  answers({
      {"the key in the task bar", key, "look", says("hero", "My door key")},
      {"the key in the task bar", key, "", keyinhand},
      {"the key in the task bar", key, "use",
       [](const Mainvars& m) { return keyinhand(m) && m.linktext == "Use the door key with "; }},
  });
}

// The menu's last row switches the texts off and on: the demo offers it,
// so it is labelled and a click on it changes it.
TEST_F(DemoAnswersTest, TheBuiltInMenusTextSwitchIsOfferedAndSwitches) {
  ASSERT_TRUE(vars.menutextonoff);
  keydown(vars, run.engine.services, vk::escape);
  ASSERT_TRUE(vars.menuopen);
  const int fh = bitmapfont(vars, 1)->patheight;
  const TPoint row{(vars.menuleft + vars.menuright) / 2, vars.menubottom - fh - fh / 2};
  ASSERT_NO_FATAL_FAILURE(point(row));
  ASSERT_EQ(vars.menuitem, "textonoff");
  const bool before = vars.textenabled;
  const TPoint p = windowpoint(vars, row.x, row.y);
  mousedown(vars, run.engine.services, "mbleft", p.x, p.y);
  EXPECT_NE(vars.textenabled, before);
}

}  // namespace
}  // namespace quillo
