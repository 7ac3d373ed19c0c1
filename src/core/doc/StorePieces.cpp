/*
 * Visits pieces in either direction from the one holding a byte, until the callback returns false
 * or they end.
 */
#include "core/doc/ByteStore.h"
#include "core/doc/PieceWalk.h"

namespace tavix {
void ByteStore::WalkPieces(std::int64_t pos, bool forward, FnRef<PieceSig> fn) const
{
    // Seek needs an existing byte, and an empty document has none.
    if (pos < 0 || pos >= size_)
        return;
    PieceWalk walk;
    walk.Seek(root_, pos);
    while (fn(walk.Start(), walk.Current()) && (forward ? walk.Next() : walk.Prev())) { }
}
} // namespace tavix
