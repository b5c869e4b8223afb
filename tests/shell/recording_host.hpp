#pragma once
// A world host for tests: records every call as a line of text and draws
// its random numbers from a seeded generator.

#include <random>
#include <utility>
#include <string>
#include <vector>

#include "engine/shell/world_host.hpp"

namespace quillo::testing {

struct RecordingHost : WorldHost {
  void runscriptline(const std::string& line) override { calls.push_back("run " + line); }
  void loadcharpictures(int slot, const Rcharacter& definition) override {
    calls.push_back("load " + std::to_string(slot) + " " + definition.name);
  }
  void freecharpictures(int slot, const Rcharacter& definition) override {
    calls.push_back("free " + std::to_string(slot) + " " + definition.name);
  }
  void stopdecoder(uint32_t decoder) override { calls.push_back("stop " + std::to_string(decoder)); }
  void resettail(uint32_t stream) override { calls.push_back("tail " + std::to_string(stream)); }
  void playlooped(uint32_t stream, uint32_t decoder, float volume) override {
    calls.push_back("play " + std::to_string(stream) + " " + std::to_string(decoder) + " " +
                    std::to_string(static_cast<int>(volume * 100)) + "%");
  }
  int random(int range) override { return std::uniform_int_distribution<int>(0, range - 1)(generator); }

  // The recorded calls since the last look, cleared.
  std::vector<std::string> take() { return std::exchange(calls, {}); }

  std::vector<std::string> calls;
  std::mt19937 generator{5};
};

}  // namespace quillo::testing
