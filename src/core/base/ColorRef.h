#pragma once

#include <cstdint>

// A colour reference: 0x00BBGGRR, red in the lowest byte.
using ColorRef = std::uint32_t;
