#pragma once
// A SaveHost that records what saving and loading ask of the engine and
// draws its random numbers from a fixed cycle.

#include <string>
#include <vector>

#include "engine/state/save_host.hpp"

namespace quillo {

class RecordingSaveHost : public SaveHost {
 public:
  void runscriptline(const std::string& line) override { scriptlines.push_back(line); }
  void stopsounds() override { ++soundstops; }
  double timerspeed() const override { return speed; }
  void settimerspeed(double value) override { speed = value; }
  bool canvasantialias() const override { return antialias; }
  void setcanvasantialias(bool on) override { antialias = on; }
  int random(int range) override {
    return range > 0 ? static_cast<int>(draws++ % static_cast<unsigned>(range)) : 0;
  }

  std::vector<std::string> scriptlines;
  int soundstops = 0;
  double speed = 50;
  bool antialias = true;
  unsigned draws = 0;
};

}  // namespace quillo
