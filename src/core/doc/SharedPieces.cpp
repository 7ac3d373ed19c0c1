#include "core/doc/ByteStore.h"

#include <algorithm>

#include "core/doc/PieceSources.h"
#include "core/doc/PieceWalk.h"

namespace tavix {
ByteStore::Shared ByteStore::SharedAt(
    const ByteStore& a, std::int64_t posA, const ByteStore& b, std::int64_t posB)
{
    // One version against itself at one position: equal to the end.
    if (a.root_ == b.root_ && posA == posB)
        return { a.size_ - posA, true };
    PieceWalk walkA, walkB;
    walkA.Seek(a.root_, posA);
    walkB.Seek(b.root_, posB);
    const Piece pa
        = walkA.Current().Part(posA - walkA.Start(), walkA.Start() + walkA.Current().length - posA);
    const Piece pb
        = walkB.Current().Part(posB - walkB.Start(), walkB.Start() + walkB.Current().length - posB);
    const std::int64_t length = std::min(pa.length, pb.length);
    if (pa.Kind() != pb.Kind())
        return { length, false };
    bool same = false;
    switch (pa.Kind()) {
    case SourceKind::Zeros: same = true; break;
    // One file may have another index in each document's sources.
    case SourceKind::File:
        same = pa.Offset() == pb.Offset()
            && a.sources_->FileAt(pa.Index())->SameFileAs(*b.sources_->FileAt(pb.Index()));
        break;
    case SourceKind::Loaded:
    case SourceKind::Added: same = a.sources_ == b.sources_ && pa.where == pb.where; break;
    }
    return { length, same };
}
} // namespace tavix
