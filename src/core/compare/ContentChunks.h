#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace tavix {
class ByteStore;

// Content-defined chunks: a stretch of bytes is cut where a rolling hash of
// the 64 bytes before a position meets a mask, at least kMinChunk and at
// most kMaxChunk bytes after the last cut. The cuts depend on the bytes
// around them, not on their offsets, so two versions that differ by
// inserted or removed blocks are cut alike again a chunk or two after each
// edit, and equal chunks (told by their 128-bit hashes) line them up.
constexpr std::int64_t kMinChunk = 1024;
constexpr std::int64_t kMaxChunk = 32 * 1024;

struct Chunk {
    std::int64_t offset;
    std::int64_t length;
    std::uint64_t hashLow;
    std::uint64_t hashHigh;

    bool SameBytes(const Chunk& other) const
    {
        return length == other.length && hashLow == other.hashLow && hashHigh == other.hashHigh;
    }
};

// Cuts bytes [pos, end) of `store` into chunks, appended to `out`. When
// `last`, the last chunk ends at `end`; otherwise the cutting stops before
// the chunk that `end` would cut short, and `resume` is where it begins, to
// go on from there once more bytes are wanted. `buffer` holds the bytes
// read meanwhile; kept by the caller, it is made once. False when a byte
// cannot be read (`failedAt` tells where) or memory runs out (`failedAt` is
// -1).
[[nodiscard]] bool CutChunks(const ByteStore& store, std::int64_t pos, std::int64_t end, bool last,
    std::vector<Chunk>& out, std::int64_t& resume, std::int64_t& failedAt,
    std::unique_ptr<std::uint8_t[]>& buffer);
} // namespace tavix
