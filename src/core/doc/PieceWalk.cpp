/*
 * Treats the path from root to leaf like a counter: the lowest level with an entry left in the
 * wanted direction steps, and the levels below restart at their first or last entry. Seek fills
 * the path that the steps rely on.
 */
#include "core/doc/PieceWalk.h"

namespace tavix {
void PieceWalk::Seek(const PieceNode* root, std::int64_t pos)
{
    levels_ = root->height + 1;
    start_ = 0;
    const PieceNode* node = root;
    for (int level = root->height;; --level) {
        int i = 0;
        for (;; ++i) {
            const std::int64_t length = level == 0 ? node->pieces[i].length : node->children[i].length;
            // The last entry is taken without a length test, so the index stays below count. With
            // lengths 4 and 6, pos 5 skips the first and start_ becomes 4.
            if (pos - start_ < length || i + 1 == node->count)
                break;
            start_ += length;
        }
        path_[level] = { node, i };
        if (level == 0)
            return;
        node = node->children[i].node;
    }
}

void PieceWalk::Descend(int level, bool first)
{
    for (int l = level; l > 0; --l) {
        const PieceNode* child = path_[l].node->children[path_[l].index].node;
        path_[l - 1] = { child, first ? 0 : child->count - 1 };
    }
}

bool PieceWalk::Next()
{
    int level = 0;
    while (level < levels_ && path_[level].index + 1 == path_[level].node->count)
        ++level;
    if (level == levels_)
        return false;
    // Added before the path moves, while Current() is still the piece being left.
    start_ += Current().length;
    ++path_[level].index;
    Descend(level, true);
    return true;
}

bool PieceWalk::Prev()
{
    int level = 0;
    while (level < levels_ && path_[level].index == 0)
        ++level;
    if (level == levels_)
        return false;
    --path_[level].index;
    Descend(level, false);
    // Subtracted after the descent, as the length needed is that of the piece arrived at.
    start_ -= Current().length;
    return true;
}
} // namespace tavix
