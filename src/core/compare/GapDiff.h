#pragma once

#include <cstdint>
#include <vector>

#include "core/compare/Difference.h"

namespace tavix {
// The differences between bytes x[0, n) and y[0, m), the two sides of a gap
// between aligned stretches, found by a shortest edit script (Myers'
// O((n + m) D) greedy search) when at most kMaxGapEdits bytes are inserted
// and removed: runs of removed bytes followed by inserted ones become one
// changed difference. The offsets are counted from `offsetX` and
// `offsetY`. False, with `out` as it was, when the script is longer: the
// caller reports the gap as one replaced range. The bound keeps a gap's
// cost within kMaxGapEdits steps per byte and its memory at
// kMaxGapEdits^2 words.
constexpr int kMaxGapEdits = 256;
bool DiffGap(const std::uint8_t* x, std::int64_t n, const std::uint8_t* y, std::int64_t m,
    std::int64_t offsetX, std::int64_t offsetY, std::vector<Difference>& out);

// The differences of a whole gap: where DiffGap finds no script, the gap
// is split at the nearest stretch of kGapAnchor or more bytes both sides
// hold, found by a rolling hash of every window of x, and each part is
// diffed on its own; a part that neither splits nor diffs, or what is left
// after kMaxGapSplits splits, is one replaced range. Time O(n + m) per
// split.
constexpr std::int64_t kGapAnchor = 32;
constexpr int kMaxGapSplits = 64;
void DiffWholeGap(const std::uint8_t* x, std::int64_t n, const std::uint8_t* y, std::int64_t m,
    std::int64_t offsetX, std::int64_t offsetY, std::vector<Difference>& out);
} // namespace tavix
