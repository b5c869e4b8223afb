/*
 * Opens the default output through MixerAudio and checks that a frequency set there reaches the
 * mixer's stream, and that closing twice does no harm.
 */
#include "engine/shell/mixer_audio.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

namespace quillo {
namespace {

TEST(MixerAudioTest, OpensTheDefaultOutputAndSetsRates) {
  // Has to come before opendevice, since SDL reads the variable when it starts its audio.
  setenv("SDL_AUDIODRIVER", "dummy", 1);  // no sound card needed
  Mixer mixer;
  MixerAudio audio(mixer);
  EXPECT_FALSE(audio.device_enabled(0));
  EXPECT_FALSE(audio.device_enabled(99));
  EXPECT_TRUE(audio.opendevice(-1));
  AudioHandle stream = mixer.create_stream(22050, 2, [](AudioHandle, float*, uint32_t) { return 0u; });
  ASSERT_NE(stream, 0u);
  audio.setfrequency(stream, 33075);
  EXPECT_EQ(mixer.rate(stream), 33075.0f);
  audio.setfrequency(stream, 0);
  EXPECT_EQ(mixer.rate(stream), 22050.0f) << "0 is the sound's own rate";
  audio.closedevice();
  audio.closedevice();
}

}  // namespace
}  // namespace quillo
