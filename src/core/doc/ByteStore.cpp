/*
 * Keeps a byte sequence as a counted reference to a tree root, a counted reference to the sources
 * its pieces point into, and a size. Range reads go through Walk, which pins a copy of the version
 * and steps from piece to piece. Edits go through Edit, which first puts the new bytes into the
 * shared sources as a piece, then has SpliceTree build a new root, and replaces the old root only
 * once both have worked. Copies share the sources and hold their own count on their root, so an
 * edit of one leaves the others reading the old tree.
 */
#include "core/doc/ByteStore.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <utility>

#include "core/base/Allocation.h"
#include "core/base/ByteBuffer.h"
#include "core/doc/PieceSources.h"
#include "core/doc/PieceTree.h"
#include "core/doc/PieceWalk.h"

namespace tavix {
namespace {
// Sizes are checked against this by subtraction or division before anything is added or
// multiplied, since signed overflow is undefined.
constexpr std::int64_t kMaxSize = std::numeric_limits<std::int64_t>::max();
} // namespace

ByteStore::~ByteStore()
{
    Reset(nullptr, nullptr, 0);
}

// Costs two counts at most and copies no bytes. Either pointer may be null: an empty store can
// have sources and no root.
ByteStore::ByteStore(const ByteStore& other) noexcept
    : root_(other.root_)
    , sources_(other.sources_)
    , size_(other.size_)
{
    if (root_)
        Retain(root_);
    if (sources_)
        sources_->Retain();
}

// Reset takes over references without counting them, so both are counted here first.
ByteStore& ByteStore::operator=(const ByteStore& other) noexcept
{
    if (this != &other) {
        if (other.root_)
            Retain(other.root_);
        if (other.sources_)
            other.sources_->Retain();
        Reset(other.root_, other.sources_, other.size_);
    }
    return *this;
}

// The references change hands without touching their counts, and `other` is left a valid empty
// store.
ByteStore::ByteStore(ByteStore&& other) noexcept
    : root_(std::exchange(other.root_, nullptr))
    , sources_(std::exchange(other.sources_, nullptr))
    , size_(std::exchange(other.size_, 0))
{
}

ByteStore& ByteStore::operator=(ByteStore&& other) noexcept
{
    if (this != &other) {
        Reset(std::exchange(other.root_, nullptr), std::exchange(other.sources_, nullptr),
            std::exchange(other.size_, 0));
    }
    return *this;
}

// Takes over the references passed in and drops the ones held.
void ByteStore::Reset(const PieceNode* root, PieceSources* sources, std::int64_t size)
{
    // The tree goes before the sources: its leaves hold counts on chunks of the add buffer, which
    // lives in the sources.
    if (root_)
        Release(root_);
    if (sources_)
        sources_->Release();
    root_ = root;
    sources_ = sources;
    size_ = size;
}

// Both allocations come before `loaded` gives up its block or `out` changes, so a failure at
// either leaves the two as they were. No bytes make no piece, hence the null passed for size 0.
bool ByteStore::FromLoaded(ByteBuffer& loaded, ByteStore& out)
{
    const std::int64_t size = loaded.Size();
    const Piece piece = Piece::Make(SourceKind::Loaded, 0, 0, size);
    const PieceNode* root = nullptr;
    if (!SpliceTree(nullptr, 0, 0, size > 0 ? &piece : nullptr, root, nullptr))
        return false;
    PieceSources* sources = PieceSources::Create(loaded.Data(), size);
    if (!sources) {
        if (root)
            Release(root);
        return false;
    }
    // The sources own the loaded block now.
    static_cast<void>(loaded.ReleaseData());
    out.Reset(root, sources, size);
    return true;
}

// `file` must not be null. This function deletes the reader itself until CreateForFile is called;
// from that call on, the reader is no longer its to delete, even on failure.
bool ByteStore::FromFile(FileReader* file, ByteStore& out)
{
    const std::int64_t size = file->Size();
    if (size >= Piece::kMaxFileSize) {
        delete file;
        return false;
    }
    const Piece piece = Piece::Make(SourceKind::File, 0, 0, size);
    const PieceNode* root = nullptr;
    if (!SpliceTree(nullptr, 0, 0, size > 0 ? &piece : nullptr, root, nullptr)) {
        delete file;
        return false;
    }
    PieceSources* sources = PieceSources::CreateForFile(file);
    if (!sources) {
        if (root)
            Release(root);
        return false;
    }
    out.Reset(root, sources, size);
    return true;
}

const FileReader* ByteStore::File() const
{
    return sources_ ? sources_->File() : nullptr;
}

const FileReader* ByteStore::FirstFile(bool (*test)(const FileReader&)) const
{
    if (!sources_)
        return nullptr;
    // Files are tried in index order, and an index that yields no reader is skipped.
    for (std::uint32_t i = 0; i < sources_->FileCount(); ++i)
        if (const FileReader* file = sources_->FileAt(i); file && test(*file))
            return file;
    return nullptr;
}

bool ByteStore::ReadsFiles() const
{
    return FirstFile([](const FileReader&) { return true; });
}

const FileReader* ByteStore::FileChangedInPlace() const
{
    return FirstFile([](const FileReader& file) { return file.ChangedInPlace(); });
}

const FileReader* ByteStore::FaultedFile() const
{
    return FirstFile([](const FileReader& file) { return file.Faulted(); });
}

bool ByteStore::InRange(std::int64_t pos, std::int64_t count) const
{
    // Comparing with size_ - pos avoids pos + count, which could overflow. With size 10, pos 8 and
    // count 3, 3 <= 2 fails; pos 10 with count 0 passes, which lets an insert append at the end.
    return pos >= 0 && count >= 0 && pos <= size_ && count <= size_ - pos;
}

std::optional<std::uint8_t> ByteStore::At(std::int64_t pos) const
{
    if (pos < 0 || pos >= size_)
        return std::nullopt;
    PieceWalk walk;
    walk.Seek(root_, pos);
    std::int64_t count = 1;
    FileReader::Lease lease;
    // A valid position means the store isn't empty, so sources_ is set. The byte is returned by
    // value because the lease ends with this call.
    const std::uint8_t* byte = sources_->Bytes(walk.Current(), pos - walk.Start(), count, lease);
    if (!byte)
        return std::nullopt;
    return *byte;
}

// `out` moves on with each run, so when a later run fails the earlier ones have already been
// written to the caller's buffer.
bool ByteStore::Read(std::int64_t pos, std::int64_t count, std::uint8_t* out) const
{
    return ForEachChunk(pos, count, [&out](const std::uint8_t* bytes, std::size_t length) {
        std::memcpy(out, bytes, length);
        out += length;
        return true;
    });
}

namespace {
// The next FileReader::kRunSize bytes of the file piece `piece` from `skip`
// into it, read into `run` (made when first needed); `count` becomes their
// number. Without memory for the run, the block that holds them, as a short
// walk reads.
const std::uint8_t* ReadRun(const PieceSources& sources, const Piece& piece, std::int64_t skip,
    std::int64_t& count, std::unique_ptr<std::uint8_t[]>& run, FileReader::Lease& lease)
{
    if (!run)
        run.reset(new (std::nothrow) std::uint8_t[FileReader::kRunSize]);
    if (!run)
        return sources.Bytes(piece, skip, count, lease);
    // Walk comes here only with at least a whole run left in the piece, so a full run never
    // reaches past it.
    count = FileReader::kRunSize;
    return sources.ReadRun(piece, skip, count, run.get()) ? run.get() : nullptr;
}
} // namespace

// Goes piece by piece, handing each stretch to one of the callbacks: `zeros` for unstored zeros,
// `range` for file stretches, `fn` for bytes in memory. A null `range` or `zeros` sends its
// stretches to `fn` as read bytes. The backward walk uses `fn` alone.
bool ByteStore::Walk(std::int64_t pos, std::int64_t count, FnRef<ChunkSig> fn, const FnRef<RangeSig>* range,
    const FnRef<ZerosSig>* zeros, bool forward) const
{
    if (!InRange(pos, count))
        return false;
    // An empty store may have no sources, so this return must come before they are dereferenced
    // below.
    if (count == 0)
        return true;
    // The walk reads this version even when fn edits or drops the store.
    const ByteStore version(*this);
    const PieceSources& sources = *version.sources_;
    // Holds the block of the file that fn reads, until the next one.
    FileReader::Lease lease;
    // The run of the file fn reads when the walk reads far, made when first needed.
    std::unique_ptr<std::uint8_t[]> run;
    PieceWalk walk;
    if (forward) {
        const std::int64_t end = pos + count;
        walk.Seek(version.root_, pos);
        for (std::int64_t at = pos;;) {
            const Piece& piece = walk.Current();
            // For the range [120, 200) and a piece covering [100, 150), this is 150; the next
            // piece then starts at 150 and is cut at 200.
            const std::int64_t stop = std::min(walk.Start() + piece.length, end);
            const FileReader* file
                = piece.Kind() == SourceKind::File ? sources.FileAt(piece.Index()) : nullptr;
            // With a zeros callback, a file's holes and data go by turns.
            const bool splits = zeros && file && file->Sparse();
            while (at < stop) {
                // The position in the source itself, as the file's own calls take it; the calls on
                // `sources` take the distance into the piece instead. A piece at file offset 1000
                // that starts at 100 gives 1020 for position 120.
                const std::int64_t offset = piece.Offset() + at - walk.Start();
                if (zeros && (piece.Kind() == SourceKind::Zeros || splits)) {
                    const std::int64_t hole = piece.Kind() == SourceKind::Zeros
                        ? stop - at
                        : std::min(file->HoleAt(offset), stop - at);
                    if (hole > 0) {
                        if (!(*zeros)(hole))
                            return false;
                        at += hole;
                        continue;
                    }
                }
                // At least 1, so that the loop moves on even if DataAt reports no data where
                // HoleAt found no hole.
                const std::int64_t part
                    = splits ? std::clamp<std::int64_t>(file->DataAt(offset), 1, stop - at) : stop - at;
                if (range && file) {
                    if (!(*range)(file->Descriptor(), offset, part))
                        return false;
                    at += part;
                    continue;
                }
                // Goes in as the bytes wanted and comes back as the bytes handed over, which may
                // be fewer; the loop asks again for the rest. Long stretches of a file are read a
                // run at a time, and a remainder shorter than a run goes through Bytes.
                std::int64_t n = part;
                const std::uint8_t* bytes = n >= FileReader::kRunSize && piece.Kind() == SourceKind::File
                    ? ReadRun(sources, piece, at - walk.Start(), n, run, lease)
                    : sources.Bytes(piece, at - walk.Start(), n, lease);
                if (!bytes || !fn(bytes, static_cast<std::size_t>(n)))
                    return false;
                at += n;
            }
            // Tested before stepping on, because the range may end with the last piece of the
            // tree.
            if (at == end)
                return true;
            walk.Next();
        }
    }
    // Seeks the last byte wanted, not the position after it, which may belong to the next piece or
    // lie past the end.
    walk.Seek(version.root_, pos + count - 1);
    for (std::int64_t at = pos + count;;) {
        const Piece& piece = walk.Current();
        const std::int64_t stop = std::max(walk.Start(), pos);
        while (at > stop) {
            // For the range [10, 30) and a last piece starting at 24, this asks for 6 bytes before
            // 30; the piece before it, if it covers [0, 24), then gives the 14 bytes from 10.
            std::int64_t n = at - stop;
            const std::uint8_t* bytes = sources.BytesBefore(piece, at - walk.Start(), n, lease);
            if (!bytes || !fn(bytes, static_cast<std::size_t>(n)))
                return false;
            at -= n;
        }
        if (at == pos)
            return true;
        walk.Prev();
    }
}

// `add` runs only when there is something to insert, after sources_ has been set, so it may use
// them. It must fill in a piece of insertCount bytes or return false.
template <class Add>
bool ByteStore::Edit(std::int64_t pos, std::int64_t removeCount, std::int64_t insertCount, const Add& add)
{
    // InRange comes first, so size_ - removeCount can't be negative and the subtraction from
    // kMaxSize can't overflow.
    if (!InRange(pos, removeCount) || insertCount < 0 || insertCount > kMaxSize - (size_ - removeCount))
        return false;
    if (removeCount == 0 && insertCount == 0)
        return true;
    // The first edit of an empty store makes its sources; a failed one
    // takes them back, like the bytes it appended.
    const bool fresh = !sources_;
    if (fresh && !(sources_ = PieceSources::Create(nullptr, 0)))
        return false;
    // The mark is taken before `add` writes, so that the rollback covers what it appended.
    AddBuffer& added = sources_->Added();
    const AddBuffer::Mark mark = added.Position();
    Piece piece{};
    const PieceNode* root = nullptr;
    if ((insertCount > 0 && !add(added, piece))
        || !SpliceTree(root_, pos, pos + removeCount, insertCount > 0 ? &piece : nullptr, root, &added)) {
        added.Rollback(mark);
        if (fresh) {
            sources_->Release();
            sources_ = nullptr;
        }
        return false;
    }
    // The old root is dropped only after the new tree exists. Copies that hold it keep it alive;
    // otherwise chunks that only it referred to can be freed.
    if (root_)
        Release(root_);
    root_ = root;
    size_ += insertCount - removeCount;
    return true;
}

bool ByteStore::Insert(std::int64_t pos, const std::uint8_t* bytes, std::int64_t count)
{
    return Replace(pos, 0, bytes, count);
}

bool ByteStore::Remove(std::int64_t pos, std::int64_t count)
{
    return Replace(pos, count, nullptr, 0);
}

bool ByteStore::Replace(
    std::int64_t pos, std::int64_t removeCount, const std::uint8_t* bytes, std::int64_t insertCount)
{
    // Null is fine when nothing is inserted, which is how Remove calls this.
    if (!bytes && insertCount > 0)
        return false;
    return Edit(pos, removeCount, insertCount,
        [&](AddBuffer& added, Piece& piece) { return added.Append(bytes, insertCount, 1, piece); });
}

bool ByteStore::ReplaceTaking(std::int64_t pos, std::int64_t removeCount, std::uint8_t* block,
    std::int64_t capacity, std::int64_t insertCount)
{
    // Tells who owns the block after a failure: it stays false when Edit refuses the range before
    // calling `add`, or when Adopt fails. An insertCount of 0 is refused outright, removal
    // included.
    bool taken = false;
    const bool done = block && insertCount > 0
        && Edit(pos, removeCount, insertCount, [&](AddBuffer& added, Piece& piece) {
               taken = added.Adopt(block, capacity, insertCount, piece);
               return taken;
           });
    // Once adopted, a failed edit's rollback has freed the block with its chunk.
    if (!taken)
        FreeBlock(block);
    return done;
}

bool ByteStore::InsertFile(std::int64_t pos, FileReader* file)
{
    // Deletes the reader on each path where AddFile hasn't taken it. That includes an empty file,
    // for which Edit succeeds without calling the lambda.
    std::unique_ptr<FileReader> owned(file);
    const std::int64_t size = file ? file->Size() : 0;
    if (!file || size >= Piece::kMaxFileSize)
        return false;
    return Edit(pos, 0, size, [&](AddBuffer&, Piece& piece) {
        const std::optional<std::uint32_t> index = sources_->AddFile(owned.get());
        if (!index)
            return false;
        owned.release();
        piece = Piece::Make(SourceKind::File, *index, 0, size);
        return true;
    });
}

bool ByteStore::InsertRepeated(
    std::int64_t pos, const std::uint8_t* pattern, std::int64_t count, std::int64_t copies)
{
    // The division keeps count * copies from overflowing, and testing copies > 0 first keeps it
    // from dividing by zero.
    if (count < 0 || copies < 0 || (!pattern && count > 0) || (copies > 0 && count > kMaxSize / copies))
        return false;
    const bool zeros = std::all_of(pattern, pattern + count, [](std::uint8_t b) { return b == 0; });
    return Edit(pos, 0, count * copies, [&](AddBuffer& added, Piece& piece) {
        // A zero pattern becomes one piece with no bytes behind it, so its length isn't held to
        // Append's limit. Other patterns are written out in full: 3 bytes copied 4 times take 12
        // in the add buffer.
        if (zeros) {
            piece = Piece::Make(SourceKind::Zeros, 0, 0, count * copies);
            return true;
        }
        return added.Append(pattern, count, copies, piece);
    });
}

std::optional<AddBuffer::Mark> ByteStore::AppendPosition() const
{
    if (!sources_)
        return std::nullopt;
    return sources_->Added().Position();
}

void ByteStore::TakeBackAppended(const std::optional<AddBuffer::Mark>& mark)
{
    // An empty mark means there was no buffer at the time, and then nothing is taken back, even if
    // one exists now.
    if (mark && sources_)
        sources_->Added().Rollback(*mark);
}

std::int64_t ByteStore::PieceCount() const
{
    return CountPieces(root_);
}

int ByteStore::Depth() const
{
    // A root of height 0 counts as one level.
    return root_ ? root_->height + 1 : 0;
}

std::int64_t ByteStore::AddedMemory() const
{
    return sources_ ? sources_->MemoryUsed() : 0;
}

// Nodes and buffer shared with other versions are counted in full, so adding up the results of
// several copies counts them repeatedly.
std::int64_t ByteStore::MemoryUsed() const
{
    return CountNodes(root_) * static_cast<std::int64_t>(sizeof(PieceNode))
        + (sources_ ? sources_->MemoryUsed() : 0);
}

bool ByteStore::Valid() const
{
    // Without a root the size must be 0; with one there must be sources to check its pieces
    // against.
    return size_ >= 0 && (root_ ? sources_ && CheckTree(root_, size_, *sources_) : size_ == 0);
}
} // namespace tavix
