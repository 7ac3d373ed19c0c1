#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "core/doc/Piece.h"

namespace tavix {
// The store of the bytes that edits added. Bytes live in chunks that never
// move or shrink, so a piece's bytes stay where they are: small inserts share
// chunks of kChunkSize bytes, larger ones get a chunk of their own size. The
// chunk table is two-level and its blocks never move either, so reading a
// chunk never races with an append. The leaves of the piece trees count the
// pieces that refer to each chunk; one that no live leaf refers to any more
// is freed at once, on whichever thread let go of it, but for the chunk that
// small appends go to, which is freed when appends move on from it.
class AddBuffer {
public:
    static constexpr std::int64_t kChunkSize = 64 * 1024;
    // Inserts above this size get a chunk of their own: a shared chunk then
    // wastes at most this much of its end.
    static constexpr std::int64_t kOwnChunkAbove = kChunkSize / 8;

    AddBuffer() = default;
    ~AddBuffer();
    AddBuffer(const AddBuffer&) = delete;
    AddBuffer& operator=(const AddBuffer&) = delete;

    // Appends `copies` repetitions of the `count` bytes at `bytes` (one
    // piece of at most Piece::kMaxSourceSize - 1 bytes) and gives the piece
    // that refers to them. False, with nothing appended, when memory runs out
    // or the result is too large.
    [[nodiscard]] bool Append(
        const std::uint8_t* bytes, std::int64_t count, std::int64_t copies, Piece& piece);

    // Takes the `count` bytes written at the start of `block`, `capacity`
    // bytes from AllocateBlock, as a chunk of their own without copying them,
    // and gives their piece. The buffer owns the block from then on; false,
    // with the block still the caller's, when memory or indices run out.
    [[nodiscard]] bool Adopt(std::uint8_t* block, std::int64_t capacity, std::int64_t count, Piece& piece);

    // What was appended up to now, so that an edit that fails after its
    // bytes went in can take them back.
    struct Mark {
        std::uint32_t chunks;
        std::uint32_t current;
        std::int64_t filled;
    };
    Mark Position() const;
    // Frees what was appended since `mark`; no piece may refer to it.
    void Rollback(const Mark& mark);

    // A piece of a leaf that `index` refers to is made or freed. Any thread.
    void RetainChunk(std::uint32_t index) { At(index).refs.fetch_add(1, std::memory_order_relaxed); }
    void ReleaseChunk(std::uint32_t index);

    // The byte at `offset` of chunk `index`, which a piece refers to.
    const std::uint8_t* Data(std::uint32_t index, std::int64_t offset) const
    {
        return At(index).bytes + offset;
    }
    // Whether [offset, offset + length) lies in the written part of chunk `index`.
    bool Holds(std::uint32_t index, std::int64_t offset, std::int64_t length) const;
    // Bytes allocated for chunks and tables.
    std::int64_t MemoryUsed() const { return memoryUsed_.load(std::memory_order_relaxed); }

private:
    struct Chunk {
        std::uint8_t* bytes;
        std::int64_t capacity;
        std::int64_t filled;
        std::atomic<std::uint32_t> refs; // pieces of live leaves in it
        std::atomic<bool> freed;
    };
    static constexpr std::uint32_t kBlockChunks = 2048;
    static constexpr std::uint32_t kBlocks = (Piece::kMaxIndex + 1) / kBlockChunks;
    static constexpr std::size_t kBlockBytes = sizeof(Chunk) * kBlockChunks;

    static constexpr std::uint32_t kNone = ~std::uint32_t{ 0 };

    Chunk& At(std::uint32_t index) const { return blocks_[index / kBlockChunks][index % kBlockChunks]; }
    // Adds a chunk of `capacity` bytes as the next index; false when out of memory or indices.
    bool AddChunk(std::int64_t capacity);
    // Makes `bytes` the next chunk; false, with `bytes` still the caller's,
    // when out of memory or indices.
    bool PlaceChunk(std::uint8_t* bytes, std::int64_t capacity);
    // Frees chunk `index` unless that was done already.
    void Free(std::uint32_t index);
    // Small appends go to `index` from now on; the chunk they went to before
    // is freed when no piece refers to it.
    void MakeCurrent(std::uint32_t index);

    Chunk* blocks_[kBlocks] = {};
    std::uint32_t chunks_ = 0;
    // The shared chunk that small appends go to.
    std::atomic<std::uint32_t> current_{ kNone };
    std::atomic<std::int64_t> memoryUsed_{ 0 };
};
} // namespace tavix
