#pragma once
// The bound of the fonts' sizes, widths and spacing.

#include <cstdint>

namespace quillo {

// Sizes, widths and spacing of the fonts lie within ±maxfontmetric: the
// readers hold them there, so that the text drawers' sums and products of
// them stay far inside an int.
constexpr int32_t maxfontmetric = 16384;

}  // namespace quillo
