#include "platform/audio/audio_device.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

namespace quillo {
namespace {

// SDL's dummy driver: a device that pulls the mix on its own thread and
// plays nothing, on any machine.
void use_dummy_driver() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

TEST(AudioDevice, OpensTheDeviceAskedForOrTheDefault) {
  use_dummy_driver();
  Mixer mixer;
  const int devices[] = {0, -1, 1, 99};
  for (int device : devices) {
    auto opened = open_audio_device(mixer, device);
    ASSERT_TRUE(opened) << device;
    EXPECT_TRUE(opened->start()) << device;
    opened->pause();
  }
}

TEST(AudioDevice, ListsOutputDevicesByName) {
  use_dummy_driver();
  auto names = audio_output_devices();
  for (const auto& name : names) EXPECT_FALSE(name.empty());
}

}  // namespace
}  // namespace quillo
