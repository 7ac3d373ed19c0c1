/*
 * Finds the edits that turn one stretch of bytes into another and appends them to a list in order.
 * DiffGap looks for a shortest script of single-byte insertions and removals with Myers' greedy
 * algorithm, and gives up past a fixed number of edits. DiffWholeGap then splits the gap at a run
 * of bytes both sides hold, found by a rolling hash, and goes on from there. What cannot be split
 * becomes one difference.
 */
#include "core/compare/GapDiff.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace tavix {
namespace {
// Appends one edit to `out`, joining it to the last one where they meet.
void AddEdit(
    std::vector<Difference>& out, std::int64_t x, std::int64_t lengthX, std::int64_t y, std::int64_t lengthY)
{
    if (!out.empty()) {
        Difference& last = out.back();
        // A removal {4, 1, 4, 0} ends at (5, 4); an insertion {5, 0, 4, 1} begins there, so the
        // two become the change {4, 1, 4, 1}.
        if (last.offsetA + last.lengthA == x && last.offsetB + last.lengthB == y) {
            last.lengthA += lengthX;
            last.lengthB += lengthY;
            return;
        }
    }
    out.push_back({ x, lengthX, y, lengthY });
}
} // namespace

// On false `out` is untouched, so DiffWholeGap can try another way on the same gap.
bool DiffGap(const std::uint8_t* x, std::int64_t n, const std::uint8_t* y, std::int64_t m,
    std::int64_t offsetX, std::int64_t offsetY, std::vector<Difference>& out)
{
    const std::int64_t maxD = std::min<std::int64_t>(kMaxGapEdits, n + m);
    // Every script inserts or removes at least the difference in length.
    if (std::abs(n - m) > maxD)
        return false;
    // v[d] holds, for each diagonal k = x - y in -d..d, the furthest x on it
    // after d edits: trace[d][k + d].
    std::vector<std::vector<std::int64_t>> trace;
    // The copies in `trace` reach one diagonal past -d and d, hence the spare one at each end. The
    // zeros let step 0 start at x = 0.
    std::vector<std::int64_t> v(static_cast<std::size_t>(2 * maxD + 3), 0);
    const std::int64_t mid = maxD + 1;
    std::int64_t found = -1;
    for (std::int64_t d = 0; d <= maxD && found < 0; ++d) {
        // Step d reaches only diagonals of its own parity, so the neighbours k - 1 and k + 1 still
        // hold step d - 1 and v can be updated in place.
        for (std::int64_t k = -d; k <= d; k += 2) {
            std::int64_t px = k == -d || (k != d && v[mid + k - 1] < v[mid + k + 1]) ? v[mid + k + 1]
                                                                                     : v[mid + k - 1] + 1;
            std::int64_t py = px - k;
            while (px < n && py < m && x[px] == y[py]) {
                ++px;
                ++py;
            }
            v[mid + k] = px;
            if (px >= n && py >= m) {
                found = d;
                break;
            }
        }
        // Row d begins at diagonal -d - 1, so the walk back, which reads row d - 1, finds diagonal
        // k at index k + d. The rows together grow with the square of the edits, which maxD
        // bounds.
        trace.emplace_back(v.begin() + mid - d - 1, v.begin() + mid + d + 2);
    }
    if (found < 0)
        return false;
    // Walks the trace back from the end, gathering the edits last to first.
    std::vector<Difference> edits;
    std::int64_t px = n, py = m;
    for (std::int64_t d = found; d > 0; --d) {
        const std::vector<std::int64_t>& prev = trace[static_cast<std::size_t>(d - 1)];
        const auto at = [&](std::int64_t k) { return prev[static_cast<std::size_t>(k + d)]; };
        const std::int64_t k = px - py;
        // Must choose as the forward pass did, on the same values, or the walk leaves the path
        // that was found.
        const bool down = k == -d || (k != d && at(k - 1) < at(k + 1));
        const std::int64_t prevK = down ? k + 1 : k - 1;
        const std::int64_t prevX = at(prevK);
        const std::int64_t prevY = prevX - prevK;
        if (down)
            edits.push_back({ prevX, 0, prevY, 1 }); // y[prevY] inserted
        else
            edits.push_back({ prevX, 1, prevY, 0 }); // x[prevX] removed
        px = prevX;
        py = prevY;
    }
    std::reverse(edits.begin(), edits.end());
    for (const Difference& e : edits)
        AddEdit(out, offsetX + e.offsetA, e.lengthA, offsetY + e.offsetB, e.lengthB);
    return true;
}

namespace {
// The nearest pair (i, j), by i + j, where x and y hold the same kGapAnchor
// bytes; false when there is none.
bool NearestAnchor(const std::uint8_t* x, std::int64_t n, const std::uint8_t* y, std::int64_t m,
    std::int64_t& i, std::int64_t& j)
{
    if (n < kGapAnchor || m < kGapAnchor)
        return false;
    constexpr std::uint64_t kBase = 0x100000001B3u;
    std::uint64_t outFactor = 1; // kBase^(kGapAnchor - 1)
    for (std::int64_t k = 1; k < kGapAnchor; ++k)
        outFactor *= kBase;
    // With windows of three bytes, aBB + bB + c loses aBB, is multiplied by B and gains d: bBB +
    // cB + d. Unsigned arithmetic wraps, so this equals a fresh hash.
    const auto roll = [&](std::uint64_t h, std::uint8_t out, std::uint8_t in) {
        return (h - out * outFactor) * kBase + in;
    };
    const auto first = [&](const std::uint8_t* p) {
        std::uint64_t h = 0;
        for (std::int64_t k = 0; k < kGapAnchor; ++k)
            h = h * kBase + p[k];
        return h;
    };
    // The first window of x with each hash, in a table twice its size.
    std::size_t slots = 1;
    // A power of two lets a mask wrap the slot number. At least half the slots stay empty, so each
    // probe ends.
    while (slots < static_cast<std::size_t>(2 * n))
        slots <<= 1;
    std::vector<std::int64_t> table(slots, -1);
    std::vector<std::uint64_t> hashes(slots);
    std::uint64_t h = first(x);
    for (std::int64_t k = 0;; ++k) {
        for (std::size_t s = (h * 0x9E3779B97F4A7C15u) >> 20 & (slots - 1);; s = (s + 1) & (slots - 1)) {
            if (table[s] < 0) {
                table[s] = k;
                hashes[s] = h;
                break;
            }
            // Equal bytes keep the earlier window, which gives the smaller i; a mere hash clash
            // probes on.
            if (hashes[s] == h && std::memcmp(x + table[s], x + k, kGapAnchor) == 0)
                break;
        }
        if (k + kGapAnchor == n)
            break;
        h = roll(h, x[k], x[k + kGapAnchor]);
    }
    std::int64_t best = -1;
    h = first(y);
    // The window in x is at 0 or later, so once k reaches `best` no later k can give a smaller
    // sum.
    for (std::int64_t k = 0; best < 0 || k < best; ++k) {
        for (std::size_t s = (h * 0x9E3779B97F4A7C15u) >> 20 & (slots - 1); table[s] >= 0;
             s = (s + 1) & (slots - 1)) {
            if (hashes[s] == h && std::memcmp(x + table[s], y + k, kGapAnchor) == 0) {
                if (best < 0 || table[s] + k < best) {
                    best = table[s] + k;
                    i = table[s];
                    j = k;
                }
                break;
            }
        }
        if (k + kGapAnchor == m)
            break;
        h = roll(h, y[k], y[k + kGapAnchor]);
    }
    return best >= 0;
}
} // namespace

void DiffWholeGap(const std::uint8_t* x, std::int64_t n, const std::uint8_t* y, std::int64_t m,
    std::int64_t offsetX, std::int64_t offsetY, std::vector<Difference>& out)
{
    // Each round drops the common start and tries the whole rest before splitting. After a split
    // the next round begins at the anchor, so it passes at least kGapAnchor equal bytes.
    for (int splits = 0;; ++splits) {
        std::int64_t same = 0;
        while (same < n && same < m && x[same] == y[same])
            ++same;
        x += same;
        y += same;
        n -= same;
        m -= same;
        offsetX += same;
        offsetY += same;
        if (n + m == 0 || DiffGap(x, n, y, m, offsetX, offsetY, out))
            return;
        std::int64_t i = 0, j = 0;
        if (splits == kMaxGapSplits || !NearestAnchor(x, n, y, m, i, j)) {
            AddEdit(out, offsetX, n, offsetY, m);
            return;
        }
        // The part before the anchor is not split again: with too many edits it becomes one
        // difference.
        if (i + j > 0 && !DiffGap(x, i, y, j, offsetX, offsetY, out))
            AddEdit(out, offsetX, i, offsetY, j);
        x += i;
        y += j;
        n -= i;
        m -= j;
        offsetX += i;
        offsetY += j;
    }
}
} // namespace tavix
