#include <gtest/gtest.h>

#include "core/structure/FieldTints.h"

namespace tavix {
namespace {
// The colour of each byte of 0 .. count - 1 as a layer resolves it; 0 where none.
std::vector<ColorRef> Painted(const FieldTints& tints, std::int64_t begin, std::int32_t count)
{
    HighlightLayer layer;
    layer.Add(tints, kStructurePriority);
    std::vector<HighlightCell> cells;
    layer.Resolve(begin, count, cells);
    std::vector<ColorRef> out;
    for (const HighlightCell& c : cells)
        out.push_back(c.back.value_or(0));
    return out;
}

TEST(FieldTints, NeighboursAlternateAndDeeperFieldsAreDarkerAndOnTop)
{
    FieldTints tints;
    tints.SetColors(0x646464, 0xC8C8C8);
    // Fields 0-1 and 2-7; inside the second, 3-4 and 5-5; added out of order.
    tints.Add(2, 8, 0, 1);
    tints.Add(5, 6, 1, 1);
    tints.Add(0, 2, 0, 0);
    tints.Add(3, 5, 1, 0);
    const ColorRef a = 0x646464, b = 0xC8C8C8, darkA = 0x5D5D5D, darkB = 0xBABABA;
    EXPECT_EQ(tints.ColorOf(1, 0), darkA);
    EXPECT_EQ(tints.ColorOf(1, 1), darkB);
    EXPECT_EQ(Painted(tints, 0, 9), (std::vector<ColorRef>{ a, a, b, darkA, darkA, darkB, b, b, 0 }));
    // A long field that begins before the lines asked for still reaches them.
    tints.Add(0, 1000, 2, 0);
    EXPECT_EQ(Painted(tints, 500, 2), (std::vector<ColorRef>{ tints.ColorOf(2, 0), tints.ColorOf(2, 0) }));
    tints.Clear();
    EXPECT_TRUE(tints.Empty());
    EXPECT_EQ(Painted(tints, 0, 2), (std::vector<ColorRef>{ 0, 0 }));
}
} // namespace
} // namespace tavix
