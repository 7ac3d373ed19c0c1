#pragma once

#include "core/bookmarks/DocMarks.h"
#include "core/view/Highlights.h"

namespace tavix {
// Tints the marked ranges of `marks`, each in its own colour.
class RangeHighlights : public HighlightSource {
public:
    explicit RangeHighlights(const DocMarks& marks)
        : marks_(marks)
    {
    }
    void Collect(std::int64_t begin, std::int64_t end, std::vector<Highlight>& out) const override;

private:
    const DocMarks& marks_;
};
} // namespace tavix
