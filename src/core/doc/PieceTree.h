#pragma once

#include <cstdint>

#include "core/doc/Piece.h"
#include "core/doc/PieceNode.h"

namespace tavix {
class AddBuffer;
class PieceSources;

// Edits and queries of a piece tree, given by its root; a null root is the
// empty tree. Trees are persistent: an edit builds
// new nodes along the paths it changes and shares all others.

// Replaces bytes [from, to) of the tree with `piece` (nothing when null):
// `result` gets the root of the new tree, with a reference of its own. A
// piece that continues the one before it in its source is merged into it.
// The leaves built count their pieces in the chunks of `added`, the tree's
// add buffer (null while it has none). False when memory runs out; the tree
// is untouched either way.
[[nodiscard]] bool SpliceTree(const PieceNode* root, std::int64_t from, std::int64_t to, const Piece* piece,
    const PieceNode*& result, AddBuffer* added);

std::int64_t CountPieces(const PieceNode* root);
std::int64_t CountNodes(const PieceNode* root);

// Whether the tree keeps its rules: leaves at one depth, each node but the
// root at least kNodeMinEntries full, lengths that add up, pieces that lie in
// their sources.
bool CheckTree(const PieceNode* root, std::int64_t length, const PieceSources& sources);
} // namespace tavix
