#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "doc/ByteStore.h"
#include "view/ViewState.h"

// The bytes Checksums works on: the selection cut to the data, or the whole
// document when no selection is active.
struct ChecksumRange {
    std::int64_t pos = 0;
    std::int64_t count = 0;
    bool whole = true;
};
ChecksumRange ChecksumRangeOf(const SelectionState& selection, std::int64_t size);

// Between two slices of a long scan: the bytes done so far. Returns false
// to cancel.
using ScanProgress = std::function<bool(std::int64_t done)>;

// The longest run a scan hands on at once, so that progress comes often.
constexpr std::size_t kScanSlice = std::size_t{ 4 } << 20;

// Hands the bytes [pos, pos + count) of `data` to sink(bytes, length) in
// order, in runs of at most kScanSlice bytes, and reports after each run.
// False when the range lies outside the data or the scan was cancelled.
template <class Sink>
bool ScanSlices(const ByteStore& data, std::int64_t pos, std::int64_t count, Sink&& sink,
    const ScanProgress& progress = {})
{
    std::int64_t done = 0;
    return data.ForEachChunk(pos, count, [&](const std::uint8_t* bytes, std::size_t length) {
        while (length > 0) {
            const std::size_t n = std::min(length, kScanSlice);
            sink(bytes, n);
            bytes += n;
            length -= n;
            done += static_cast<std::int64_t>(n);
            if (progress && !progress(done))
                return false;
        }
        return true;
    });
}
