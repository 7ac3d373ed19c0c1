#include "core/edit/PasteCopies.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "core/base/Allocation.h"
#include "core/doc/ByteStore.h"
#include "core/doc/DocumentSize.h"

namespace tavix {
namespace {
bool Acceptable(const PasteRequest& r, std::int64_t size)
{
    return r.data && r.count >= 1 && r.times >= 1 && r.skip >= 0 && r.position >= 0 && r.position <= size;
}

std::int64_t Stride(const PasteRequest& r)
{
    return std::int64_t{ r.count } + r.skip;
}

// Overwrite: the span of the copies, the gap after the last one included,
// must lie inside the data.
bool OverwriteFits(const PasteRequest& r, std::int64_t size)
{
    return (size - r.position) / Stride(r) >= r.times;
}

// Insert: the bytes the result gains, the copies and the zeros the gaps
// take once the old bytes run out. Below 2^63 for any request.
std::int64_t InsertGrowth(const PasteRequest& r, std::int64_t size)
{
    const std::int64_t gaps = (std::int64_t{ r.times } - 1) * r.skip;
    const std::int64_t zeros = gaps - std::min(gaps, size - r.position);
    return std::int64_t{ r.times } * r.count + zeros;
}

// On a store, kept bytes between the copies are copied into the pasted
// blocks when a gap is this short, which costs less than the two pieces a
// copy of its own adds; longer gaps stay where they are and each copy is an
// edit of its own.
constexpr std::int64_t kCopiedGap = 64;
constexpr std::int64_t kBlockSize = 256 << 10;
constexpr std::uint8_t kZero = 0;

bool CopiesGaps(const PasteRequest& r)
{
    return r.skip <= kCopiedGap && Stride(r) <= kBlockSize;
}

// A block of kBlockSize bytes for building pasted runs, freed with it.
class Block {
public:
    Block()
        : bytes_(static_cast<std::uint8_t*>(AllocateBlock(kBlockSize)))
    {
    }
    ~Block() { FreeBlock(bytes_); }
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
    std::uint8_t* bytes() const { return bytes_; }

private:
    std::uint8_t* bytes_;
};

// Copies [first, last) of an overwrite, or of an insert whose gaps lie in
// the data: copy j goes at the position + j * stride, in place of its
// first `count` old bytes (overwrite) or before the `skip` old bytes that
// stay behind it (insert).
bool PasteWithGaps(ByteStore& store, const PasteRequest& r, std::int64_t first, std::int64_t last,
    bool overwrite, Progress* progress)
{
    const std::int64_t stride = Stride(r);
    if (!CopiesGaps(r)) {
        for (std::int64_t j = first; j < last; ++j) {
            const std::int64_t pos = r.position + j * stride;
            if (!(overwrite ? store.Replace(pos, r.count, r.data, r.count)
                            : store.Insert(pos, r.data, r.count))
                || !Advance(progress, stride))
                return false;
        }
        return true;
    }
    if (first == last)
        return true;
    // Runs of whole strides, each built from the old bytes it replaces.
    Block block;
    if (!block.bytes())
        return false;
    const std::int64_t oldPerCopy = overwrite ? stride : r.skip;
    const std::int64_t perRun = kBlockSize / stride;
    for (std::int64_t j = first; j < last;) {
        const std::int64_t copies = std::min(perRun, last - j);
        const std::int64_t pos = r.position + j * stride;
        // The old bytes are read into the end of the run, from where each
        // gap moves down behind its copy; no copy reaches a gap not yet moved.
        std::uint8_t* out = block.bytes();
        std::uint8_t* old = out + copies * (stride - oldPerCopy);
        if (!store.Read(pos, copies * oldPerCopy, old))
            return false;
        for (std::int64_t i = 0; i < copies; ++i, out += stride) {
            std::memcpy(out, r.data, static_cast<std::size_t>(r.count));
            std::memmove(
                out + r.count, old + (i + 1) * oldPerCopy - r.skip, static_cast<std::size_t>(r.skip));
        }
        if (!store.Replace(pos, copies * oldPerCopy, block.bytes(), copies * stride)
            || !Advance(progress, copies * stride))
            return false;
        j += copies;
    }
    return true;
}

bool OverwriteStore(ByteStore& store, const PasteRequest& r, Progress* progress)
{
    if (r.skip == 0)
        return store.Remove(r.position, std::int64_t{ r.count } * r.times)
            && store.InsertRepeated(r.position, r.data, r.count, r.times);
    return PasteWithGaps(store, r, 0, r.times, true, progress);
}

// Copies [first, last) appended with `skip` zero bytes between them.
bool AppendWithZeroGaps(
    ByteStore& store, const PasteRequest& r, std::int64_t first, std::int64_t last, Progress* progress)
{
    if (!CopiesGaps(r)) {
        for (std::int64_t j = first; j < last; ++j)
            if ((j > first && !store.InsertRepeated(store.Size(), &kZero, 1, r.skip))
                || !store.Insert(store.Size(), r.data, r.count) || !Advance(progress, Stride(r)))
                return false;
        return true;
    }
    // One pattern of a copy and its gap, repeated, then the last copy.
    Block block;
    if (!block.bytes())
        return false;
    std::memcpy(block.bytes(), r.data, static_cast<std::size_t>(r.count));
    std::memset(block.bytes() + r.count, 0, static_cast<std::size_t>(r.skip));
    return store.InsertRepeated(store.Size(), block.bytes(), Stride(r), last - first - 1)
        && store.Insert(store.Size(), r.data, r.count);
}

bool InsertStore(ByteStore& store, const PasteRequest& r, Progress* progress)
{
    if (r.skip == 0)
        return store.InsertRepeated(r.position, r.data, r.count, r.times);
    // Copies before gaps of old bytes, then one whose gap the old bytes
    // only begin, or the last one.
    const std::int64_t left = store.Size() - r.position;
    const std::int64_t full = std::min<std::int64_t>(r.times - 1, left / r.skip);
    if (!PasteWithGaps(store, r, 0, full, false, progress)
        || !store.Insert(r.position + full * Stride(r), r.data, r.count))
        return false;
    if (full == r.times - 1)
        return true;
    // The old bytes ran out: the gap goes on in zeros, and so do the rest.
    return store.InsertRepeated(store.Size(), &kZero, 1, r.skip - (left - full * r.skip))
        && AppendWithZeroGaps(store, r, full + 1, r.times, progress);
}
} // namespace

PasteOutcome PasteCopies(ByteStore& data, const PasteRequest& r, Progress* progress)
{
    if (!Acceptable(r, data.Size()))
        return PasteOutcome::Nothing;
    const bool overwrite = r.mode == PasteMode::Overwrite;
    if (overwrite && !OverwriteFits(r, data.Size()))
        return PasteOutcome::NotEnoughSpace;
    if (!overwrite && InsertGrowth(r, data.Size()) > kMaxDocumentSize - data.Size())
        return PasteOutcome::NotEnoughMemory;
    ByteStore next = data;
    if (progress)
        progress->Begin(Stride(r) * r.times);
    if (!(overwrite ? OverwriteStore(next, r, progress) : InsertStore(next, r, progress)))
        return progress && progress->Stopped() ? PasteOutcome::Cancelled : PasteOutcome::NotEnoughMemory;
    data = std::move(next);
    return PasteOutcome::Pasted;
}
} // namespace tavix
