#pragma once

#include <cstdint>
#include <string>

#include "core/structure/KsValue.h"

namespace tavix {
// Applies `process` to the bytes of a field: xor with a byte or a repeated
// key, rotation of each byte left or right, or zlib decompression of at most
// `maxOut` bytes. Throws a fault for a bad key or bad compressed data.
std::string ProcessBytes(
    Processing::Kind kind, const KsValue& arg, const std::string& bytes, std::int64_t maxOut);
} // namespace tavix
