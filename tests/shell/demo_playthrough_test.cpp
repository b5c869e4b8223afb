// The demo game played from its intro to its ending and back to the start,
// as a player plays it: one list of steps (where to point, what to press,
// the state that shows the step done), carried out once with the mouse and
// once with the gamepad, both through the window's events.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/present.hpp"
#include "engine/shell/frame.hpp"
#include "engine/state/lookups.hpp"
#include "engine/state/savegame.hpp"
#include "platform/window/virtual_keys.hpp"
#include "tests/shell/demo_run.hpp"
#include "tests/support/engine_run.hpp"
#include "tests/support/pictures.hpp"

namespace quillo {
namespace {

// --- The state a step leads to ---

bool shown(const Mainvars& m, const char* room) {
  return m.fadestate == FadeState::voll && m.currentroom == roomindex(m, room) && !m.cutmode.incutscene;
}
const Rroomchar& character(const Mainvars& m, const char* name) {
  return m.roomchars[roomcharindex(m, name, activeroomchars)];
}
bool says(const Mainvars& m, const char* name, const char* words) {
  const Rroomchar& c = character(m, name);
  return c.speaktime > 0 && c.speaktext.find(words) != std::string::npos;
}
bool haskey(const Mainvars& m) {
  const TStringList& carried = character(m, "hero").inventory[1];
  return std::find(carried.begin(), carried.end(), "key") != carried.end();
}
// The state of an object of a room; -1 when it is not there.
int objectstate(const Mainvars& m, const char* room, const char* object) {
  const Rroom& r = m.rooms[roomindex(m, room)];
  const int n = roomobjindex(r, object);
  return n == -1 || r.objekt[n].instance.empty() ? -1 : r.objekt[n].zustand;
}
bool rowsoffered(const Mainvars& m) { return m.textmode.intextscene && m.textmode.phase == 2; }
bool theendshown(const Mainvars& m) {
  return std::any_of(m.textlines.begin(), m.textlines.end(),
                     [](const RTextline& t) { return t.zeigen && t.showntext == "The End"; });
}
// The start of the game: the hall, the door shut, the lamp dark, the key
// in the grass.
bool atthestart(const Mainvars& m) {
  return shown(m, "hall") && m.eventqueue.empty() && objectstate(m, "hall", "door") == 1 &&
         objectstate(m, "hall", "lamp") == 1 && objectstate(m, "garden", "lostkey") == 1 && !haskey(m);
}

// --- The steps ---

// What the player does: Esc, only pointing, the left button, and the next
// command (the mouse's right button or its wheel; the pad's B both times).
enum class Act { esc, point, left, right, wheel, none };

struct Step {
  const char* what;
  Act act;
  std::optional<TPoint> at;  // game pixels to point at first
  std::function<bool(const Mainvars&)> done;
};

constexpr TPoint owl{480, 350};
// The owl's three dialogue rows stand on the bottom edge, one text line (19
// pixels) each.
constexpr TPoint row2{100, 480 - 2 * 19 + 9};
constexpr TPoint row3{100, 480 - 19 + 9};

const std::vector<Step>& steps() {
  static const std::vector<Step> list = {
      {"the intro is skipped", Act::esc, {}, atthestart},
      {"the hero walks east into the garden", Act::left, TPoint{630, 380},
       [](const Mainvars& m) { return shown(m, "garden") && character(m, "hero").iswhere == "garden"; }},
      {"the look command", Act::right, owl, [](const Mainvars& m) { return m.currentcommand == "look"; }},
      {"the owl looked at", Act::left, owl, [](const Mainvars& m) { return says(m, "owl", "Nothing escapes"); }},
      {"the use command", Act::wheel, {}, [](const Mainvars& m) { return m.currentcommand == "use"; }},
      {"the key taken from the grass", Act::left, TPoint{312, 366},
       [](const Mainvars& m) { return haskey(m) && objectstate(m, "garden", "lostkey") == -1; }},
      {"back to plain clicks", Act::wheel, {}, [](const Mainvars& m) { return m.mouse.currentbefehl == 1; }},
      {"the owl offers its rows", Act::left, owl, rowsoffered},
      {"the owl tells of the key", Act::left, row2,
       [](const Mainvars& m) { return says(m, "owl", "beside the bush"); }},
      {"good night, owl", Act::left, row3, [](const Mainvars& m) { return !m.textmode.intextscene; }},
      {"the hero walks west into the hall", Act::left, TPoint{10, 380},
       [](const Mainvars& m) { return shown(m, "hall") && character(m, "hero").iswhere == "hall"; }},
      {"saved at the diary", Act::left, TPoint{95, 340},
       [](const Mainvars& m) {
         return says(m, "hero", "I write down") && std::filesystem::exists(savefile(1, m.savefolder, m.tempfolder));
       }},
      {"the lamp lit", Act::left, TPoint{215, 195},
       [](const Mainvars& m) { return objectstate(m, "hall", "lamp") == 2; }},
      {"loaded at the mirror: the lamp dark again, the key kept", Act::left, TPoint{370, 230},
       [](const Mainvars& m) { return shown(m, "hall") && objectstate(m, "hall", "lamp") == 1 && haskey(m); }},
      {"the task bar slides in", Act::point, TPoint{320, 479},
       [](const Mainvars& m) { return m.taskbaroffset == 0; }},
      {"the key in hand", Act::left, TPoint{132, 440},
       [](const Mainvars& m) { return m.currentcommand == "link" && m.linkword == "key"; }},
      {"the key opens the door", Act::left, TPoint{510, 240},
       [](const Mainvars& m) {
         return objectstate(m, "hall", "door") == 2 && !haskey(m) && m.cutmode.name_of_scene == "ending";
       }},
      {"the end", Act::none, {}, theendshown},
      {"back to the intro", Act::none, {},
       [](const Mainvars& m) { return m.cutmode.incutscene && m.cutmode.name_of_scene == "intro"; }},
      {"the intro is skipped again", Act::esc, {}, atthestart},
  };
  return list;
}

// --- Two hands to carry them out ---

// Runs one frame of the game.
void frame(EngineRun& run) { run.rununtil([] { return false; }, 1, FixedStepTimer::frame_period_ms); }

// The window reports the pointer's move (a real window does so after a
// warp too).
void reportmove(EngineRun& run, TPoint to) {
  run.platform.queued.push_back([to](WindowEvents& w) { w.mousemove({}, to.x, to.y); });
}

class Hand {
 public:
  virtual ~Hand() = default;
  // Moves the pointer to the window pixel; false when it cannot get there.
  virtual bool point(TPoint to) = 0;
  virtual void press(Act act) = 0;
};

// The mouse: the window reports its moves, buttons, wheel and keys.
class MouseHand final : public Hand {
 public:
  explicit MouseHand(EngineRun& run) : run_(run) {}
  bool point(TPoint to) override {
    at_ = to;
    reportmove(run_, to);
    return true;
  }
  void press(Act act) override {
    switch (act) {
      case Act::esc:
        queue([](WindowEvents& w) {
          w.keydown(vk::escape, {});
          w.keyup(vk::escape);
        });
        break;
      case Act::left: click(button_left); break;
      case Act::right: click(button_right); break;
      case Act::wheel: queue([](WindowEvents& w) { w.mousewheeldown(); }); break;
      case Act::point:
      case Act::none: break;
    }
  }

 private:
  void queue(std::function<void(WindowEvents&)> event) { run_.platform.queued.push_back(std::move(event)); }
  void click(std::string_view button) {
    queue([p = at_, button](WindowEvents& w) {
      w.mousedown(button, {}, p.x, p.y);
      w.mouseup(button, {}, p.x, p.y);
    });
  }

  EngineRun& run_;
  TPoint at_;
};

// The gamepad playing the mouse: its stick steers the pointer, A is the
// left button, B the right. It has no Esc: the intro plays to its end.
class PadHand final : public Hand {
 public:
  explicit PadHand(EngineRun& run) : run_(run), pad_(run.platform.joysticks->plug(0)) {
    FakePointer& pointer = run.platform.fakepointer;
    pointer.client = {0, 0, run.vars.viewport.Right, run.vars.viewport.Bottom};
    pointer.at = {pointer.client.right / 2, pointer.client.bottom / 2};
    frame(run_);  // seen at rest, and calibrated so
  }
  bool point(TPoint to) override {
    FakePointer& pointer = run_.platform.fakepointer;
    for (int k = 0; k < 200 && !(pointer.at.x == to.x && pointer.at.y == to.y); ++k) {
      pad_.axes[0] = deflection(to.x - pointer.at.x);
      pad_.axes[1] = deflection(to.y - pointer.at.y);
      frame(run_);
      reportmove(run_, {pointer.at.x, pointer.at.y});
    }
    pad_.axes[0] = pad_.axes[1] = joy_axis_centre;
    return pointer.at.x == to.x && pointer.at.y == to.y;
  }
  void press(Act act) override {
    if (act != Act::left && act != Act::right && act != Act::wheel) return;
    pad_.buttons = act == Act::left ? 1 : 2;
    frame(run_);
    pad_.buttons = 0;
  }

 private:
  // The stick's raw value that moves the pointer by `pixels` this tick:
  // full deflection for a long way, else just so far (200 of 1000 is the
  // dead zone, the rest scales up to padcursorspeed).
  int32_t deflection(int pixels) const {
    const int speed = run_.vars.padcursorspeed;
    if (pixels >= speed) return joy_axis_max;
    if (pixels <= -speed) return joy_axis_min;
    if (pixels == 0) return joy_axis_centre;
    const double value = 200 + std::abs(pixels) * 800.0 / speed;
    const int32_t offset = int32_t(std::lround(value * (joy_axis_max - joy_axis_centre) / 1000.0));
    return pixels > 0 ? joy_axis_centre + offset : joy_axis_centre - offset;
  }

  EngineRun& run_;
  JoyState& pad_;
};

class PlaythroughTest : public DemoTest {
 protected:
  template <class Done>
  bool play(Done done) {
    return DemoTest::play(done, 3000);
  }

  // Each step in turn, and after each until nobody speaks, no event waits
  // and a dialogue offers its rows again; the game's picture is written after step `shot` when asked for.
  void playthrough(Hand& hand, std::string_view shot = {}) {
    for (const Step& step : steps()) {
      SCOPED_TRACE(step.what);
      if (step.at) {
        ASSERT_TRUE(hand.point(windowpoint(vars, step.at->x, step.at->y)));
      }
      hand.press(step.act);
      ASSERT_TRUE(play([&] { return step.done(vars); }))
          << "room " << vars.currentroom << ", door " << objectstate(vars, "hall", "door") << ", lamp "
          << objectstate(vars, "hall", "lamp") << ", key in the grass " << objectstate(vars, "garden", "lostkey")
          << (haskey(vars) ? ", the key carried" : "") << (vars.cutmode.incutscene ? ", in a cutscene" : "");
      if (shot == step.what && std::getenv("QUILLO_WRITE_SCREENSHOT")) {
        for (int k = 0; k < 25; ++k) frame(run);  // the text fades in first
        screenshot();
      }
      ASSERT_TRUE(play([&] {
        return vars.eventqueue.empty() && (!vars.textmode.intextscene || rowsoffered(vars)) &&
               std::none_of(vars.roomchars.begin(), vars.roomchars.end(),
                                                       [](const Rroomchar& c) { return c.speaktime > 0; });
      }));
    }
    EXPECT_TRUE(run.platform.messages.empty());
  }

  // The game's picture, as the window shows it, to docs/demo.png.
  void screenshot() {
    Canvas& canvas = *run.engine.services.graphics.canvas;
    const int w = vars.screenwidth;
    const TextureId screen = canvas.create_target(w, vars.screenheight);
    canvas.set_target(screen);
    canvas.clear(0xFF000000);
    // Drawn at the game's own size, not the window's.
    const TRect window = std::exchange(vars.viewport, TRect{0, 0, w, vars.screenheight});
    presentrender(vars, run.engine.services.graphics);
    vars.viewport = window;
    const std::vector<std::uint32_t> pixels = canvas.read_pixels(screen);
    canvas.remove(screen);
    write_png(std::filesystem::path(QUILLO_SOURCE_DIR) / "docs" / "demo.png", w, vars.screenheight,
              [&](int x, int y) { return pixels[std::size_t(y) * w + x] | 0xFF000000; });
  }
};

TEST_F(PlaythroughTest, WithTheMouseFromTheIntroToTheEndAndBack) {
  MouseHand mouse(run);
  playthrough(mouse, "the owl tells of the key");
}

TEST_F(PlaythroughTest, WithTheGamepadFromTheIntroToTheEndAndBack) {
  PadHand pad(run);
  playthrough(pad);
}

}  // namespace
}  // namespace quillo
