#pragma once

#include <cstdint>

namespace tavix {
// One difference between two versions A and B: bytes [offsetA, offsetA +
// lengthA) of A stand where B has bytes [offsetB, offsetB + lengthB). In a
// byte-for-byte compare both offsets are one and the lengths equal, but for
// the tail only the longer version has.
struct Difference {
    std::int64_t offsetA;
    std::int64_t lengthA;
    std::int64_t offsetB;
    std::int64_t lengthB;

    bool operator==(const Difference&) const = default;
};

enum class DifferenceKind {
    Changed, // bytes on both sides
    Inserted, // bytes only B has
    Removed, // bytes only A has
};

inline DifferenceKind KindOf(const Difference& d)
{
    if (d.lengthA == 0)
        return DifferenceKind::Inserted;
    return d.lengthB == 0 ? DifferenceKind::Removed : DifferenceKind::Changed;
}
} // namespace tavix
