/*
 * Collects the byte ranges of fields by nesting level and hands out those that touch a requested
 * range as coloured highlights. Add appends cheaply and only notes when a level falls out of
 * order; Collect sorts such a level when it next needs it, then finds the overlaps by binary
 * search.
 */
#include "core/structure/FieldTints.h"

#include <algorithm>

namespace tavix {
namespace {
// Levels below the top darken by this much each, down to the fourth.
constexpr int kShadePercent = 7;
constexpr int kShadedLevels = 4;

ColorRef Darker(ColorRef c, int depth)
{
    // Depth 0 keeps 100 percent, depth 2 keeps 86, and depth 4 or more keeps 72. A channel of 200
    // at depth 2 becomes 172.
    const int keep = 100 - kShadePercent * std::min(depth, kShadedLevels);
    ColorRef out = 0;
    for (int shift = 0; shift < 24; shift += 8)
        out |= static_cast<ColorRef>(((c >> shift) & 0xFF) * keep / 100) << shift;
    return out;
}
} // namespace

void FieldTints::SetColors(ColorRef field, ColorRef otherField)
{
    colors[0] = field;
    colors[1] = otherField;
}

void FieldTints::Clear()
{
    levels.clear();
}

void FieldTints::Add(std::int64_t begin, std::int64_t end, int depth, std::int64_t place)
{
    // Empty ranges and negative positions or depths are dropped.
    if (end <= begin || begin < 0 || depth < 0)
        return;
    if (levels.size() <= static_cast<std::size_t>(depth))
        levels.resize(static_cast<std::size_t>(depth) + 1);
    Level& level = levels[static_cast<std::size_t>(depth)];
    // Equal starts still count as sorted.
    if (!level.stretches.empty() && level.stretches.back().begin > begin)
        level.sorted = false;
    level.stretches.push_back(Stretch{ begin, end, place });
    level.longest = std::max(level.longest, end - begin);
}

ColorRef FieldTints::ColorOf(int depth, std::int64_t place) const
{
    // `place` must not be negative, as its remainder is the index.
    return Darker(colors[place % 2], depth);
}

void FieldTints::Collect(std::int64_t begin, std::int64_t end, std::vector<Highlight>& out) const
{
    // Outer levels first, so that the deeper fields are drawn over them.
    for (std::size_t depth = 0; depth < levels.size(); ++depth) {
        Level& level = levels[depth];
        if (!level.sorted) {
            // Stable, so fields with the same start keep the order they were added in.
            std::stable_sort(level.stretches.begin(), level.stretches.end(),
                [](const Stretch& a, const Stretch& b) { return a.begin < b.begin; });
            level.sorted = true;
        }
        // No stretch that begins before this one reaches `begin`.
        const std::int64_t from = begin - level.longest;
        auto it = std::lower_bound(level.stretches.begin(), level.stretches.end(), from,
            [](const Stretch& s, std::int64_t at) { return s.begin < at; });
        for (; it != level.stretches.end() && it->begin < end; ++it)
            if (it->end > begin)
                out.push_back(
                    Highlight{ it->begin, it->end, ColorOf(static_cast<int>(depth), it->place), {} });
    }
}
} // namespace tavix
