#pragma once

#include <cstdint>

namespace tavix {
// A block of zero bytes, for handing out runs of zeros that are stored
// nowhere: zero pieces and the holes of sparse files.
constexpr std::int64_t kZeroBlockSize = 64 * 1024;
const std::uint8_t* ZeroBlock();
} // namespace tavix
