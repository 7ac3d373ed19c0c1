#pragma once

#include <cstdint>

#include "core/commands/ByteHistogram.h"

namespace tavix {
// What a slice of the document mostly holds, the colour of its band.
enum class SliceKind : std::uint8_t {
    Pending, // not counted yet
    Unreadable, // its bytes could not be read (the file was cut or changed)
    Zeros, // at least 99 % zero bytes
    Text, // at least 90 % printable ASCII, tabs and line ends
    LowEntropy,
    HighEntropy, // compressed or encrypted: at least kHighEntropyBits
};

constexpr double kHighEntropyBits = 7.2;

struct SliceSummary {
    SliceKind kind = SliceKind::Pending;
    float entropy = 0; // bits per byte, 0 to 8
    bool exact = false; // counted from every byte, not from a sample
    bool operator==(const SliceSummary&) const = default;
};

// The kind and entropy of bytes counted in `histogram`. The entropy of a
// sample is corrected for its size (the Miller-Madow estimate), so that a
// sample of random bytes reads close to 8 bits as the whole slice does.
SliceSummary Summarize(const ByteHistogram& histogram, bool exact);
} // namespace tavix
