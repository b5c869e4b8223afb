#pragma once
// An audio host that keeps what the shell asked of it.

#include <cstdint>
#include <map>
#include <set>

#include "engine/shell/audio_host.hpp"

namespace quillo {

class FakeAudio final : public AudioHost {
 public:
  bool device_enabled(int device) override { return enabled.count(device) > 0; }
  bool opendevice(int device) override {
    opened = device;
    open = true;
    return true;
  }
  void closedevice() override {
    if (open) ++closes;
    open = false;
  }
  bool floatstreams() override { return true; }
  void setfrequency(std::uint32_t sound, float frequency) override { frequencies[sound] = frequency; }

  std::set<int> enabled;
  int opened = 0;  // the device last opened
  bool open = false;
  int closes = 0;
  std::map<std::uint32_t, float> frequencies;
};

}  // namespace quillo
