#pragma once
// The random source of a run: whole numbers from a seeded generator, so a
// run given the same seed draws the same numbers (tests fix the seed; the
// program seeds from the system).
//
// The generator is the 32-bit Mersenne Twister (the sequence of
// std::mt19937 for the same seed) and `below` scales its output by
// multiplication, rejecting the few values that would favour some results
// (the method libstdc++'s uniform_int_distribution uses for it), so the
// draws are those of that pair. Written out here because the effect
// patterns draw millions of numbers while the game loads, and the standard
// generator, which keeps its 32-bit words in 64-bit ones, took several
// times as long.

#include <array>
#include <cstdint>

namespace quillo {

class Random {
 public:
  explicit Random(std::uint32_t seed);

  // A whole number 0 .. range - 1; 0 for a range below 1.
  int below(int range) {
    if (range <= 0) return 0;
    const auto span = static_cast<std::uint32_t>(range);
    std::uint64_t product = std::uint64_t{next()} * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
      const std::uint32_t threshold = (0u - span) % span;
      while (low < threshold) {
        product = std::uint64_t{next()} * span;
        low = static_cast<std::uint32_t>(product);
      }
    }
    return static_cast<int>(product >> 32);
  }

  // The generator's next 32-bit output.
  std::uint32_t next() {
    if (used_ == words) twist();
    std::uint32_t y = state_[used_++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    return y ^ (y >> 18);
  }

 private:
  static constexpr int words = 624;

  // Makes the next 624 words of state from the last.
  void twist();

  std::array<std::uint32_t, words> state_;
  int used_ = words;
};

}  // namespace quillo
