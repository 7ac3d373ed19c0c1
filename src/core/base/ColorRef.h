#pragma once

#include <cstdint>

namespace tavix {
// A colour reference: 0x00BBGGRR, red in the lowest byte.
using ColorRef = std::uint32_t;
} // namespace tavix
