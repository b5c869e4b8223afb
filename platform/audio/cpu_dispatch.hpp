#pragma once
// The mix's hot loops are compiled twice: for the x86-64 baseline, and for
// processors with AVX2 and FMA, which do eight floats in one instruction;
// the second runs where the processor has it. A loop is written once, as a
// function `body` (a static member function where it works on an object:
// unlike a member function pointer, its calls inline reliably), and
// run_fastest<body>(args...) calls it. Everything `body` calls is inlined
// into both copies (flatten), so its helpers use the wide instructions too.
//
// The wide copy may fuse a multiply and an add into one instruction, which
// rounds once instead of twice: its results can differ from the baseline's
// in the last bit of a float.

#include <utility>

namespace quillo {

// True when the AVX2 and FMA copies run: the processor has them and they
// are allowed (at the start they are).
bool has_wide_vectors();
// Lets the tests run the baseline copies on any processor.
void allow_wide_vectors(bool allowed);

template <auto body, class... A>
[[gnu::flatten]] void run_baseline(A&&... args) {
  body(std::forward<A>(args)...);
}

#if defined(__x86_64__)
template <auto body, class... A>
[[gnu::flatten, gnu::target("avx2,fma")]] void run_wide(A&&... args) {
  body(std::forward<A>(args)...);
}
#endif

// With a second body, that one is the baseline's: a loop written as a
// template over its vector type, built with eight lanes for AVX and four
// for the baseline (see lanes_of in dsp.hpp).
template <auto body, auto baseline_body = body, class... A>
void run_fastest(A&&... args) {
#if defined(__x86_64__)
  if (has_wide_vectors()) return run_wide<body>(std::forward<A>(args)...);
#endif
  run_baseline<baseline_body>(std::forward<A>(args)...);
}

}  // namespace quillo
