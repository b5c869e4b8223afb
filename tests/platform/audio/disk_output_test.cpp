// The real device over SDL's disk driver, which writes the mix to a file as
// fast as it is asked for (no delay): what the mixer plays reaches the output.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <thread>

#include "common/files.hpp"
#include "platform/audio/audio_device.hpp"
#include "tests/platform/audio/audio_fixture.hpp"

namespace quillo {
namespace {

TEST(DiskOutput, SoundLandsInTheFileWithItsLength) {
  TempFolder folder;
  const auto raw = folder.path() / "out.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  Mixer mixer;
  // 0.1 seconds: 4410 frames, of which frame 0 is 0 and 4409 is not.
  AudioHandle sound = mixer.open_file_stream(write_wav(folder, "s.wav", sine(441, 0.1)));
  ASSERT_TRUE(mixer.play(sound, true));
  {
    auto device = open_audio_device(mixer, 0);
    ASSERT_TRUE(device);
    ASSERT_TRUE(device->start());
    while (mixer.is_active(sound)) std::this_thread::yield();
    device->pause();
  }
  const std::string bytes = read_file(raw).value();
  std::vector<float> out(bytes.size() / sizeof(float));
  std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
  ASSERT_GE(out.size(), 2u * 4410);
  // SDL writes silence while the device is still paused, so on a busy
  // machine the sound may start a buffer or two into the file.
  size_t first = 0;
  size_t last = 0;
  for (size_t i = 0; i < out.size() / 2; ++i) {
    if (left(out, i) == 0.0f) continue;
    if (first == 0) first = i;
    last = i;
  }
  ASSERT_GT(first, 0u);
  EXPECT_EQ(last - first, 4408u) << "frames 1 to 4409 of the sound";
  EXPECT_NEAR(peak(out, first, last + 1), 0.5f, 0.01f);
}

}  // namespace
}  // namespace quillo
