#pragma once
// What saving and loading a game need from the rest of the engine: running
// script lines, stopping sounds, the framework timer and canvas settings
// that the "f" record carries, and the random source.

#include <string>

namespace quillo {

class SaveHost {
 public:
  virtual ~SaveHost() = default;
  virtual void runscriptline(const std::string& line) = 0;
  // Stops the speech and sound-effect output streams; loops and music go on.
  virtual void stopsounds() = 0;
  virtual double timerspeed() const = 0;
  virtual void settimerspeed(double speed) = 0;
  virtual bool canvasantialias() const = 0;
  virtual void setcanvasantialias(bool on) = 0;
  // A whole number 0 .. range - 1.
  virtual int random(int range) = 0;
};

}  // namespace quillo
