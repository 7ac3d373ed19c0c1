#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

#include "core/doc/AddBuffer.h"
#include "core/doc/Piece.h"
#include "core/platform/FileReader.h"

namespace tavix {
// The bytes the pieces of one document refer to: the block loaded from the
// file or the file read on demand, the files inserted and read on demand,
// and the add buffer. Every version of the document holds a reference, so a
// kept version keeps its bytes alive.
class PieceSources {
public:
    // New sources owning `loaded` (from AllocateBlock, may be null when
    // `loadedSize` is 0), with one reference; null when out of memory, in
    // which case `loaded` is not taken.
    static PieceSources* Create(std::uint8_t* loaded, std::int64_t loadedSize);
    // New sources reading `file` on demand, which they own from then on
    // (also when null is returned for memory).
    static PieceSources* CreateForFile(FileReader* file);
    void Retain() const { refs_.fetch_add(1, std::memory_order_relaxed); }
    void Release() const;

    AddBuffer& Added() { return added_; }

    // The first run of contiguous bytes of `piece` from `skip` on, at most
    // `count` of them: their address and how many there are. Bytes of the
    // file stay valid while `lease` holds them; null when the file cannot be
    // read.
    const std::uint8_t* Bytes(
        const Piece& piece, std::int64_t skip, std::int64_t& count, FileReader::Lease& lease) const;
    // Reads the `count` bytes of the file piece `piece` from `skip` on into
    // `to`, past the file's block cache (FileReader::ReadRun).
    bool ReadRun(const Piece& piece, std::int64_t skip, std::int64_t count, std::uint8_t* to) const
    {
        return FileAt(piece.Index())->ReadRun(piece.Offset() + skip, count, to);
    }
    // The last run of contiguous bytes that ends at `end` of `piece`, at
    // most `count` of them.
    const std::uint8_t* BytesBefore(
        const Piece& piece, std::int64_t end, std::int64_t& count, FileReader::Lease& lease) const;
    // The file opened and read on demand, or null.
    const FileReader* File() const { return FileAt(0); }
    // The file of index `index` (0 for the one opened), or null.
    FileReader* FileAt(std::uint32_t index) const
    {
        return index < Piece::kMaxFiles ? files_[index].load(std::memory_order_acquire) : nullptr;
    }
    // Every file read on demand, the one opened and those inserted.
    std::uint32_t FileCount() const { return fileCount_.load(std::memory_order_acquire); }
    // Takes `file` as the next source file and gives its index, or nothing,
    // with the file still the caller's, when the table is full.
    std::optional<std::uint32_t> AddFile(FileReader* file);

    // Whether `piece` lies in what its source holds.
    bool Holds(const Piece& piece) const;
    // Bytes allocated, the loaded block not counted.
    std::int64_t MemoryUsed() const { return sizeof(PieceSources) + added_.MemoryUsed(); }

private:
    PieceSources(std::uint8_t* loaded, std::int64_t loadedSize, FileReader* file);
    ~PieceSources();

    mutable std::atomic<std::uint32_t> refs_{ 1 };
    std::uint8_t* loaded_;
    std::int64_t loadedSize_;
    AddBuffer added_;
    // After the add buffer: placed before it, Replace All ran some 15%
    // slower, a layout effect. Index 0 is the file opened, when there is
    // one; a file's slot is written once, before any piece refers to it.
    std::atomic<std::uint32_t> fileCount_{ 1 };
    std::atomic<FileReader*> files_[Piece::kMaxFiles] = {};
};
} // namespace tavix
