#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/doc/ByteStore.h"

namespace tavix {
// A run of bytes that differ from the version last saved: written over
// bytes that were there, or inserted where there were none.
struct ChangedRun {
    enum class Kind : std::uint8_t { Overwritten, Inserted };
    std::int64_t begin = 0;
    std::int64_t end = 0;
    Kind kind = Kind::Overwritten;

    bool operator==(const ChangedRun&) const = default;
};

// The version last saved (or opened) of a document, to tell which bytes of
// another version of it changed, from where their pieces come from: a piece
// of the saved version's own pieces keeps its bytes; between two such, the
// new bytes first stand for the saved bytes between them (overwritten, where
// they differ) and the rest are inserted. The cost is that of the pieces of
// the bytes asked about and of the bytes new there, however many edits lie
// elsewhere.
class SavedVersion {
public:
    SavedVersion() = default;
    // Indexes the pieces of `saved`: once per save, at the cost of its pieces.
    explicit SavedVersion(const ByteStore& saved);
    // The same, with `sameBytes`, a version of the same bytes whose pieces
    // name other sources (the one written, when the saved file is read
    // anew), so that the versions before it are told by their pieces too.
    SavedVersion(const ByteStore& saved, const ByteStore& sameBytes);

    const ByteStore& Bytes() const { return saved_; }

    // Calls fn(run) for the changed runs of `present` that meet [from, to),
    // cut to it, in order; fn returns false to stop. A caller that asks
    // again and again about one version (the lines of a page) names it by
    // a `version` number other than 0: a window inside the stretch of new
    // bytes found last for it is then told without walking its pieces.
    void Runs(const ByteStore& present, std::int64_t from, std::int64_t to,
        const std::function<bool(const ChangedRun&)>& fn, std::uint64_t version = 0) const;
    // The first byte of the first stretch of changed bytes after the one at
    // `pos`, or before it: runs that touch are one stretch.
    std::optional<std::int64_t> Next(const ByteStore& present, std::int64_t pos) const;
    std::optional<std::int64_t> Previous(const ByteStore& present, std::int64_t pos) const;

private:
    // A stretch of a source that the saved version holds at `savedPos`.
    struct Entry {
        std::uint64_t source;
        std::int64_t offset;
        std::int64_t length;
        std::int64_t savedPos;
    };
    using Index = std::vector<Entry>; // by source and offset
    static Index IndexOf(const ByteStore& version);
    // The index that names the sources of `present`'s pieces; null when none
    // does, and every byte is compared.
    const Index* IndexFor(const ByteStore& present) const;
    // Where bytes [start, start + piece.length) of a version lie in the saved
    // one: fn(begin, end, savedPos) for each part that does, in order.
    template <class Fn>
    static void KeptParts(const Index* index, std::int64_t start, const Piece& piece, Fn&& fn);
    // Runs of the new bytes [begin, end) that stood in for the saved bytes
    // from `savedPos` on, `replaced` of them, cut to [from, to).
    bool GapRuns(const ByteStore& present, std::int64_t begin, std::int64_t end, std::int64_t savedPos,
        std::int64_t replaced, std::int64_t from, std::int64_t to,
        const std::function<bool(const ChangedRun&)>& fn) const;

    // New bytes [begin, end) between two kept parts, standing for the
    // `replaced` saved bytes from `savedPos` on.
    struct Gap {
        std::int64_t begin;
        std::int64_t end;
        std::int64_t savedPos;
        std::int64_t replaced;
    };
    // The gap Runs found last around the window it was asked about, and
    // the version it belongs to: many pieces of new bytes, edited again and
    // again, are walked once for a page, not once for each of its lines.
    struct KnownGap {
        std::uint64_t version;
        Gap gap;
    };

    ByteStore saved_;
    mutable std::optional<KnownGap> knownGap_;
    Index index_;
    ByteStore sameBytes_;
    Index sameBytesIndex_;
};
} // namespace tavix
