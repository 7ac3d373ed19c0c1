#pragma once

#include <cstdint>

namespace tavix {
// The largest document: every offset, and the end-of-file position after
// the last byte, fit a signed 64-bit number.
constexpr std::int64_t kMaxDocumentSize = INT64_MAX - 1;
} // namespace tavix
