#pragma once
// What saving and loading ask of the running engine: script lines through
// the tick's calls, the sound rings stopped through the mixer, the frame
// timer's speed, the canvas smoothing flag and the engine's random source.

#include "engine/render/pattern_passes.hpp"
#include "engine/shell/shell.hpp"
#include "engine/shell/sound_streams.hpp"
#include "engine/state/save_host.hpp"

namespace quillo {

class EngineSaveHost final : public SaveHost {
 public:
  // `sound` may be null (no sound output): nothing is stopped.
  EngineSaveHost(Shell& shell, SoundSystem* sound, RandomSource random)
      : shell_(shell), sound_(sound), random_(std::move(random)) {}

  void runscriptline(const std::string& line) override;
  void stopsounds() override;
  double timerspeed() const override { return shell_.timer.speed(); }
  void settimerspeed(double speed) override { shell_.timer.setspeed(speed); }
  bool canvasantialias() const override { return shell_.vars.antialias; }
  void setcanvasantialias(bool on) override { shell_.vars.antialias = on; }
  int random(int range) override { return range > 0 ? random_(range) : 0; }

 private:
  Shell& shell_;
  SoundSystem* sound_;
  RandomSource random_;
};

}  // namespace quillo
