/*
 * Keeps the colour sources sorted by priority and merges their stretches into one cell per byte.
 * Resolve relies on the order Add maintains: it paints from the front of the list to the back, so
 * a later source wins.
 */
#include "core/view/Highlights.h"

#include <algorithm>

namespace tavix {
void HighlightLayer::Add(const HighlightSource& source, int priority)
{
    // Removing first keeps a source from being listed twice; upper_bound then places it behind its
    // equals, so of two with the same priority the one added last wins.
    Remove(source);
    const auto at = std::upper_bound(
        sources.begin(), sources.end(), priority, [](int p, const Entry& e) { return p < e.priority; });
    sources.insert(at, Entry{ &source, priority });
}

void HighlightLayer::Remove(const HighlightSource& source)
{
    std::erase_if(sources, [&](const Entry& e) { return e.source == &source; });
}

void HighlightLayer::Resolve(std::int64_t begin, std::int32_t count, std::vector<HighlightCell>& cells) const
{
    cells.assign(static_cast<std::size_t>(std::max(count, 0)), HighlightCell{});
    if (count <= 0)
        return;
    const std::int64_t end = begin + count;
    // Lower priorities first, so that each higher one paints over them.
    for (const Entry& e : sources) {
        scratch.clear();
        e.source->Collect(begin, end, scratch);
        for (const Highlight& h : scratch) {
            // A stretch may reach beyond the interval; the cut keeps i - begin inside cells.
            const std::int64_t from = std::max(h.begin, begin);
            const std::int64_t to = std::min(h.end, end);
            for (std::int64_t i = from; i < to; ++i) {
                HighlightCell& c = cells[static_cast<std::size_t>(i - begin)];
                if (h.back)
                    c.back = h.back;
                if (h.text)
                    c.text = h.text;
            }
        }
    }
}
} // namespace tavix
