#pragma once

#include <cstdint>
#include <vector>

#include "core/view/Highlights.h"

namespace tavix {
// The bytes of a structure's fields, as a highlight source: the fields
// below one object take two colours by turns, so that neighbours stand
// apart, and each level below the top is drawn a shade darker, so that a
// field inside another stands apart from it. A deeper field is drawn over
// the one it lies in.
class FieldTints : public HighlightSource {
public:
    void SetColors(ColorRef field, ColorRef otherField);
    void Clear();
    // The field of bytes begin .. end - 1, `depth` levels below the top
    // (0 for a field of the top level), the `place`-th below its parent.
    void Add(std::int64_t begin, std::int64_t end, int depth, std::int64_t place);
    bool Empty() const { return levels.empty(); }

    void Collect(std::int64_t begin, std::int64_t end, std::vector<Highlight>& out) const override;

    // The colour of a field at `depth` and `place`.
    ColorRef ColorOf(int depth, std::int64_t place) const;

private:
    struct Stretch {
        std::int64_t begin;
        std::int64_t end;
        std::int64_t place;
    };
    struct Level {
        std::vector<Stretch> stretches; // by begin, once sorted
        std::int64_t longest = 0;
        bool sorted = true;
    };
    mutable std::vector<Level> levels; // sorted when collected
    ColorRef colors[2] = {};
};
} // namespace tavix
