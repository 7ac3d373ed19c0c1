/*
 * Turns the marked ranges overlapping the requested bytes into coloured highlights; a span whose
 * id has no info is passed over.
 */
#include "core/bookmarks/RangeHighlights.h"

namespace tavix {
void RangeHighlights::Collect(std::int64_t begin, std::int64_t end, std::vector<Highlight>& out) const
{
    marks_.Ranges().ForOverlapping(begin, end, [&](const MarkSpan& s) {
        if (const RangeInfo* info = marks_.Info(s.id))
            out.push_back({ s.begin, s.end, info->color, std::nullopt });
    });
}
} // namespace tavix
