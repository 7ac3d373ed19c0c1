#include "core/commands/ByteHistogram.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>
#include <thread>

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

namespace {
// Below this many bytes a second thread would not pay for itself.
constexpr std::int64_t kSplitAt = std::int64_t{ 16 } << 20;

// Counts bytes [pos, pos + count) into `histogram`; each run is handed to
// step(n) too, which returns false to stop.
template <class Step>
bool CountInto(
    const ByteStore& bytes, std::int64_t pos, std::int64_t count, ByteHistogram& histogram, Step&& step)
{
    std::unique_ptr<std::uint8_t[]> buffer;
    return ReadSequential(bytes, pos, count, buffer, [&](const std::uint8_t* run, std::size_t n) {
        histogram.Add(run, n);
        return step(static_cast<std::int64_t>(n));
    });
}
} // namespace

std::optional<ByteHistogram> CountBytes(
    const ByteStore& bytes, std::int64_t pos, std::int64_t count, Progress* progress)
{
    if (progress)
        progress->Begin(count);
    ByteHistogram histogram;
    // A large stretch is counted in two halves side by side: the calling
    // thread counts the first and reports the progress of both, which move
    // at about the same speed; a helper counts the second.
    std::int64_t own = count;
    ByteHistogram second;
    std::atomic<bool> stop{ false };
    bool secondRead = true;
    std::thread helper;
    if (count >= kSplitAt) {
        const std::int64_t half = count / 2;
        try {
            helper = std::thread([&, half] {
                secondRead = CountInto(bytes, pos + half, count - half, second,
                    [&stop](std::int64_t) { return !stop.load(std::memory_order_relaxed); });
                // A failure here ends the count there too.
                if (!secondRead)
                    stop = true;
            });
            own = half;
        } catch (const std::system_error&) {
            // The calling thread counts alone.
        }
    }
    const std::int64_t scale = own == count ? 1 : 2;
    const bool read = CountInto(bytes, pos, own, histogram, [&](std::int64_t n) {
        return Advance(progress, scale * n) && !stop.load(std::memory_order_relaxed);
    });
    if (!read)
        stop = true;
    if (helper.joinable())
        helper.join();
    if (!read || !secondRead)
        return std::nullopt;
    for (int v = 0; v < 256; ++v)
        histogram.counts[v] += second.counts[v];
    return histogram;
}
} // namespace tavix
