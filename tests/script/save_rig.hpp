#pragma once
// Saving and loading through recording services: every statement a load or
// a save runs is recorded and none runs; the frame timer and the random
// source are the test services'.

#include <string>
#include <vector>

#include "engine/script/saved_games.hpp"
#include "tests/script/recording_hooks.hpp"

namespace quillo {

struct SaveRig {
  // The statements run so far.
  std::vector<std::string> scriptlines() const { return recording.statements(); }
  // A playing stream in the sound-effect ring, to see the load stop it.
  AudioHandle playingsound(Mainvars& m) { return m.soundstreams[1] = playingstream(); }
  // A playing stream in the loop ring, to see the load leave it.
  AudioHandle playingloop(Mainvars& m) { return m.loopstreams[1] = playingstream(); }

  AudioHandle playingstream() {
    const AudioHandle stream =
        services.mixer.create_stream(22050, 2, [](AudioHandle, float*, uint32_t length) { return length; });
    services.mixer.play(stream, true);
    return stream;
  }

  RecordingHooks recording{false};
  Services& services = recording.services;
};

}  // namespace quillo
