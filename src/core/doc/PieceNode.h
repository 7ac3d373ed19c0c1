#pragma once

#include <atomic>
#include <cstdint>

#include "core/doc/Piece.h"

namespace tavix {
// A node of the piece tree: a leaf holds pieces, a branch holds children
// with the byte count under each. Nodes are immutable once built and shared
// between versions, which count their references. A leaf counts its pieces
// in the chunks of the add buffer they lie in, so that a chunk no leaf
// refers to any more is freed.
constexpr int kNodeMaxEntries = 32;
// Every node but the root holds at least this many entries.
constexpr int kNodeMinEntries = kNodeMaxEntries / 2;
// A tree that fits in memory is far shallower: nodes take 528 bytes, and
// each level above the leaves has at most 1/16 as many nodes.
constexpr int kTreeMaxLevels = 16;

struct PieceNode;
class AddBuffer;

struct PieceChild {
    const PieceNode* node;
    std::int64_t length;
};

struct PieceNode {
    mutable std::atomic<std::uint32_t> refs;
    std::uint16_t count;
    std::uint16_t height; // 0 for a leaf
    AddBuffer* added; // a leaf's: the buffer its added pieces lie in
    union {
        Piece pieces[kNodeMaxEntries];
        PieceChild children[kNodeMaxEntries];
    };
};
static_assert(sizeof(PieceNode) == 16 + 16 * kNodeMaxEntries);

// A new node with one reference and no entries; null when out of memory.
PieceNode* NewPieceNode(int height);
// Makes `leaf`, whose pieces are in place, count them in the chunks of
// `added` (none for a tree that has no add buffer yet).
void CountLeafPieces(PieceNode* leaf, AddBuffer* added);
inline void Retain(const PieceNode* node)
{
    node->refs.fetch_add(1, std::memory_order_relaxed);
}
// Drops a reference; the last one frees the node and releases its children.
void Release(const PieceNode* node);
} // namespace tavix
