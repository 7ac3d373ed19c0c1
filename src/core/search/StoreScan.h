#pragma once

#include <cstdint>
#include <memory>

#include "core/base/Progress.h"
#include "core/doc/ByteStore.h"
#include "core/search/ByteMatcher.h"

namespace tavix {
// Runs a ByteMatcher over the chunks of a store. A candidate that lies
// inside one chunk together with the bytes on either side of it that the
// word test reads is tested in place by the block scan. The others, close to
// the end of a chunk, are tested in a small window of at most 2 x (length + 1)
// bytes stitched from the chunks around them; the scan carries the position
// of the next candidate, and with it the character boundaries, from chunk to
// chunk.

// Longer chunks are scanned as several of this size.
constexpr std::int64_t kScanSlice = std::int64_t{ 1 } << 26;

// Texts longer than this are not searched for: the windows are scanned with
// the block scan's 32-bit offsets.
constexpr std::int64_t kMaxStoreText = std::int64_t{ 1 } << 28;

// Contiguous bytes the scan holds at a match: bytes[i] is the byte at
// position start + i. They cover the match and the byte before it.
struct ScanSpan {
    const std::uint8_t* bytes;
    std::int64_t start;
    std::int64_t length;
};

// Called for each match q with the bytes around it; returns the lowest
// start the next match may have (above q), or -1 to stop. It may set
// `before` for that start as ByteMatcher::MatchSink does.
class StoreMatchSink {
public:
    template <class F>
    StoreMatchSink(F& f)
        : object(&f)
        , call([](void* o, std::int64_t q, const ScanSpan& span, std::int32_t* before) {
            return static_cast<std::int64_t>((*static_cast<F*>(o))(q, span, before));
        })
    {
    }
    std::int64_t operator()(std::int64_t q, const ScanSpan& span, std::int32_t* before) const
    {
        return call(object, q, span, before);
    }

private:
    void* object;
    std::int64_t (*call)(void*, std::int64_t, const ScanSpan&, std::int32_t*);
};

// Every match q with from <= q <= last (last <= size - length), in order, in
// one pass through the chunks, as ByteMatcher::ScanMatches finds them in one
// block. `before` is the byte the word test sees before `from` when it differs
// from the data's (ByteMatcher::kByteFromData, kNoByte or a byte value).
// False when the memory for the window runs out, the text is longer than
// kMaxStoreText, a byte of the file read on demand cannot be read, or
// `progress` (when given) stopped the scan; it counts the bytes the scan
// reads.
[[nodiscard]] bool ScanStoreMatches(const ByteMatcher& matcher, const ByteStore& store, std::int64_t from,
    std::int64_t last, std::int32_t before, const StoreMatchSink& sink, Progress* progress = nullptr);

// The match at the highest q <= from in `found`, or -1, as
// ByteMatcher::FindBackward finds it in single-byte mode. False as above.
[[nodiscard]] bool FindStoreBackward(const ByteMatcher& matcher, const ByteStore& store, std::int64_t from,
    std::int64_t* found, Progress* progress = nullptr);

// A block from AllocateBlock, freed with its owner.
struct BlockFree {
    void operator()(std::uint8_t* block) const;
};
using OwnedBlock = std::unique_ptr<std::uint8_t, BlockFree>;
// Null when memory runs out.
OwnedBlock AllocateOwnedBlock(std::int64_t size);
} // namespace tavix
