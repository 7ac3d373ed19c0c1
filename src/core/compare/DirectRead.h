#pragma once

#include <cstdint>

namespace tavix {
class ByteStore;

// Copies bytes [pos, pos + count) of `store` to `out`, reading the stretches
// of a file read on demand straight into `out` with one request each, past
// the file's block cache. On failure, false with `failedAt` the position of
// the run that could not be read (the file was cut, changed in place or
// its disk went away); the bytes before it are in `out`.
[[nodiscard]] bool ReadDirect(
    const ByteStore& store, std::int64_t pos, std::int64_t count, std::uint8_t* out, std::int64_t& failedAt);
} // namespace tavix
