/*
 * Drives a real Window with hand-made SDL events and compares what it reports, written as lines of
 * text by EventLog, with the lines expected. The fixture opens a 320 x 200 game at scale 2, and
 * its helpers build events addressed to the main window, push them on SDL's queue and pump them
 * through. Other tests call the window directly and read the result back from SDL: sizes, flags,
 * surface pixels and mouse position. The last two do without the fixture, to list the displays and
 * to open a full-screen window.
 */
#include "platform/window/window.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/window/displays.hpp"
#include "platform/window/window_pointer.hpp"
#include "tests/support/pin_gl_libraries.hpp"

namespace quillo {
namespace {

// Writes each event as a line of text.
class EventLog final : public WindowEvents {
 public:
  std::vector<std::string> lines;

  void mousemove(ShiftState shift, int x, int y) override {
    add("move " + std::to_string(x) + "," + std::to_string(y) + held(shift));
  }
  // The name is written as it comes, so a button with an empty name leaves two spaces after
  // "down".
  void mousedown(std::string_view button, ShiftState shift, int x, int y) override {
    add("down " + std::string(button) + " " + std::to_string(x) + "," + std::to_string(y) +
        held(shift));
  }
  void mouseup(std::string_view button, ShiftState shift, int x, int y) override {
    add("up " + std::string(button) + " " + std::to_string(x) + "," + std::to_string(y) +
        held(shift));
  }
  void mousewheeldown() override { add("wheel down"); }
  void mousewheelup() override { add("wheel up"); }
  void keydown(int key, ShiftState shift) override {
    add("keydown " + std::to_string(key) + held(shift));
  }
  void keyup(int key) override { add("keyup " + std::to_string(key)); }
  void keypress(unsigned char character) override {
    add("keypress " + std::to_string(character));
  }
  void closerequest() override { add("close"); }
  void windowlost() override { add("lost"); }

 private:
  void add(std::string line) { lines.push_back(std::move(line)); }
  // Names what is held in a fixed order, each with a leading space, so expected lines must list
  // shift before left and double last. Nothing held adds nothing.
  static std::string held(ShiftState s) {
    std::string text;
    if (s.shift) text += " shift";
    if (s.ctrl) text += " ctrl";
    if (s.alt) text += " alt";
    if (s.left) text += " left";
    if (s.right) text += " right";
    if (s.middle) text += " middle";
    if (s.double_click) text += " double";
    return text;
  }
};

class WindowTest : public testing::Test {
 protected:
  WindowTest() : window_(setup(), codepage(1252)) { pin_gl_libraries(); }

  // Static because it runs in the constructor's initialiser list, before window_ exists.
  static WindowSetup setup() {
    WindowSetup s;
    // The title is in code page 1252, where the single byte E9 is é.
    s.title = "Caf\xE9";
    s.game_width = 320;
    s.game_height = 200;
    s.scale = 2;
    return s;
  }

  // The lines the events give once pumped, after the events SDL itself
  // queued when the windows opened are gone.
  std::vector<std::string> pumped(const std::vector<SDL_Event>& events) {
    EventLog before;
    window_.pump(before);
    // SDL_PushEvent copies the event into the queue, so the loop's own copy may go. The order of
    // the list is the order of arrival.
    for (SDL_Event e : events) SDL_PushEvent(&e);
    EventLog log;
    window_.pump(log);
    return log.lines;
  }

  // Events carry the id of the window they belong to; the builders below use this one so that the
  // main window takes them as its own.
  Uint32 main_id() { return SDL_GetWindowID(window_.native()); }

  SDL_Event key(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = main_id();
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
  }

  SDL_Event text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = main_id();
    // SDL's text field is a fixed array; a longer string would be cut to fit, with its closing
    // zero kept.
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    return e;
  }

  SDL_Event button(Uint32 type, Uint8 which, int x, int y, Uint8 clicks = 1) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = main_id();
    e.button.button = which;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = clicks;
    e.button.x = x;
    e.button.y = y;
    return e;
  }

  Window window_;
};

TEST_F(WindowTest, WindowIsTheGameSizeTimesTheScale) {
  EXPECT_EQ(window_.client_width(), 640);
  EXPECT_EQ(window_.client_height(), 400);
  // SDL takes titles in UTF-8, so the one byte E9 must have become the two bytes C3 A9.
  EXPECT_EQ(SDL_GetWindowTitle(window_.native()), std::string("Caf\xC3\xA9"));
  EXPECT_EQ(SDL_GetWindowFlags(window_.native_video()) & SDL_WINDOW_SHOWN, 0u);
  // SDL_QUERY reads the cursor's state without changing it.
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
}

TEST_F(WindowTest, KeysArriveAsVirtualKeysAndSomeAsCharacters) {
  // Backspace, Return and Escape give a keypress right after their keydown. The letter and the
  // backslash give none here, as printable characters come from text input events instead. A key
  // without a virtual key number, such as SDLK_AUDIOPLAY, gives no line.
  EXPECT_EQ(pumped({key(SDL_KEYDOWN, SDLK_a, KMOD_LSHIFT), key(SDL_KEYUP, SDLK_a),
                    key(SDL_KEYDOWN, SDLK_BACKSPACE), key(SDL_KEYDOWN, SDLK_RETURN),
                    key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYDOWN, SDLK_BACKSLASH),
                    key(SDL_KEYDOWN, SDLK_AUDIOPLAY)}),
            (std::vector<std::string>{"keydown 65 shift", "keyup 65", "keydown 8", "keypress 8",
                                      "keydown 13", "keypress 13", "keydown 27", "keypress 27",
                                      "keydown 220"}));
}

TEST_F(WindowTest, TextInputArrivesAsCodePageBytes) {
  // é and € are single bytes in 1252; 中 is not in it.
  EXPECT_EQ(pumped({text("a\xC3\xA9\xE2\x82\xAC"), text("\xE4\xB8\xAD")}),
            (std::vector<std::string>{"keypress 97", "keypress 233", "keypress 128",
                                      "keypress 63"}));
}

TEST_F(WindowTest, MouseEventsCarryButtonPositionAndShiftState) {
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.windowID = main_id();
  move.motion.x = 12;
  move.motion.y = 34;
  // A motion event carries its own mask of held buttons, from which "right" in the expected line
  // comes.
  move.motion.state = SDL_BUTTON_RMASK;
  SDL_Event wheel_up{};
  wheel_up.type = SDL_MOUSEWHEEL;
  wheel_up.wheel.windowID = main_id();
  wheel_up.wheel.y = 1;
  SDL_Event wheel_down = wheel_up;
  // Two notches down in one event still give a single "wheel down".
  wheel_down.wheel.y = -2;
  SDL_Event flipped = wheel_up;
  // A flipped wheel reports its direction reversed, so y = 1 here must count as down.
  flipped.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  // A click on the video window, which must leave no line in the log.
  SDL_Event elsewhere = button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1);
  elsewhere.button.windowID = SDL_GetWindowID(window_.native_video());

  // A pressed button counts as held in its own down event and no longer in its up event. Two
  // clicks add "double". The X1 button is reported with an empty name and nothing held.
  EXPECT_EQ(pumped({move, button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 6),
                    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 5, 6),
                    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 7, 8, 2),
                    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 9, 10),
                    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 0, 0), wheel_up, wheel_down,
                    flipped, elsewhere}),
            (std::vector<std::string>{"move 12,34 right", "down mbleft 5,6 left", "up mbleft 5,6",
                                      "down mbright 7,8 right double", "up mbmiddle 9,10",
                                      "down  0,0", "wheel up", "wheel down", "wheel down"}));
}

TEST_F(WindowTest, ClosingTheMainWindowIsARequest) {
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  close.window.windowID = main_id();
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // Both the window's close event and SDL's quit become a request; the window itself stays open,
  // as its width read afterwards shows.
  EXPECT_EQ(pumped({close, quit}), (std::vector<std::string>{"close", "close"}));
  EXPECT_EQ(window_.client_width(), 640);
}

TEST_F(WindowTest, VideoWindowShowsOverARectangleAndHides) {
  // The rectangle is given by its edges, not by a size: 330 - 10 = 320 wide and 220 - 20 = 200
  // high.
  window_.show_video({10, 20, 330, 220});
  EXPECT_NE(SDL_GetWindowFlags(window_.native_video()) & SDL_WINDOW_SHOWN, 0u);
  int w = 0, h = 0;
  SDL_GetWindowSize(window_.native_video(), &w, &h);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 200);
  window_.hide_video();
  EXPECT_EQ(SDL_GetWindowFlags(window_.native_video()) & SDL_WINDOW_SHOWN, 0u);
  const SDL_Surface* kept = SDL_GetWindowSurface(window_.native_video());
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->w * kept->h, 1) << "the surface of the video's size is given back";
}

// Before a window is attached nothing is active and nothing moves; then
// the pointer goes where it is sent, in client pixels (SDL's own mouse
// state follows a warp with every video driver).
TEST_F(WindowTest, ThePointerMovesOverTheClientArea) {
  WindowPointer pointer;
  EXPECT_FALSE(pointer.active());
  EXPECT_EQ(pointer.position(), (ScreenPoint{0, 0}));
  pointer.warp({1, 1});
  pointer.attach(&window_);
  // Whether the window has the focus depends on the video driver, so the pointer is compared with
  // SDL's flag and not with a fixed answer.
  EXPECT_EQ(pointer.active(), (SDL_GetWindowFlags(window_.native()) & SDL_WINDOW_INPUT_FOCUS) != 0);
  pointer.warp({30, 40});
  int x = 0, y = 0;
  SDL_GetMouseState(&x, &y);
  EXPECT_EQ((ScreenPoint{x, y}), (ScreenPoint{30, 40}));
}

// A picture of two columns, stretched over the whole window.
TEST_F(WindowTest, VideoWindowShowsAPictureStretched) {
  window_.show_video({0, 0, 40, 30});
  // Two rows of two ARGB pixels, each red then blue.
  const std::vector<std::uint32_t> picture = {0xFFFF0000, 0xFF0000FF, 0xFFFF0000, 0xFF0000FF};
  window_.draw_video(picture, 2, 2);
  // Four pixels cannot fill 3 x 2 = 6, so the earlier picture must remain for the checks below.
  window_.draw_video(picture, 3, 2);  // a picture of another size is ignored
  SDL_Surface* shown = SDL_GetWindowSurface(window_.native_video());
  ASSERT_NE(shown, nullptr);
  ASSERT_EQ(shown->w, 40);
  // Reads one 4-byte pixel of the surface. Rows are pitch bytes apart, which may be more than the
  // width times 4, and SDL_GetRGB undoes the surface's own channel order so the result compares as
  // opaque ARGB.
  const auto pixel = [&](int x, int y) {
    Uint32 value = 0;
    SDL_LockSurface(shown);
    std::memcpy(&value, static_cast<const char*>(shown->pixels) + y * shown->pitch + x * 4, 4);
    SDL_UnlockSurface(shown);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(value, shown->format, &r, &g, &b);
    return 0xFF000000u | r << 16 | g << 8 | b;
  };
  // Each source column covers 40 / 2 = 20 pixels, so red ends at x = 19 and blue starts at x = 20,
  // with no blending at the border. Row 29 is the last, which shows that the height is filled too.
  EXPECT_EQ(pixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(pixel(19, 29), 0xFFFF0000u);
  EXPECT_EQ(pixel(20, 0), 0xFF0000FFu);
  EXPECT_EQ(pixel(39, 29), 0xFF0000FFu);
}

TEST(Displays, ListsAtLeastThePrimaryDisplay) {
  std::vector<DisplayInfo> list = displays();
  ASSERT_FALSE(list.empty());
  EXPECT_GT(list[0].bounds.width(), 0);
  EXPECT_GT(list[0].bounds.height(), 0);
}

TEST(FullScreenWindow, CoversTheDisplay) {
  WindowSetup s;
  // A scale of 0 asks for the full screen instead of a multiple of the game's size.
  s.scale = 0;
  s.display = 7;  // no such display: the primary one
  Window window(s, codepage(1252));
  pin_gl_libraries();
  EXPECT_EQ(window.client_width(), window.display_bounds().width());
  EXPECT_EQ(window.client_height(), window.display_bounds().height());
}

}  // namespace
}  // namespace quillo
