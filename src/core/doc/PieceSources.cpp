/*
 * Finds the bytes behind a piece: zeros, the loaded block, the add buffer or a file read on
 * demand. The object sits in a block from AllocateBlock and lives until its last reference is
 * released, which also frees the loaded block and deletes the files. Files are looked up by index
 * without a lock, so AddFile fills a slot before raising the count. The byte lookups do not check
 * a piece's range; Holds does.
 */
#include "core/doc/PieceSources.h"

#include <algorithm>
#include <new>

#include "core/base/Allocation.h"
#include "core/base/ZeroBlock.h"

namespace tavix {
PieceSources::PieceSources(std::uint8_t* loaded, std::int64_t loadedSize, FileReader* file)
    : loaded_(loaded)
    , loadedSize_(loadedSize)
{
    files_[0].store(file, std::memory_order_relaxed);
}

PieceSources::~PieceSources()
{
    FreeBlock(loaded_);
    // The count starts at 1 even when no file was opened, so slot 0 may be null, which delete
    // accepts.
    for (std::uint32_t i = 0; i < FileCount(); ++i)
        delete FileAt(i);
}

std::optional<std::uint32_t> PieceSources::AddFile(FileReader* file)
{
    // Calls must not overlap: two at once would read the same index and share a slot.
    const std::uint32_t index = fileCount_.load(std::memory_order_relaxed);
    if (index >= Piece::kMaxFiles)
        return std::nullopt;
    files_[index].store(file, std::memory_order_release);
    fileCount_.store(index + 1, std::memory_order_release);
    return index;
}

PieceSources* PieceSources::Create(std::uint8_t* loaded, std::int64_t loadedSize)
{
    void* memory = AllocateBlock(sizeof(PieceSources));
    return memory ? new (memory) PieceSources(loaded, loadedSize, nullptr) : nullptr;
}

PieceSources* PieceSources::CreateForFile(FileReader* file)
{
    void* memory = AllocateBlock(sizeof(PieceSources));
    if (!memory) {
        delete file;
        return nullptr;
    }
    return new (memory) PieceSources(nullptr, 0, file);
}

void PieceSources::Release() const
{
    // The last release must see what other threads did before theirs, hence acquire as well as
    // release.
    if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        PieceSources* self = const_cast<PieceSources*>(this);
        self->~PieceSources();
        FreeBlock(self);
    }
}

const std::uint8_t* PieceSources::Bytes(
    const Piece& piece, std::int64_t skip, std::int64_t& count, FileReader::Lease& lease) const
{
    switch (piece.Kind()) {
    // `skip` does not matter among zeros, but a longer run is cut to the block.
    case SourceKind::Zeros: count = std::min(count, kZeroBlockSize); return ZeroBlock();
    case SourceKind::Loaded: return loaded_ + piece.Offset() + skip;
    case SourceKind::Added: break;
    case SourceKind::File: return FileAt(piece.Index())->Bytes(piece.Offset() + skip, count, lease);
    }
    return added_.Data(piece.Index(), piece.Offset() + skip);
}

const std::uint8_t* PieceSources::BytesBefore(
    const Piece& piece, std::int64_t end, std::int64_t& count, FileReader::Lease& lease) const
{
    switch (piece.Kind()) {
    case SourceKind::Zeros: count = std::min(count, kZeroBlockSize); return ZeroBlock();
    case SourceKind::File: {
        // The run that ends at `end` within one block of the file.
        const std::int64_t last = piece.Offset() + end - 1;
        // With `last` on the third byte of a block, inBlock is 3, so the run never crosses into
        // the block before.
        const std::int64_t inBlock = last % BlockCache::kBlockSize + 1;
        count = std::min(count, inBlock);
        return Bytes(piece, end - count, count, lease);
    }
    default: return Bytes(piece, end - count, count, lease);
    }
}

bool PieceSources::Holds(const Piece& piece) const
{
    if (piece.length < 1)
        return false;
    switch (piece.Kind()) {
    case SourceKind::Zeros: return piece.where == Piece::Make(SourceKind::Zeros, 0, 0, 0).where;
    // Subtracting cannot overflow as offset + length could: size 100 and offset 90 leave 10, so
    // length 11 fails.
    case SourceKind::Loaded: return piece.Index() == 0 && piece.length <= loadedSize_ - piece.Offset();
    case SourceKind::Added: return added_.Holds(piece.Index(), piece.Offset(), piece.length);
    case SourceKind::File: {
        const FileReader* file = FileAt(piece.Index());
        return file && piece.length <= file->Size() - piece.Offset();
    }
    }
    return false;
}
} // namespace tavix
