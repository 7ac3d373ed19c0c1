/*
 * Looks up differences by offset with binary searches and maps an offset of one side to the other.
 * The searches rely on the differences standing in ascending order on both sides. The list does
 * not check that order, so whoever appends or replaces must keep it.
 */
#include "core/compare/DifferenceList.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

namespace tavix {
namespace {
std::int64_t Begin(const Difference& d, bool sideB)
{
    return sideB ? d.offsetB : d.offsetA;
}

std::int64_t End(const Difference& d, bool sideB)
{
    return sideB ? d.offsetB + d.lengthB : d.offsetA + d.lengthA;
}
} // namespace

void DifferenceList::Truncate(std::int64_t index)
{
    if (index < Count())
        items_.erase(items_.begin() + index, items_.end());
}

void DifferenceList::Replace(std::int64_t first, std::int64_t last, const std::vector<Difference>& with)
{
    // The erase returns the place after the removed ones, so with `first` equal to `last` this is
    // a plain insertion there.
    const auto at = items_.erase(items_.begin() + first, items_.begin() + last);
    items_.insert(at, with.begin(), with.end());
}

std::int64_t DifferenceList::FirstEndingAfter(std::int64_t offset, bool sideB) const
{
    // An insertion or a removal ends where it begins on one side: it counts
    // as holding that offset.
    const auto it = std::partition_point(items_.begin(), items_.end(),
        [&](const Difference& d) { return std::max(End(d, sideB), Begin(d, sideB) + 1) <= offset; });
    return it - items_.begin();
}

std::optional<std::int64_t> DifferenceList::Next(std::int64_t offset, bool sideB, bool forward) const
{
    // With differences that begin at 10, 20 and 30 and the caret on 20, forward gives index 2 and
    // backward index 0: the one that begins at the caret is left out both ways.
    const auto first = std::partition_point(
        items_.begin(), items_.end(), [&](const Difference& d) { return Begin(d, sideB) <= offset; });
    if (forward)
        return first == items_.end() ? std::nullopt : std::optional<std::int64_t>(first - items_.begin());
    auto before = std::partition_point(
        items_.begin(), items_.end(), [&](const Difference& d) { return Begin(d, sideB) < offset; });
    if (before == items_.begin())
        return std::nullopt;
    return before - items_.begin() - 1;
}

std::int64_t DifferenceList::OtherSide(std::int64_t offset, bool sideB) const
{
    const std::int64_t k = FirstEndingAfter(offset, sideB);
    if (k < Count() && Begin(At(k), sideB) <= offset) {
        const Difference& d = At(k);
        // With [10, 14) of A against [10, 12) of B, offset 13 of A gives 10 + min(3, 2) = 12.
        return Begin(d, !sideB) + std::min(offset - Begin(d, sideB), sideB ? d.lengthA : d.lengthB);
    }
    if (k == 0)
        return offset;
    const Difference& before = At(k - 1);
    // Past that same difference, offset 20 of A gives 20 - 14 + 12 = 18.
    return offset - End(before, sideB) + End(before, !sideB);
}

std::string DifferenceLine(const Difference& d, bool aligned)
{
    // Four values of at most 16 digits, three spaces, a newline and the closing zero take 69
    // bytes.
    char line[80];
    if (aligned)
        std::snprintf(line, sizeof line, "%" PRIX64 " %" PRIX64 " %" PRIX64 " %" PRIX64 "\n", d.offsetA,
            d.lengthA, d.offsetB, d.lengthB);
    else
        std::snprintf(
            line, sizeof line, "%" PRIX64 " %" PRIX64 "\n", d.offsetA, std::max(d.lengthA, d.lengthB));
    return line;
}
} // namespace tavix
