#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "core/doc/AddBuffer.h"

class ByteBuffer;

namespace tavix {
class FileReader;
class PieceSources;
struct PieceNode;

// One version of a document's bytes: a persistent piece tree over the block
// loaded from the file and the bytes edits added. A version is a value:
// copying it is O(1) and shares everything, and an edit turns this value
// into a new version while every copy reads on exactly as it was. Finding a
// position and each edit cost O(log pieces), plus the bytes inserted.
//
// The first version's bytes are a block in memory or a file read on demand.
// Reading a file can fail (it was cut meanwhile, or its disk went away):
// every read has a failure path.
//
// Positions and counts are 64-bit. A range must lie within the data, or the
// call fails and changes nothing; so does an edit for which memory runs out.
// Versions may be read on any thread; edits of one document's versions
// happen on one thread at a time.
class ByteStore {
public:
    ByteStore() = default; // empty
    ~ByteStore();
    ByteStore(const ByteStore& other) noexcept;
    ByteStore& operator=(const ByteStore& other) noexcept;
    ByteStore(ByteStore&& other) noexcept;
    ByteStore& operator=(ByteStore&& other) noexcept;

    // Makes `out` a version of the bytes of `loaded`, taking its block
    // without copying it; `loaded` is left empty. False, with both as they
    // were, when memory runs out.
    [[nodiscard]] static bool FromLoaded(ByteBuffer& loaded, ByteStore& out);
    // Makes `out` a version of the bytes of the file `file` reads, taking
    // it (also on failure, when it is deleted). False, with `out` as it
    // was, when memory runs out.
    [[nodiscard]] static bool FromFile(FileReader* file, ByteStore& out);

    std::int64_t Size() const { return size_; }
    // The byte at `pos`; nothing outside the data or when it cannot be read.
    std::optional<std::uint8_t> At(std::int64_t pos) const;
    // Copies bytes [pos, pos + count) to `out`.
    [[nodiscard]] bool Read(std::int64_t pos, std::int64_t count, std::uint8_t* out) const;

    // Calls fn(bytes, length) for the contiguous runs of bytes [pos, pos +
    // count), first to last or last to first; fn returns false to stop.
    // False when the range lies outside the data, a run cannot be read or fn
    // stopped the walk. The bytes are valid while fn runs. The walk reads
    // the version it started on, whatever fn does.
    template <class Fn> bool ForEachChunk(std::int64_t pos, std::int64_t count, Fn&& fn) const
    {
        return Walk(pos, count, FnRef<ChunkSig>(fn), nullptr, nullptr, true);
    }
    template <class Fn> bool ForEachChunkBackward(std::int64_t pos, std::int64_t count, Fn&& fn) const
    {
        return Walk(pos, count, FnRef<ChunkSig>(fn), nullptr, nullptr, false);
    }
    // Like ForEachChunk, but the runs of zero bytes that are stored nowhere
    // (zero pieces, the holes of sparse files) are handed unread to
    // zeros(length), so that a caller can step over them.
    template <class Fn, class ZerosFn>
    bool ForEachChunkOrZeros(std::int64_t pos, std::int64_t count, Fn&& fn, ZerosFn&& zeros) const
    {
        FnRef<ZerosSig> z(zeros);
        return Walk(pos, count, FnRef<ChunkSig>(fn), nullptr, &z, true);
    }
    // Like ForEachChunk, but the runs of a file read on demand are handed
    // unread to range(fd, offset, length): the file's descriptor and where
    // the run lies in it, for a copy the kernel makes. With `zeros`, the
    // runs of zeros stored nowhere go to it, as for ForEachChunkOrZeros.
    template <class Fn, class RangeFn>
    bool ForEachChunkOrFileRange(std::int64_t pos, std::int64_t count, Fn&& fn, RangeFn&& range) const
    {
        FnRef<RangeSig> r(range);
        return Walk(pos, count, FnRef<ChunkSig>(fn), &r, nullptr, true);
    }
    template <class Fn, class RangeFn, class ZerosFn>
    bool ForEachChunkOrFileRange(
        std::int64_t pos, std::int64_t count, Fn&& fn, RangeFn&& range, ZerosFn&& zeros) const
    {
        FnRef<RangeSig> r(range);
        FnRef<ZerosSig> z(zeros);
        return Walk(pos, count, FnRef<ChunkSig>(fn), &r, &z, true);
    }
    // The file this version was opened from, when it reads it on demand, or null.
    const FileReader* File() const;
    // Whether any file is read on demand: the one opened or one inserted.
    bool ReadsFiles() const;
    // The first file read on demand that another program wrote into, or
    // whose read failed; null when there is none.
    const FileReader* FileChangedInPlace() const;
    const FileReader* FaultedFile() const;

    [[nodiscard]] bool Insert(std::int64_t pos, const std::uint8_t* bytes, std::int64_t count);
    [[nodiscard]] bool Remove(std::int64_t pos, std::int64_t count);
    // Removes bytes [pos, pos + removeCount) and inserts `insertCount` bytes
    // there, as one edit.
    [[nodiscard]] bool Replace(
        std::int64_t pos, std::int64_t removeCount, const std::uint8_t* bytes, std::int64_t insertCount);
    // The same with the `insertCount` bytes written at the start of `block`,
    // `capacity` bytes from AllocateBlock, which the store takes over in
    // every case instead of copying them: it frees the block when the edit fails.
    [[nodiscard]] bool ReplaceTaking(std::int64_t pos, std::int64_t removeCount, std::uint8_t* block,
        std::int64_t capacity, std::int64_t insertCount);
    // Inserts the bytes of the file `file` reads, read on demand from then
    // on, taking the reader in every case (up to Piece::kMaxFiles files a
    // document). False, with nothing changed, when memory or file indices
    // run out.
    [[nodiscard]] bool InsertFile(std::int64_t pos, FileReader* file);
    // Inserts `copies` copies of the `count` bytes of `pattern`, stored
    // once; copies of zero bytes take no storage at all.
    [[nodiscard]] bool InsertRepeated(
        std::int64_t pos, const std::uint8_t* pattern, std::int64_t count, std::int64_t copies);

    // How far the add buffer this version shares with its copies has been
    // written; nothing for a version that has none yet.
    std::optional<AddBuffer::Mark> AppendPosition() const;
    // Frees what edits appended to that buffer after `mark`. Only for an
    // owner that has given up every version made since (a failed or
    // cancelled series of edits): no live version may refer to those bytes.
    void TakeBackAppended(const std::optional<AddBuffer::Mark>& mark);

    // For tests, benchmarks and diagnostics. All but Depth walk the tree.
    std::int64_t PieceCount() const;
    int Depth() const; // levels of nodes, 0 when empty
    // Bytes allocated for this version's nodes and the shared add buffer;
    // the loaded block is not counted.
    std::int64_t MemoryUsed() const;
    // Bytes the add buffer this version shares with its copies takes, at
    // once, without walking the tree.
    std::int64_t AddedMemory() const;
    // Whether the tree keeps its balance and size rules and every piece
    // lies in its source.
    bool Valid() const;

private:
    using ChunkSig = bool(const std::uint8_t*, std::size_t);
    using RangeSig = bool(int, std::int64_t, std::int64_t);
    using ZerosSig = bool(std::int64_t);
    // A reference to the caller's function, without allocation.
    template <class Sig> class FnRef;
    template <class... Args> class FnRef<bool(Args...)> {
    public:
        template <class Fn>
        explicit FnRef(Fn& fn)
            : target_(const_cast<void*>(static_cast<const void*>(std::addressof(fn))))
            , call_([](void* target, Args... args) -> bool { return (*static_cast<Fn*>(target))(args...); })
        {
        }
        bool operator()(Args... args) const { return call_(target_, args...); }

    private:
        void* target_;
        bool (*call_)(void*, Args...);
    };

    bool Walk(std::int64_t pos, std::int64_t count, FnRef<ChunkSig> fn, const FnRef<RangeSig>* range,
        const FnRef<ZerosSig>* zeros, bool forward) const;
    bool InRange(std::int64_t pos, std::int64_t count) const;
    const FileReader* FirstFile(bool (*test)(const FileReader&)) const;
    // Replaces bytes [pos, pos + removeCount) with the piece that `add`
    // appends (none when `add` is null), as one new version.
    template <class Add>
    bool Edit(std::int64_t pos, std::int64_t removeCount, std::int64_t insertCount, const Add& add);
    void Reset(const PieceNode* root, PieceSources* sources, std::int64_t size);

    const PieceNode* root_ = nullptr;
    PieceSources* sources_ = nullptr;
    std::int64_t size_ = 0;
};
} // namespace tavix
