#include "platform/window/video_system.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/codepage.hpp"
#include "platform/window/window.hpp"

namespace quillo {
namespace {

TEST(UnseenVideoDriver, OnlyADriverThatShowsNothingAndWasNotAskedFor) {
  struct Case {
    const char* driver;
    const char* requested;
    bool unseen;
  };
  for (const Case& c : std::vector<Case>{
           {"x11", "", false},
           {"wayland", "", false},
           {"kmsdrm", "x11", false},
           {"offscreen", "", true},
           {"dummy", "", true},
           {"offscreen", "x11", true},
           {"offscreen", "x11,wayland", true},
           {"dummy", "offscreen", true},
           {"offscreen", "offscreen2", true},
           {"offscreen", "offscreen", false},
           {"offscreen", "Offscreen", false},
           {"dummy", "dummy", false},
           {"offscreen", "x11,offscreen", false},
       }) {
    EXPECT_EQ(unseen_video_driver(c.driver, c.requested), c.unseen) << c.driver << " / " << c.requested;
  }
}

TEST(NoDisplayMessage, NamesTheDisplayOrSaysNoneIsSet) {
  EXPECT_EQ(no_display_message(":63"), "no window can be shown: the display \":63\" could not be opened");
  EXPECT_EQ(no_display_message(nullptr),
            "no window can be shown: a display (DISPLAY is not set) could not be opened");
  EXPECT_EQ(no_display_message(""), no_display_message(nullptr));
}

// Without a window system SDL starts its offscreen driver of its own accord;
// the window refuses it rather than run the game where no one sees it.
TEST(WindowWithoutDisplay, RefusesToOpenWhereNoOneSeesIt) {
  if (std::filesystem::exists("/dev/dri"))
    GTEST_SKIP() << "a graphics device may give SDL a screen of its own";
  // Each test runs in a process of its own: the environment changed here
  // touches no other.
  for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"}) unsetenv(name);
  WindowSetup setup;
  setup.title = "Game";
  try {
    Window window(setup, codepage(1252));
    FAIL() << "a window opened without a display";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), no_display_message(nullptr));
  }
}

}  // namespace
}  // namespace quillo
