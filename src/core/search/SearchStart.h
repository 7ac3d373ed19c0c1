#pragma once

#include <cstdint>

namespace tavix {
// The start rules of a search, shared by the search over one block and the
// search over a store; each passes how it reads its bytes.

// The start of the character before `pos`: pos - 2 when the byte at pos - 1
// is the trail byte of a two-byte character, else pos - 1, and 0 for pos <= 1.
// leadRun(end, limit) counts the lead-byte values that end just before
// `end`, at most `limit` of them (all when limit < 0).
template <class LeadRun> std::int64_t CharStartBefore(std::int64_t pos, const LeadRun& leadRun)
{
    if (pos <= 1)
        return 0;
    if (leadRun(pos, 1) == 1)
        return pos - 2;
    // pos - 1 is a trail byte when an odd run of lead-byte values ends just before it.
    return leadRun(pos - 1, -1) % 2 == 1 ? pos - 2 : pos - 1;
}

// Where a backward search from `lo` (0 < lo <= size, length <= size) starts:
// at the character before `lo`, or, when the text has no room there, where
// it just fits, counted in characters. previous(pos) is CharStartBefore
// under a multi-byte code page.
template <class Previous>
std::int64_t BackwardStart(
    std::int64_t lo, std::int64_t size, std::int64_t length, bool multiByte, const Previous& previous)
{
    std::int64_t p = multiByte ? previous(lo) : lo - 1;
    if (p <= size - length)
        return p;
    if (!multiByte)
        return size - length;
    p = size;
    for (std::int64_t i = 0; i < length && p > 0; ++i)
        p = previous(p);
    return p;
}
} // namespace tavix
