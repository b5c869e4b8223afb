#pragma once
// A thread that mixes without pause, as the output device's callback does,
// and watches that every sample mixed is a number.

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/audio/mixer.hpp"

namespace quillo {

class MixingThread {
 public:
  // Returns once the first block is mixed.
  explicit MixingThread(Mixer& mixer)
      : thread_([this, &mixer] {
          std::vector<float> out(2 * 256);
          while (!done_.load()) {
            mixer.mix(out.data(), 256);
            for (float x : out)
              if (!std::isfinite(x)) finite_ = false;
            ++blocks_;
          }
        }) {
    while (blocks_.load() == 0) std::this_thread::yield();
  }
  ~MixingThread() { stop(); }
  MixingThread(const MixingThread&) = delete;
  MixingThread& operator=(const MixingThread&) = delete;

  void stop() {
    done_ = true;
    if (thread_.joinable()) thread_.join();
  }
  long blocks() const { return blocks_.load(); }
  bool finite() const { return finite_.load(); }

 private:
  std::atomic<bool> done_{false};
  std::atomic<long> blocks_{0};
  std::atomic<bool> finite_{true};
  std::thread thread_;  // last: it starts once the flags are made
};

}  // namespace quillo
