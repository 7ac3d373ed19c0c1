#pragma once

#include <algorithm>
#include <cstdint>

#include "core/doc/ByteStore.h"

namespace tavix {
// The first few bytes from the caret on, which the status line and the
// value reports read, how many bytes lie from the caret to the end of the
// data (none for a caret outside it), and how many of the first few could
// be read (fewer than there are in a file that can no longer be read).
// Bytes past those read as 0.
template <std::size_t N> struct CaretBytes {
    std::uint8_t bytes[N] = {};
    std::int64_t remaining = 0;
    std::int64_t readable = 0;
};

template <std::size_t N> CaretBytes<N> ReadCaretBytes(const ByteStore& data, std::int64_t caret)
{
    CaretBytes<N> c;
    if (caret >= 0 && caret < data.Size()) {
        c.remaining = data.Size() - caret;
        (void)data.ForEachChunk(
            caret, std::min<std::int64_t>(c.remaining, N), [&c](const std::uint8_t* bytes, std::size_t n) {
                std::copy(bytes, bytes + n, c.bytes + c.readable);
                c.readable += static_cast<std::int64_t>(n);
                return true;
            });
    }
    return c;
}
} // namespace tavix
