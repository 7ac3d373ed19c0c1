#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "core/base/Progress.h"
#include "core/doc/ByteStore.h"

namespace tavix {
// Hands the bytes [pos, pos + count) of `data` to sink(bytes, length) in
// order, in runs of at most kProgressStride bytes, each counted on
// `progress` as one stretch of `count` bytes, so that a long piece is
// counted (and can be cancelled) as it goes. False when the range lies
// outside the data, a run cannot be read or the progress stopped the scan.
template <class Sink>
bool ScanSlices(const ByteStore& data, std::int64_t pos, std::int64_t count, Sink&& sink, Progress* progress)
{
    if (progress)
        progress->Begin(count);
    return data.ForEachChunk(pos, count, [&](const std::uint8_t* bytes, std::size_t length) {
        while (length > 0) {
            const std::size_t n = std::min(length, static_cast<std::size_t>(kProgressStride));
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
