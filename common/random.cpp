#include "common/random.hpp"

namespace quillo {

namespace {

constexpr int shift = 397;  // the word each new word takes its third part from

// One new word of state from the top bit of `upper`, the low bits of
// `lower` and the word `shift` places on.
std::uint32_t mixed(std::uint32_t upper, std::uint32_t lower, std::uint32_t far) {
  const std::uint32_t y = (upper & 0x80000000u) | (lower & 0x7FFFFFFFu);
  return far ^ (y >> 1) ^ ((0u - (y & 1u)) & 0x9908B0DFu);
}

}  // namespace

Random::Random(std::uint32_t seed) {
  std::uint32_t* s = state_.data();
  s[0] = seed;
  for (int k = 1; k < words; ++k) s[k] = 1812433253u * (s[k - 1] ^ (s[k - 1] >> 30)) + static_cast<std::uint32_t>(k);
}

void Random::twist() {
  // Split where the word `shift` places on wraps to the start, so that
  // neither loop needs a remainder.
  std::uint32_t* s = state_.data();
  int k = 0;
  for (; k < words - shift; ++k) s[k] = mixed(s[k], s[k + 1], s[k + shift]);
  for (; k < words - 1; ++k) s[k] = mixed(s[k], s[k + 1], s[k + shift - words]);
  s[words - 1] = mixed(s[words - 1], s[0], s[shift - 1]);
  used_ = 0;
}

}  // namespace quillo
