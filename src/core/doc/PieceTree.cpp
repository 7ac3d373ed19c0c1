#include "core/doc/PieceTree.h"

#include <algorithm>
#include <type_traits>

#include "core/doc/PieceSources.h"

namespace tavix {
namespace {
// The entries of nodes being built: those of an edited node, or of two
// neighbours being merged. For children, `owned` says which references the
// row holds (nodes built during the edit); the others are borrowed.
template <class Entry> struct Row {
    static constexpr bool kChildren = std::is_same_v<Entry, PieceChild>;

    Entry entries[2 * kNodeMaxEntries];
    bool owned[2 * kNodeMaxEntries];
    int count = 0;

    Row() = default;
    Row(const Row&) = delete;
    Row& operator=(const Row&) = delete;
    ~Row()
    {
        if constexpr (kChildren)
            for (int i = 0; i < count; ++i)
                if (owned[i])
                    Release(entries[i].node);
    }

    void Add(const Entry& entry, bool own)
    {
        entries[count] = entry;
        owned[count] = own;
        ++count;
    }

    // Replaces the two entries at `at` with those of `other`, which hands
    // over its references.
    void ReplacePair(int at, Row& other)
    {
        for (int i = at; i < at + 2; ++i)
            if (owned[i])
                Release(entries[i].node);
        std::copy(entries + at + 2, entries + count, entries + at + other.count);
        std::copy(owned + at + 2, owned + count, owned + at + other.count);
        std::copy(other.entries, other.entries + other.count, entries + at);
        std::copy(other.owned, other.owned + other.count, owned + at);
        count += other.count - 2;
        other.count = 0;
    }
};

using Children = Row<PieceChild>;
using Pieces = Row<Piece>;

Piece* EntriesOf(PieceNode* node, const Pieces&)
{
    return node->pieces;
}

PieceChild* EntriesOf(PieceNode* node, const Children&)
{
    return node->children;
}

// Adds a piece, merged into the last one when it continues it.
void AddPiece(Pieces& row, const Piece& piece)
{
    if (row.count > 0 && row.entries[row.count - 1].ContinuesWith(piece))
        row.entries[row.count - 1].length += piece.length;
    else
        row.Add(piece, false);
}

bool Underfull(const PieceNode* node)
{
    return node->count < kNodeMinEntries;
}

// Builds the row's entries into nodes of `height` and adds them to `out`:
// one node, or two halves when they do not fit in one. The row's references
// pass to the nodes.
template <class Entry> bool Build(Row<Entry>& row, int height, Children& out, AddBuffer* added)
{
    if (row.count == 0)
        return true;
    const int parts = row.count > kNodeMaxEntries ? 2 : 1;
    PieceNode* nodes[2] = {};
    for (int p = 0; p < parts; ++p) {
        nodes[p] = NewPieceNode(height);
        if (!nodes[p]) {
            if (p == 1)
                Release(nodes[0]);
            return false;
        }
    }
    int first = 0;
    for (int p = 0; p < parts; ++p) {
        const int last = p + 1 == parts ? row.count : row.count / 2;
        Entry* entries = EntriesOf(nodes[p], row);
        std::int64_t length = 0;
        for (int i = first; i < last; ++i) {
            entries[i - first] = row.entries[i];
            length += row.entries[i].length;
            if constexpr (Row<Entry>::kChildren) {
                if (!row.owned[i])
                    Retain(row.entries[i].node);
                row.owned[i] = false;
            }
        }
        nodes[p]->count = static_cast<std::uint16_t>(last - first);
        if (height == 0)
            CountLeafPieces(nodes[p], added);
        out.Add({ nodes[p], length }, true);
        first = last;
    }
    return true;
}

// Merges two neighbouring nodes of one height into one or two nodes of
// legal size, added to `out`. A node built during the edit may have a single
// child that is itself underfull (a path cut thin by a removal); that child
// sits at the seam and is merged with its new neighbour first.
bool MergeNodes(const PieceNode* left, const PieceNode* right, Children& out, AddBuffer* added)
{
    if (left->height == 0) {
        Pieces row;
        for (const PieceNode* node : { left, right })
            for (int i = 0; i < node->count; ++i)
                AddPiece(row, node->pieces[i]);
        return Build(row, 0, out, added);
    }
    Children row;
    for (const PieceNode* node : { left, right })
        for (int i = 0; i < node->count; ++i)
            row.Add(node->children[i], false);
    const int seam = left->count - 1;
    if (Underfull(row.entries[seam].node) || Underfull(row.entries[seam + 1].node)) {
        Children merged;
        if (!MergeNodes(row.entries[seam].node, row.entries[seam + 1].node, merged, added))
            return false;
        row.ReplacePair(seam, merged);
    }
    return Build(row, left->height, out, added);
}

// Merges every underfull child with a neighbour, as long as there is one.
bool FixUnderflow(Children& row, AddBuffer* added)
{
    while (row.count > 1) {
        int i = 0;
        while (i < row.count && !Underfull(row.entries[i].node))
            ++i;
        if (i == row.count)
            return true;
        const int pair = i + 1 < row.count ? i : i - 1;
        Children merged;
        if (!MergeNodes(row.entries[pair].node, row.entries[pair + 1].node, merged, added))
            return false;
        row.ReplacePair(pair, merged);
    }
    return true;
}

bool EditNode(const PieceNode* node, std::int64_t from, std::int64_t to, const Piece* piece, Children& out,
    AddBuffer* added);

// The piece goes after the byte before `from`, so that typing at the end of
// a piece finds that piece in the same leaf and extends it.
bool EditLeaf(const PieceNode* leaf, std::int64_t from, std::int64_t to, const Piece* piece, Children& out,
    AddBuffer* added)
{
    Pieces row;
    bool placed = piece == nullptr;
    std::int64_t start = 0;
    for (int i = 0; i < leaf->count; ++i) {
        const Piece& p = leaf->pieces[i];
        const std::int64_t end = start + p.length;
        if (start < from)
            AddPiece(row, p.Part(0, std::min(end, from) - start));
        if (!placed && from <= end) {
            AddPiece(row, *piece);
            placed = true;
        }
        if (end > to) {
            const std::int64_t keep = std::max(start, to);
            AddPiece(row, p.Part(keep - start, end - keep));
        }
        start = end;
    }
    return Build(row, 0, out, added);
}

bool EditBranch(const PieceNode* node, std::int64_t from, std::int64_t to, const Piece* piece, Children& out,
    AddBuffer* added)
{
    Children row;
    bool placed = piece == nullptr;
    std::int64_t start = 0;
    for (int i = 0; i < node->count; ++i) {
        const PieceChild& child = node->children[i];
        const std::int64_t end = start + child.length;
        const bool takesPiece = !placed && from <= end;
        if (takesPiece || (start < to && end > from)) {
            const std::int64_t childFrom = std::clamp<std::int64_t>(from - start, 0, child.length);
            const std::int64_t childTo = std::clamp<std::int64_t>(to - start, 0, child.length);
            // A child wholly inside the removed range is dropped.
            if ((takesPiece || childFrom > 0 || childTo < child.length)
                && !EditNode(child.node, childFrom, childTo, takesPiece ? piece : nullptr, row, added))
                return false;
            placed = placed || takesPiece;
        } else {
            row.Add(child, false);
        }
        start = end;
    }
    return FixUnderflow(row, added) && Build(row, node->height, out, added);
}

bool EditNode(const PieceNode* node, std::int64_t from, std::int64_t to, const Piece* piece, Children& out,
    AddBuffer* added)
{
    return node->height == 0 ? EditLeaf(node, from, to, piece, out, added)
                             : EditBranch(node, from, to, piece, out, added);
}

bool CheckNode(const PieceNode* node, std::int64_t length, int height, bool root, const PieceSources& sources)
{
    const int least = !root ? kNodeMinEntries : height > 0 ? 2 : 1;
    if (node->height != height || node->count < least || node->count > kNodeMaxEntries
        || node->refs.load(std::memory_order_relaxed) < 1)
        return false;
    std::int64_t sum = 0;
    for (int i = 0; i < node->count; ++i) {
        const std::int64_t part = height == 0 ? node->pieces[i].length : node->children[i].length;
        if (part < 1 || part > length - sum)
            return false;
        sum += part;
        if (height == 0 ? !sources.Holds(node->pieces[i])
                        : !CheckNode(node->children[i].node, part, height - 1, false, sources))
            return false;
    }
    return sum == length;
}
} // namespace

bool SpliceTree(const PieceNode* root, std::int64_t from, std::int64_t to, const Piece* piece,
    const PieceNode*& result, AddBuffer* added)
{
    Children top;
    if (root) {
        if (!EditNode(root, from, to, piece, top, added))
            return false;
    } else if (piece) {
        Pieces row;
        row.Add(*piece, false);
        if (!Build(row, 0, top, added))
            return false;
    }
    if (top.count == 0) {
        result = nullptr;
        return true;
    }
    if (top.count == 2) {
        // The root split: a new root above the two halves.
        Children above;
        if (!Build(top, root->height + 1, above, added))
            return false;
        above.owned[0] = false;
        result = above.entries[0].node;
        return true;
    }
    const PieceNode* node = top.entries[0].node;
    top.owned[0] = false;
    // A root with a single child gives way to it.
    while (node->height > 0 && node->count == 1) {
        const PieceNode* child = node->children[0].node;
        Retain(child);
        Release(node);
        node = child;
    }
    result = node;
    return true;
}

std::int64_t CountPieces(const PieceNode* root)
{
    if (!root)
        return 0;
    if (root->height == 0)
        return root->count;
    std::int64_t n = 0;
    for (int i = 0; i < root->count; ++i)
        n += CountPieces(root->children[i].node);
    return n;
}

std::int64_t CountNodes(const PieceNode* root)
{
    if (!root)
        return 0;
    std::int64_t n = 1;
    if (root->height > 0)
        for (int i = 0; i < root->count; ++i)
            n += CountNodes(root->children[i].node);
    return n;
}

bool CheckTree(const PieceNode* root, std::int64_t length, const PieceSources& sources)
{
    return root ? CheckNode(root, length, root->height, true, sources) : length == 0;
}
} // namespace tavix
