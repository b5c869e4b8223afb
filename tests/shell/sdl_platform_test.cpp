/*
 * Checks the SDL platform without a sound card or a window: which audio devices count as enabled,
 * and whether an output opens, starts and pauses.
 */
#include "engine/shell/sdl_platform.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

namespace quillo {
namespace {

TEST(SdlPlatformTest, OpensTheDefaultOutputOverTheMixer) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);  // no sound card needed
  Mixer mixer;
  SdlPlatform platform(codepage(1252));
  // Neither index counts as enabled, yet -1 below still opens an output.
  EXPECT_FALSE(platform.audioenabled(0));
  EXPECT_FALSE(platform.audioenabled(99));
  std::unique_ptr<AudioDevice> device = platform.openaudio(mixer, -1);
  ASSERT_TRUE(device);
  EXPECT_TRUE(device->start());
  device->pause();
}

TEST(SdlPlatformTest, NoCanvasBeforeTheWindowIsOpen) {
  SdlPlatform platform(codepage(1252));
  EXPECT_EQ(platform.opencanvas(false), nullptr);
}

}  // namespace
}  // namespace quillo
