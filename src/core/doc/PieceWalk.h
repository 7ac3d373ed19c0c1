#pragma once

#include <cstdint>

#include "core/doc/PieceNode.h"

namespace tavix {
// Steps through the pieces of a tree in either direction, from one descent
// to a position. Nodes have no parent pointers (they are shared between
// versions), so the walk keeps the path it came down.
class PieceWalk {
public:
    // Goes to the piece that holds byte `pos` (0 <= pos < the tree's length).
    void Seek(const PieceNode* root, std::int64_t pos);

    const Piece& Current() const { return path_[0].node->pieces[path_[0].index]; }
    // The position of the current piece's first byte.
    std::int64_t Start() const { return start_; }

    // To the next or the previous piece; false, staying put, at either end.
    bool Next();
    bool Prev();

private:
    struct Step {
        const PieceNode* node;
        int index;
    };
    // Descends from path_[level] to the first or last leaf entry under it.
    void Descend(int level, bool first);

    Step path_[kTreeMaxLevels]; // path_[0] is the leaf
    int levels_ = 0;
    std::int64_t start_ = 0;
};
} // namespace tavix
