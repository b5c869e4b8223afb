/*
 * Keeps one process-wide flag, set from the processor's features on first use, that decides
 * whether the mix's loops run their AVX2 and FMA copies.
 */
#include "platform/audio/cpu_dispatch.hpp"

#include <atomic>

namespace quillo {
namespace {

bool processor_has_wide_vectors() {
#if defined(__x86_64__)
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
#else
  return false;
#endif
}

std::atomic<bool>& wide_vectors() {
  static std::atomic<bool> wide{processor_has_wide_vectors()};
  return wide;
}

}  // namespace

bool has_wide_vectors() { return wide_vectors().load(std::memory_order_relaxed); }

void allow_wide_vectors(bool allowed) {
  // Allowing cannot turn the wide copies on where the processor lacks them.
  wide_vectors().store(allowed && processor_has_wide_vectors(), std::memory_order_relaxed);
}

}  // namespace quillo
