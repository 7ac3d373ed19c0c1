#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/compare/Difference.h"

namespace tavix {
// The first index below `n` where x[i] and y[i] differ, or n.
std::size_t FirstDifference(const std::uint8_t* x, const std::uint8_t* y, std::size_t n);

// Appends to `out` the runs of differing bytes of x[0, n) against y[0, n),
// as differences at offset `base` + i on both sides; a run that begins
// where the last one in `out` ends is joined to it.
void FindDifferingRuns(const std::uint8_t* x, const std::uint8_t* y, std::size_t n, std::int64_t base,
    std::vector<Difference>& out);
} // namespace tavix
