/*
 * Stores added bytes in chunks found through a two-level table, and describes each stored run as a
 * Piece. Append copies into the shared chunk or a new one, while Adopt takes over a block already
 * filled; both add chunks through PlaceChunk, which also keeps the memory count. Position and
 * Rollback work as a pair: a mark taken before an edit lets its chunks and bytes be dropped again,
 * newest first.
 */
#include "core/doc/AddBuffer.h"

#include <algorithm>
#include <cstring>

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
    // The chunks' bytes go first, because At finds them through the table blocks freed below.
    for (std::uint32_t i = 0; i < chunks_; ++i)
        FreeBlock(At(i).bytes);
    for (Chunk* block : blocks_)
        FreeBlock(block);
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
        memoryUsed_ += kBlockBytes;
    }
    At(chunks_) = { bytes, capacity, 0 };
    ++chunks_;
    memoryUsed_ += capacity;
    return true;
}

bool AddBuffer::Append(const std::uint8_t* bytes, std::int64_t count, std::int64_t copies, Piece& piece)
{
    // Dividing the limit by copies bounds the product before it is computed, so count * copies
    // cannot overflow.
    if (count < 1 || copies < 1 || count > (Piece::kMaxSourceSize - 1) / copies)
        return false;
    const std::int64_t total = count * copies;
    std::uint32_t index = current_;
    // A run of any size goes into the current chunk if it fits. Otherwise 8192 bytes start a new
    // shared chunk, while 8193 get their own and leave current_ alone, so later small runs still
    // fill the old one.
    if (current_ == kNone || At(current_).capacity - At(current_).filled < total) {
        const bool own = total > kOwnChunkAbove;
        if (!AddChunk(own ? total : kChunkSize))
            return false;
        index = chunks_ - 1;
        if (!own)
            current_ = index;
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
    return { chunks_, current_, current_ == kNone ? 0 : At(current_).filled };
}

void AddBuffer::Rollback(const Mark& mark)
{
    while (chunks_ > mark.chunks) {
        --chunks_;
        memoryUsed_ -= At(chunks_).capacity;
        FreeBlock(At(chunks_).bytes);
        // The chunk just dropped was the first of its table block: going from 2049 chunks to 2048
        // empties block 1.
        if (chunks_ % kBlockChunks == 0) {
            Chunk*& block = blocks_[chunks_ / kBlockChunks];
            FreeBlock(block);
            block = nullptr;
            memoryUsed_ -= kBlockBytes;
        }
    }
    current_ = mark.current;
    if (current_ != kNone)
        At(current_).filled = mark.filled;
}

bool AddBuffer::Holds(std::uint32_t index, std::int64_t offset, std::int64_t length) const
{
    // Comparing with the bytes left after offset avoids overflow in offset + length; an offset
    // past the filled part gives a negative remainder, which no length passes.
    return index < chunks_ && offset >= 0 && length >= 0 && length <= At(index).filled - offset;
}
} // namespace tavix
