/*
 * Turns each changed run the saved version reports within a window into one background highlight.
 */
#include "core/doc/ChangedHighlights.h"

namespace tavix {
void ChangedHighlights::Collect(std::int64_t begin, std::int64_t end, std::vector<Highlight>& out) const
{
    // Until colours are set, the comparison is skipped and nothing is appended.
    if (!colors_)
        return;
    saved_.Runs(
        present_, begin, end,
        [&](const ChangedRun& run) {
            const bool inserted = run.kind == ChangedRun::Kind::Inserted;
            out.push_back(
                { run.begin, run.end, inserted ? colors_->inserted : colors_->overwritten, std::nullopt });
            return true;
        },
        version_ + 1); // never 0, which keeps nothing
}
} // namespace tavix
