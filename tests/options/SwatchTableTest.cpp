/*
 * Checks the colour table behind a swatch popup: how choices reorder it, how a custom colour finds
 * a place, and how arrow keys move over the grid. Each swatch keeps its index while its rank tells
 * how recently it was chosen, from 1 for the latest to 20 for the oldest. The parameterised test
 * runs a list of choices on one table, so a later step starts from the ranks the earlier one left.
 */
#include "core/app/options/SwatchTable.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace tavix {
namespace {
using Ranks = std::array<std::uint8_t, kSwatchCount>;

// One choice in the popup: a swatch by index, or a colour from the dialog.
struct Choice {
    // A negative index means that custom is used instead.
    int swatch = -1;
    ColorRef custom = 0;
};

struct Step {
    Choice choice;
    int expectedIndex;
    Ranks expectedRanks;
    ColorRef expectedColor; // of the chosen swatch afterwards
};

struct Case {
    const char* name;
    std::vector<Step> steps;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class SwatchRanks : public ::testing::TestWithParam<Case> { };

TEST_P(SwatchRanks, MoveToFront)
{
    SwatchTable table;
    const SwatchTable initial;
    for (const Step& step : GetParam().steps) {
        int k = step.choice.swatch;
        // A swatch index is used as given, while ChooseCustomColor returns the index it settled
        // on.
        if (k >= 0)
            MoveToFront(table, k);
        else
            k = ChooseCustomColor(table, step.choice.custom);
        EXPECT_EQ(k, step.expectedIndex);
        EXPECT_EQ(table.swatchRanks, step.expectedRanks);
        EXPECT_EQ(table.swatchColors[k], step.expectedColor);
        for (int i = 0; i < kSwatchCount; ++i)
            if (i != k && table.swatchColors[i] != initial.swatchColors[i]) {
                // After two custom colours k is 9, and index 10 still holds the first one, so it
                // rightly differs from the initial table.
                EXPECT_EQ(i, 10) << "only the first custom colour's place may differ";
            }
    }
}

// Choosing a swatch gives it rank 1 and adds one to the ranks that were below its old one. Red at
// index 13 had rank 14, so ranks 1 to 13 become 2 to 14 and 15 to 20 stay. A new custom colour
// overwrites the swatch ranked 20, first index 10, then index 9, which has moved from 19 to 20.
INSTANTIATE_TEST_SUITE_P(Table, SwatchRanks,
    ::testing::Values(
        Case{ "ChoosingRed",
            { { { 13, 0 }, 13, { 2, 4, 6, 8, 10, 12, 14, 15, 17, 19, 20, 18, 16, 1, 13, 11, 9, 7, 5, 3 },
                0x0000FF } } },
        Case{ "ChoosingTheFrontSwatchChangesNothing",
            { { { 0, 0 }, 0, { 1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 20, 18, 16, 14, 12, 10, 8, 6, 4, 2 },
                0x000000 } } },
        Case{ "TwoCustomColoursTakeTheLeastRecentPlaces",
            { { { -1, 0x123456 }, 10,
                  { 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 1, 19, 17, 15, 13, 11, 9, 7, 5, 3 }, 0x123456 },
                { { -1, 0x654321 }, 9,
                    { 3, 5, 7, 9, 11, 13, 15, 17, 19, 1, 2, 20, 18, 16, 14, 12, 10, 8, 6, 4 }, 0x654321 } } },
        Case{ "CustomColourEqualToASwatchChoosesIt",
            { { { -1, 0x00FF00 }, 14,
                { 2, 4, 6, 8, 10, 12, 13, 15, 17, 19, 20, 18, 16, 14, 1, 11, 9, 7, 5, 3 }, 0x00FF00 } } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SwatchTable, InitialTablesAndLookup)
{
    const SwatchTable table;
    // The ranks alternate between the two ends and meet at index 10, which is therefore the first
    // to be replaced.
    EXPECT_EQ(
        table.swatchRanks, (Ranks{ 1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 20, 18, 16, 14, 12, 10, 8, 6, 4, 2 }));
    EXPECT_EQ(FindSwatch(table, 0xC0C0C0), 7);
    EXPECT_EQ(FindSwatch(table, 0xFFFFFF), 19);
    EXPECT_EQ(FindSwatch(table, 0x123456), -1);
}
// The grid has four columns and five rows, with kSwatchCount as one more place after the last
// swatch. Left and Right run on across row ends, as from 3 to 4. Down from 17 would pass the last
// row and lands on kSwatchCount, and Up from there goes to 16, the start of that row. Moves past
// either end stay put.
TEST(SwatchTable, ArrowKeysWalkTheGrid)
{
    struct Case {
        int from;
        GridStep step;
        int to;
    } cases[] = {
        { 0, GridStep::Left, 0 },
        { 0, GridStep::Right, 1 },
        { 3, GridStep::Right, 4 },
        { 4, GridStep::Left, 3 },
        { 19, GridStep::Right, kSwatchCount },
        { kSwatchCount, GridStep::Left, 19 },
        { kSwatchCount, GridStep::Right, kSwatchCount },
        { 1, GridStep::Up, 1 },
        { 5, GridStep::Up, 1 },
        { 5, GridStep::Down, 9 },
        { 17, GridStep::Down, kSwatchCount },
        { kSwatchCount, GridStep::Down, kSwatchCount },
        { kSwatchCount, GridStep::Up, 16 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(SwatchGridStep(c.from, c.step), c.to) << c.from << " " << static_cast<int>(c.step);
}
} // namespace
} // namespace tavix
