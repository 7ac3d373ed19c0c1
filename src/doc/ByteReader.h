#pragma once

#include <cstdint>

#include "doc/ByteStore.h"
#include "doc/PieceWalk.h"

// Reads a version forward from a position, byte by byte or in runs, at a
// cost per byte close to reading one block: it keeps its place in the tree
// instead of descending for every byte. It holds the version it reads, so
// edits made meanwhile do not change what it reads.
class ByteReader {
public:
    // Reads from `pos`, brought into [0, store.Size()].
    ByteReader(const ByteStore& store, std::int64_t pos);

    std::int64_t Position() const { return runStart_ + (next_ - run_); }
    bool AtEnd() const { return Position() == store_.Size(); }
    // The byte at the position, which then moves past it; 0 at the end.
    std::uint8_t Next() { return next_ != end_ ? *next_++ : NextRun(); }
    // Copies up to `count` bytes to `out` and moves past them; gives how
    // many there were before the end.
    std::int64_t Read(std::uint8_t* out, std::int64_t count);

private:
    // Moves to the run that follows the current one; false at the end.
    bool Advance();
    std::uint8_t NextRun();

    ByteStore store_;
    PieceWalk walk_;
    const std::uint8_t* run_ = nullptr; // the contiguous bytes at the position
    const std::uint8_t* next_ = nullptr;
    const std::uint8_t* end_ = nullptr;
    std::int64_t runStart_ = 0; // the position of run_[0]
};
