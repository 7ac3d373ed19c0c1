#pragma once

#include <algorithm>
#include <cstdint>

#include "doc/ByteStore.h"

// The first few bytes from the caret on, which the status line and the
// value reports read, and how many bytes lie from the caret to the end of
// the data (none for a caret outside it). Bytes past the end read as 0.
template <std::size_t N> struct CaretBytes {
    std::uint8_t bytes[N] = {};
    std::int64_t remaining = 0;
};

template <std::size_t N> CaretBytes<N> ReadCaretBytes(const ByteStore& data, std::int64_t caret)
{
    CaretBytes<N> c;
    if (caret >= 0 && caret < data.Size()) {
        c.remaining = data.Size() - caret;
        (void)data.Read(caret, std::min<std::int64_t>(c.remaining, N), c.bytes);
    }
    return c;
}
