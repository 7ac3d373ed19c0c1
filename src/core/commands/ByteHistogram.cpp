#include "core/commands/ByteHistogram.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/doc/SequentialRead.h"

namespace tavix {
void ByteHistogram::Add(const std::uint8_t* bytes, std::size_t n)
{
    // Four tables, so that runs of one value do not wait on one counter;
    // 32-bit counters, emptied into `counts` before they could overflow.
    constexpr std::size_t kRound = std::size_t{ 1 } << 30;
    std::uint32_t t[4][256];
    while (n > 0) {
        std::memset(t, 0, sizeof t);
        const std::size_t round = n < kRound ? n : kRound;
        std::size_t i = 0;
        for (; i + 8 <= round; i += 8) {
            std::uint64_t w;
            std::memcpy(&w, bytes + i, 8);
            ++t[0][w & 0xFF];
            ++t[1][(w >> 8) & 0xFF];
            ++t[2][(w >> 16) & 0xFF];
            ++t[3][(w >> 24) & 0xFF];
            ++t[0][(w >> 32) & 0xFF];
            ++t[1][(w >> 40) & 0xFF];
            ++t[2][(w >> 48) & 0xFF];
            ++t[3][w >> 56];
        }
        for (; i < round; ++i)
            ++t[0][bytes[i]];
        for (int v = 0; v < 256; ++v)
            counts[v] += std::uint64_t{ t[0][v] } + t[1][v] + t[2][v] + t[3][v];
        bytes += round;
        n -= round;
    }
}

std::uint64_t ByteHistogram::Total() const
{
    std::uint64_t total = 0;
    for (const std::uint64_t c : counts)
        total += c;
    return total;
}

double EntropyBits(const ByteHistogram& histogram)
{
    const std::uint64_t total = histogram.Total();
    if (total == 0)
        return 0;
    double bits = 0;
    for (const std::uint64_t c : histogram.counts) {
        if (c == 0)
            continue;
        const double p = static_cast<double>(c) / static_cast<double>(total);
        bits -= p * std::log2(p);
    }
    return bits;
}

ByteExtremes ExtremesOf(const ByteHistogram& histogram)
{
    ByteExtremes e{ 0, histogram.counts[0], 0, histogram.counts[0] };
    for (int v = 1; v < 256; ++v) {
        const std::uint64_t c = histogram.counts[v];
        if (c > e.mostCount)
            e = { v, c, e.leastValue, e.leastCount };
        if (c < e.leastCount) {
            e.leastValue = v;
            e.leastCount = c;
        }
    }
    return e;
}

std::string HistogramCsv(const ByteHistogram& histogram)
{
    const std::uint64_t total = histogram.Total();
    std::string text = "value,hex,count,percent\n";
    char line[80];
    for (int v = 0; v < 256; ++v) {
        const std::uint64_t c = histogram.counts[v];
        const double percent = total ? 100.0 * static_cast<double>(c) / static_cast<double>(total) : 0.0;
        std::snprintf(
            line, sizeof line, "%d,%02X,%llu,%.4f\n", v, v, static_cast<unsigned long long>(c), percent);
        text += line;
    }
    return text;
}

std::optional<ByteHistogram> CountBytes(
    const ByteStore& bytes, std::int64_t pos, std::int64_t count, Progress* progress)
{
    ByteHistogram histogram;
    std::unique_ptr<std::uint8_t[]> buffer;
    if (progress)
        progress->Begin(count);
    const bool read = ReadSequential(bytes, pos, count, buffer, [&](const std::uint8_t* run, std::size_t n) {
        histogram.Add(run, n);
        return Advance(progress, static_cast<std::int64_t>(n));
    });
    if (!read)
        return std::nullopt;
    return histogram;
}
} // namespace tavix
