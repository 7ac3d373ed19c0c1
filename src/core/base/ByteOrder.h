#pragma once

#include <cstdint>

namespace tavix {
// The low `width` bytes of `value` (width 1 to 8) written to out[0 .. width),
// least significant first, or most significant first when `bigEndian`.
inline void WriteInOrder(std::uint8_t* out, std::uint64_t value, int width, bool bigEndian)
{
    for (int i = 0; i < width; ++i)
        out[bigEndian ? width - 1 - i : i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The `width` bytes at `bytes`, in that order, as an unsigned number.
inline std::uint64_t ReadInOrder(const std::uint8_t* bytes, int width, bool bigEndian)
{
    std::uint64_t value = 0;
    for (int i = 0; i < width; ++i)
        value |= std::uint64_t{ bytes[bigEndian ? width - 1 - i : i] } << (8 * i);
    return value;
}
} // namespace tavix
