/*
 * Keeps the swatches shared by the colour popups, ranks them by how recently each was chosen, and
 * works out keyboard moves over their grid. A custom colour reuses its own swatch or overwrites
 * the one ranked last, and either way goes through MoveToFront.
 */
#include "core/app/options/SwatchTable.h"

#include <algorithm>

namespace tavix {
SwatchTable& Swatches()
{
    static SwatchTable table;
    return table;
}

int FindSwatch(const SwatchTable& table, ColorRef c)
{
    auto it = std::find(table.swatchColors.begin(), table.swatchColors.end(), c);
    return it == table.swatchColors.end() ? -1 : static_cast<int>(it - table.swatchColors.begin());
}

void MoveToFront(SwatchTable& table, int k)
{
    const std::uint8_t rank = table.swatchRanks[k];
    // Only ranks ahead of k's shift, so the ranks stay a permutation: choosing rank 3 turns 1, 2,
    // 3 into 2, 3, 1.
    for (std::uint8_t& r : table.swatchRanks)
        if (r < rank)
            ++r;
    table.swatchRanks[k] = 1;
}

int ChooseCustomColor(SwatchTable& table, ColorRef c)
{
    int k = FindSwatch(table, c);
    if (k < 0) {
        auto last = std::find(table.swatchRanks.begin(), table.swatchRanks.end(), kSwatchCount);
        k = static_cast<int>(last - table.swatchRanks.begin());
        table.swatchColors[k] = c;
    }
    MoveToFront(table, k);
    return k;
}
int SwatchGridStep(int index, GridStep step)
{
    constexpr int kOther = kSwatchCount;
    constexpr int kLastRow = kSwatchCount - kSwatchColumns;
    switch (step) {
    case GridStep::Left: return index > 0 ? index - 1 : 0;
    case GridStep::Right: return index < kOther ? index + 1 : kOther;
    case GridStep::Up:
        if (index == kOther)
            return kLastRow;
        return index >= kSwatchColumns ? index - kSwatchColumns : index;
    case GridStep::Down:
        // The last row starts at 16, so Down from 17 gives 20, and 20 stays.
        if (index >= kLastRow)
            return kOther;
        return index + kSwatchColumns;
    }
    return index;
}
} // namespace tavix
