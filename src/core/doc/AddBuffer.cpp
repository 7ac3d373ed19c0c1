#include "core/doc/AddBuffer.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "core/base/Allocation.h"

namespace tavix {
namespace {
// Writes `total` bytes of repetitions of the `count` bytes at `bytes`,
// doubling what is written so that short patterns cost few copies.
void Repeat(std::uint8_t* out, const std::uint8_t* bytes, std::int64_t count, std::int64_t total)
{
    std::memcpy(out, bytes, static_cast<std::size_t>(count));
    // With count 3 and total 10 the copies are 3, 3 and 4 bytes. n never exceeds done, so source
    // and destination cannot overlap, as memcpy requires.
    for (std::int64_t done = count; done < total;) {
        const std::int64_t n = std::min(done, total - done);
        std::memcpy(out + done, out, static_cast<std::size_t>(n));
        done += n;
    }
}
} // namespace

AddBuffer::~AddBuffer()
{
    for (std::uint32_t i = 0; i < chunks_; ++i)
        if (!At(i).freed.load(std::memory_order_relaxed))
            FreeBlock(At(i).bytes);
    for (Chunk* block : blocks_)
        FreeBlock(block);
}

void AddBuffer::Free(std::uint32_t index)
{
    Chunk& chunk = At(index);
    if (chunk.freed.exchange(true))
        return;
    memoryUsed_.fetch_sub(chunk.capacity, std::memory_order_relaxed);
    FreeBlock(chunk.bytes);
}

void AddBuffer::ReleaseChunk(std::uint32_t index)
{
    // The order of the count and of the current chunk, against MakeCurrent's,
    // lets exactly one of the two see the chunk both unused and left behind.
    if (At(index).refs.fetch_sub(1) == 1 && current_.load() != index)
        Free(index);
}

void AddBuffer::MakeCurrent(std::uint32_t index)
{
    const std::uint32_t before = current_.exchange(index);
    if (before != kNone && At(before).refs.load() == 0)
        Free(before);
}

bool AddBuffer::AddChunk(std::int64_t capacity)
{
    auto* bytes = static_cast<std::uint8_t*>(AllocateBlock(static_cast<std::size_t>(capacity)));
    if (!bytes)
        return false;
    if (!PlaceChunk(bytes, capacity)) {
        FreeBlock(bytes);
        return false;
    }
    return true;
}

bool AddBuffer::PlaceChunk(std::uint8_t* bytes, std::int64_t capacity)
{
    if (chunks_ > Piece::kMaxIndex)
        return false;
    // A block of the table exists exactly when a chunk of it does.
    Chunk*& block = blocks_[chunks_ / kBlockChunks];
    if (!block) {
        block = static_cast<Chunk*>(AllocateBlock(kBlockBytes));
        if (!block)
            return false;
        memoryUsed_.fetch_add(kBlockBytes, std::memory_order_relaxed);
    }
    new (&At(chunks_)) Chunk{ bytes, capacity, 0, {}, {} };
    ++chunks_;
    memoryUsed_.fetch_add(capacity, std::memory_order_relaxed);
    return true;
}

bool AddBuffer::Append(const std::uint8_t* bytes, std::int64_t count, std::int64_t copies, Piece& piece)
{
    if (count < 1 || copies < 1 || count > (Piece::kMaxSourceSize - 1) / copies)
        return false;
    const std::int64_t total = count * copies;
    std::uint32_t index = current_.load(std::memory_order_relaxed);
    if (index == kNone || At(index).capacity - At(index).filled < total) {
        const bool own = total > kOwnChunkAbove;
        if (!AddChunk(own ? total : kChunkSize))
            return false;
        index = chunks_ - 1;
        if (!own)
            MakeCurrent(index);
    }
    Chunk& chunk = At(index);
    Repeat(chunk.bytes + chunk.filled, bytes, count, total);
    piece = Piece::Make(SourceKind::Added, index, chunk.filled, total);
    chunk.filled += total;
    return true;
}

bool AddBuffer::Adopt(std::uint8_t* block, std::int64_t capacity, std::int64_t count, Piece& piece)
{
    if (!block || count < 1 || count > capacity || count > Piece::kMaxSourceSize - 1
        || !PlaceChunk(block, capacity))
        return false;
    const std::uint32_t index = chunks_ - 1;
    At(index).filled = count;
    piece = Piece::Make(SourceKind::Added, index, 0, count);
    return true;
}

AddBuffer::Mark AddBuffer::Position() const
{
    const std::uint32_t current = current_.load(std::memory_order_relaxed);
    return { chunks_, current, current == kNone ? 0 : At(current).filled };
}

void AddBuffer::Rollback(const Mark& mark)
{
    while (chunks_ > mark.chunks) {
        --chunks_;
        Free(chunks_);
        if (chunks_ % kBlockChunks == 0) {
            Chunk*& block = blocks_[chunks_ / kBlockChunks];
            FreeBlock(block);
            block = nullptr;
            memoryUsed_.fetch_sub(kBlockBytes, std::memory_order_relaxed);
        }
    }
    // The chunk small appends went to then may have been freed since, once
    // they had moved on from it and nothing referred to it.
    const bool gone = mark.current != kNone && At(mark.current).freed.load();
    current_.store(gone ? kNone : mark.current);
    if (!gone && mark.current != kNone)
        At(mark.current).filled = mark.filled;
}

bool AddBuffer::Holds(std::uint32_t index, std::int64_t offset, std::int64_t length) const
{
    return index < chunks_ && !At(index).freed.load(std::memory_order_relaxed) && offset >= 0 && length >= 0
        && length <= At(index).filled - offset;
}
} // namespace tavix
