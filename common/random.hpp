#pragma once
// The random source of a run: whole numbers from a seeded generator, so a
// run given the same seed draws the same numbers (tests fix the seed; the
// program seeds from the system).

#include <cstdint>
#include <random>

namespace quillo {

class Random {
 public:
  explicit Random(std::uint32_t seed) : generator_(seed) {}

  // A whole number 0 .. range - 1; 0 for a range below 1.
  int below(int range) {
    return range > 0 ? std::uniform_int_distribution<int>(0, range - 1)(generator_) : 0;
  }

 private:
  std::mt19937 generator_;
};

}  // namespace quillo
