#pragma once
// What the world step asks of the parts of the engine it does not own: the
// script interpreter, the image cache, the audio library and the random
// source. The running engine implements it over those subsystems; tests
// record the calls.

#include <cstdint>
#include <string>

#include "engine/state/world.hpp"

namespace quillo {

struct WorldHost {
  virtual ~WorldHost() = default;

  // Runs one script statement at once.
  virtual void runscriptline(const std::string& line) = 0;

  // Extracts and loads every frame picture of the definition under the key
  // prefix "cha" + slot, and the character's sounds.
  virtual void loadcharpictures(int slot, const Rcharacter& definition) = 0;
  // Frees the pictures loaded under "cha" + slot for the definition's frames.
  virtual void freecharpictures(int slot, const Rcharacter& definition) = 0;

  // Stops a decoder; its output stream plays its silence tail and ends.
  virtual void stopdecoder(uint32_t decoder) = 0;
  // Gives the stream its full silence tail again, before it plays.
  virtual void resettail(uint32_t stream) = 0;
  // Rewinds the decoder, loops it, and plays the stream from the start at
  // `volume` (0..1).
  virtual void playlooped(uint32_t stream, uint32_t decoder, float volume) = 0;

  // A random number 0..range - 1.
  virtual int random(int range) = 0;
};

}  // namespace quillo
