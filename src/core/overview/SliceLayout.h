#pragma once

#include <cstdint>

namespace tavix {
// How the overview cuts a document into slices, one band of the strip each:
// slices of a power of two bytes, at least kMinSliceSize, as many as the
// size needs up to kMaxSlices. A larger document gets larger slices, so the
// strip's memory stays bounded for any size.
constexpr std::int64_t kMinSliceSize = 512;
constexpr std::int64_t kMaxSlices = 4096;

struct SliceLayout {
    std::int64_t size = 0; // the document's bytes
    std::int64_t sliceSize = kMinSliceSize;
    std::int64_t count = 0; // slices; 0 for an empty document

    std::int64_t Start(std::int64_t slice) const { return slice * sliceSize; }
    // The bytes of `slice`: sliceSize, fewer for the last.
    std::int64_t Length(std::int64_t slice) const;
    // The slice that holds `offset` (the last one for the end of the data).
    std::int64_t SliceOf(std::int64_t offset) const;
    bool operator==(const SliceLayout&) const = default;
};

SliceLayout SliceLayoutFor(std::int64_t size);
} // namespace tavix
