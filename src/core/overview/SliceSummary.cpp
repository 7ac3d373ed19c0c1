/*
 * Turns byte counts into a kind and an entropy with one pass over the 256 values and a chain of
 * threshold tests.
 */
#include "core/overview/SliceSummary.h"

#include <algorithm>
#include <cmath>

namespace tavix {
namespace {
bool IsTextByte(int v)
{
    return (v >= 0x20 && v < 0x7F) || v == '\t' || v == '\n' || v == '\r';
}
} // namespace

SliceSummary Summarize(const ByteHistogram& histogram, bool exact)
{
    const std::uint64_t total = histogram.Total();
    // Also keeps n from being zero in the division below.
    if (total == 0)
        return { SliceKind::Zeros, 0, exact };
    std::uint64_t text = 0;
    int seen = 0;
    for (int v = 0; v < 256; ++v) {
        if (IsTextByte(v))
            text += histogram.counts[v];
        seen += histogram.counts[v] != 0;
    }
    const double n = static_cast<double>(total);
    // With 1024 bytes and all 256 values seen this adds 255 / (2 * 1024 * 0.693), about 0.18 bits,
    // which can pass 8, hence the clamp.
    const double corrected = EntropyBits(histogram) + (seen - 1) / (2 * n * std::log(2.0));
    const auto entropy = static_cast<float>(std::clamp(corrected, 0.0, 8.0));
    SliceKind kind = SliceKind::LowEntropy;
    if (static_cast<double>(histogram.counts[0]) >= 0.99 * n)
        kind = SliceKind::Zeros;
    else if (static_cast<double>(text) >= 0.9 * n)
        kind = SliceKind::Text;
    else if (entropy >= kHighEntropyBits)
        kind = SliceKind::HighEntropy;
    return { kind, entropy, exact };
}
} // namespace tavix
