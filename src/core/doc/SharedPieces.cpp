#include "core/doc/ByteStore.h"

#include <algorithm>

#include "core/doc/PieceSources.h"
#include "core/doc/PieceWalk.h"

namespace tavix {
namespace {
// How many bytes from the start of `piece` are zeros stored nowhere: all of
// a zero piece, the hole a sparse file's piece starts in; 0 for the rest.
std::int64_t ZerosAt(const PieceSources& sources, const Piece& piece)
{
    if (piece.Kind() == SourceKind::Zeros)
        return piece.length;
    if (piece.Kind() != SourceKind::File)
        return 0;
    const FileReader* file = sources.FileAt(piece.Index());
    return file->Sparse() ? std::min(file->HoleAt(piece.Offset()), piece.length) : 0;
}
} // namespace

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
    // Zeros against zeros, wherever each side keeps them.
    const std::int64_t zerosA = ZerosAt(*a.sources_, pa);
    const std::int64_t zerosB = zerosA > 0 ? ZerosAt(*b.sources_, pb) : 0;
    if (zerosB > 0)
        return { std::min(zerosA, zerosB), true };
    const std::int64_t length = std::min(pa.length, pb.length);
    if (pa.Kind() != pb.Kind())
        return { length, false };
    bool same = false;
    switch (pa.Kind()) {
    case SourceKind::Zeros:
        same = true;
        break; // not reached: zeros are told above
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
