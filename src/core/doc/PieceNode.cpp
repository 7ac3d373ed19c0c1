/*
 * Creates and frees the nodes of the piece tree; a leaf's chunk references are taken once its
 * pieces are in place, and the last release gives back the same ones.
 */
#include "core/doc/PieceNode.h"

#include <new>

#include "core/base/Allocation.h"
#include "core/doc/AddBuffer.h"

namespace tavix {
PieceNode* NewPieceNode(int height)
{
    void* memory = AllocateBlock(sizeof(PieceNode));
    if (!memory)
        return nullptr;
    auto* node = new (memory) PieceNode;
    node->refs.store(1, std::memory_order_relaxed);
    node->count = 0;
    node->height = static_cast<std::uint16_t>(height);
    // Until CountLeafPieces sets this, releasing a leaf gives back no chunk references, as none
    // were taken.
    node->added = nullptr;
    return node;
}

void CountLeafPieces(PieceNode* leaf, AddBuffer* added)
{
    leaf->added = added;
    if (added)
        for (int i = 0; i < leaf->count; ++i)
            if (leaf->pieces[i].Kind() == SourceKind::Added)
                added->RetainChunk(leaf->pieces[i].Index());
}

void Release(const PieceNode* node)
{
    // Acquire and release ordering makes other threads' earlier use of the node happen before its
    // freeing.
    if (node->refs.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    // Recursion goes no deeper than the tree's height.
    if (node->height > 0)
        for (int i = 0; i < node->count; ++i)
            Release(node->children[i].node);
    else if (node->added)
        for (int i = 0; i < node->count; ++i)
            if (node->pieces[i].Kind() == SourceKind::Added)
                node->added->ReleaseChunk(node->pieces[i].Index());
    auto* self = const_cast<PieceNode*>(node);
    self->~PieceNode();
    FreeBlock(self);
}
} // namespace tavix
