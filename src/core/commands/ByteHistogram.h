#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/base/Progress.h"

namespace tavix {
class ByteStore;

// How often each of the 256 byte values occurs in a stretch of bytes.
struct ByteHistogram {
    std::array<std::uint64_t, 256> counts{};

    // Counts the `n` bytes at `bytes` too.
    void Add(const std::uint8_t* bytes, std::size_t n);
    std::uint64_t Total() const;
};

// The Shannon entropy of the values, in bits per byte (0 to 8); 0 when
// nothing was counted.
double EntropyBits(const ByteHistogram& histogram);

// The most and the least frequent value, the lower value on a tie. The
// least frequent may occur 0 times.
struct ByteExtremes {
    int mostValue = 0;
    std::uint64_t mostCount = 0;
    int leastValue = 0;
    std::uint64_t leastCount = 0;
};
ByteExtremes ExtremesOf(const ByteHistogram& histogram);

// The histogram as comma-separated lines, a header first: the value in
// decimal and hexadecimal, its count and its share of the bytes in percent.
std::string HistogramCsv(const ByteHistogram& histogram);

// Counts bytes [pos, pos + count) of `bytes`, in large sequential reads,
// counted on `progress`. Nothing when the range lies outside the data, some
// of its bytes cannot be read or the progress stopped the work.
std::optional<ByteHistogram> CountBytes(
    const ByteStore& bytes, std::int64_t pos, std::int64_t count, Progress* progress = nullptr);
} // namespace tavix
