#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "core/base/Progress.h"
#include "core/doc/ByteStore.h"
#include "core/view/ViewState.h"

namespace tavix {
// The bytes Checksums works on: the selection cut to the data, or the whole
// document when no selection is active.
struct ChecksumRange {
    std::int64_t pos = 0;
    std::int64_t count = 0;
    bool whole = true;
};
ChecksumRange ChecksumRangeOf(const SelectionState& selection, std::int64_t size);

// The longest run a scan hands on at once, so that a long piece is counted
// (and can be cancelled) as it goes.
constexpr std::size_t kScanSlice = std::size_t{ 1 } << 20;

// Hands the bytes [pos, pos + count) of `data` to sink(bytes, length) in
// order, in runs of at most kScanSlice bytes, each counted on `progress` as
// one stretch of `count` bytes. False when the range lies outside the data,
// a run cannot be read or the progress stopped the scan.
template <class Sink>
bool ScanSlices(const ByteStore& data, std::int64_t pos, std::int64_t count, Sink&& sink, Progress* progress)
{
    if (progress)
        progress->Begin(count);
    return data.ForEachChunk(pos, count, [&](const std::uint8_t* bytes, std::size_t length) {
        while (length > 0) {
            const std::size_t n = std::min(length, kScanSlice);
            sink(bytes, n);
            bytes += n;
            length -= n;
            if (!Advance(progress, static_cast<std::int64_t>(n)))
                return false;
        }
        return true;
    });
}
} // namespace tavix
