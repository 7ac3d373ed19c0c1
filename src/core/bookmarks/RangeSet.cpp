/*
 * Keeps spans sorted by first byte in blocks whose stored positions are the real ones minus the
 * block's `delta`. Every method converts between the two, and an edit can therefore shift a whole
 * block by changing one number. Searches rely on the order across blocks and on no block being
 * empty, as they read its first or last span unchecked. Whatever changes a block's spans must also
 * bring its `maxEnd` up to date, since lookups skip blocks by it.
 */
#include "core/bookmarks/RangeSet.h"

#include <algorithm>

namespace tavix {
namespace {
// Spans a block takes when built; it splits at twice as many.
constexpr std::size_t kBlockSpans = 256;

bool BeginsBefore(const MarkSpan& a, const MarkSpan& b)
{
    return a.begin < b.begin;
}
} // namespace

// Ends are not sorted as beginnings are, so after a removal the largest has to be looked for
// again.
void RangeSet::UpdateMaxEnd(Block& block)
{
    block.maxEnd = 0;
    for (const MarkSpan& s : block.spans)
        block.maxEnd = std::max(block.maxEnd, s.end);
}

// Needs at least one block. With last spans beginning at 90 and 250, a `begin` of 90 gives the
// first block, and 100 or 300 the second.
std::size_t RangeSet::BlockFor(std::int64_t begin) const
{
    // The first block whose last span begins at or after `begin`, else the last.
    const auto it = std::partition_point(blocks_.begin(), blocks_.end(),
        [begin](const Block& b) { return b.spans.back().begin + b.delta < begin; });
    return it == blocks_.end() ? blocks_.size() - 1 : static_cast<std::size_t>(it - blocks_.begin());
}

void RangeSet::Insert(const MarkSpan& span)
{
    ++size_;
    if (blocks_.empty()) {
        blocks_.push_back(Block{ 0, span.end, { span } });
        return;
    }
    const std::size_t k = BlockFor(span.begin);
    Block& block = blocks_[k];
    const MarkSpan raw{ span.id, span.begin - block.delta, span.end - block.delta };
    // Among spans with the same first byte the new one goes last.
    block.spans.insert(std::upper_bound(block.spans.begin(), block.spans.end(), raw, BeginsBefore), raw);
    block.maxEnd = std::max(block.maxEnd, raw.end);
    if (block.spans.size() < 2 * kBlockSpans)
        return;
    // At 512 spans the upper 256 move to a new block with the same `delta`, so their stored
    // positions stay valid.
    Block upper{ block.delta, 0, { block.spans.begin() + kBlockSpans, block.spans.end() } };
    block.spans.resize(kBlockSpans);
    UpdateMaxEnd(block);
    UpdateMaxEnd(upper);
    // Comes last, because inserting may move the blocks and leave `block` dangling.
    blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(k + 1), std::move(upper));
}

bool RangeSet::Erase(std::uint32_t id, std::int64_t begin)
{
    if (blocks_.empty())
        return false;
    // Spans with the same first byte may lie in several blocks.
    for (std::size_t k = BlockFor(begin); k < blocks_.size(); ++k) {
        Block& block = blocks_[k];
        if (block.spans.front().begin + block.delta > begin)
            return false;
        const auto it = std::find_if(block.spans.begin(), block.spans.end(),
            [&](const MarkSpan& s) { return s.id == id && s.begin + block.delta == begin; });
        if (it == block.spans.end())
            continue;
        block.spans.erase(it);
        --size_;
        // `block` must not be used once its entry is erased, hence the update only in the other
        // case.
        if (block.spans.empty())
            blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(k));
        else
            UpdateMaxEnd(block);
        return true;
    }
    return false;
}

void RangeSet::Assign(std::vector<MarkSpan> spans)
{
    std::stable_sort(spans.begin(), spans.end(), BeginsBefore);
    blocks_.clear();
    size_ = spans.size();
    // 600 spans give blocks of 256, 256 and 88.
    for (std::size_t from = 0; from < spans.size(); from += kBlockSpans) {
        const std::size_t to = std::min(spans.size(), from + kBlockSpans);
        Block block{ 0, 0,
            { spans.begin() + static_cast<std::ptrdiff_t>(from),
                spans.begin() + static_cast<std::ptrdiff_t>(to) } };
        UpdateMaxEnd(block);
        blocks_.push_back(std::move(block));
    }
}

void RangeSet::Follow(const MarkChange& change, std::vector<MovedSpan>& moved)
{
    const std::int64_t shift = change.stretch.inserted - change.stretch.removed;
    const std::int64_t cut = change.stretch.pos + change.stretch.removed;
    const MarkChange back = Reversed(change);
    // The blocks wholly after the change only move: found by their first
    // spans without looking into each.
    const std::size_t after = static_cast<std::size_t>(
        std::partition_point(blocks_.begin(), blocks_.end(),
            [cut](const Block& b) { return b.spans.front().begin + b.delta < cut; })
        - blocks_.begin());
    // Done before the loop below, whose erasing would change the indices that `after` refers to.
    if (shift != 0)
        for (std::size_t k = after; k < blocks_.size(); ++k)
            blocks_[k].delta += shift;
    for (std::size_t k = 0, end = after; k < end;) {
        Block& block = blocks_[k];
        if (block.maxEnd + block.delta <= change.stretch.pos) {
            ++k; // wholly before the change
            continue;
        }
        std::vector<MarkSpan> kept;
        kept.reserve(block.spans.size());
        for (const MarkSpan& s : block.spans) {
            const MarkSpan was{ s.id, s.begin + block.delta, s.end + block.delta };
            const MarkSpan now{ s.id, MapStart(was.begin, change), MapEnd(was.end, change) };
            // Removing [100, 110) brings both ends of a span [102, 108) to 100, so nothing of it
            // is left.
            if (now.end <= now.begin) {
                moved.push_back({ was, std::nullopt });
                continue;
            }
            // Maps the span back and compares. With [100, 110) removed, [105, 120) becomes [100,
            // 110) and would come back as [110, 120), so it is recorded; [90, 120) comes back
            // exactly and is not.
            if (MapStart(now.begin, back) != was.begin || MapEnd(now.end, back) != was.end)
                moved.push_back({ was, now });
            // The block keeps its `delta`, so the move goes into the stored positions. Mapping
            // keeps the order of beginnings, and no sorting is needed.
            kept.push_back({ s.id, now.begin - block.delta, now.end - block.delta });
        }
        size_ -= block.spans.size() - kept.size();
        if (kept.empty()) {
            blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(k));
            // The next block has slid into place k, so k stays and the limit drops by one.
            --end;
            continue;
        }
        block.spans = std::move(kept);
        UpdateMaxEnd(block);
        ++k;
    }
}

std::vector<MarkSpan> RangeSet::All() const
{
    std::vector<MarkSpan> all;
    all.reserve(size_);
    ForOverlapping(INT64_MIN, INT64_MAX, [&](const MarkSpan& s) { all.push_back(s); });
    return all;
}
} // namespace tavix
