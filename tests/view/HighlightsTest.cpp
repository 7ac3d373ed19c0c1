#include <gtest/gtest.h>

#include "core/view/Highlights.h"

using namespace tavix;

namespace {
// A source with fixed stretches; it hands out those that meet the interval,
// and counts the questions.
struct FixedSource : HighlightSource {
    std::vector<Highlight> stretches;
    mutable int asked = 0;
    void Collect(std::int64_t begin, std::int64_t end, std::vector<Highlight>& out) const override
    {
        ++asked;
        for (const Highlight& h : stretches)
            if (h.begin < end && begin < h.end)
                out.push_back(h);
    }
};

std::vector<HighlightCell> Resolve(const HighlightLayer& layer, std::int64_t begin, std::int32_t count)
{
    std::vector<HighlightCell> cells;
    layer.Resolve(begin, count, cells);
    return cells;
}
} // namespace

TEST(Highlights, HigherPriorityWinsEachColourOnItsOwn)
{
    FixedSource low, high;
    low.stretches = { { 0, 6, 0x1u, 0x2u } };
    high.stretches = { { 2, 4, 0x3u, std::nullopt } }; // a background only
    HighlightLayer layer;
    layer.Add(high, kChangedPriority); // the order of adding does not matter
    layer.Add(low, kStructurePriority);

    const auto cells = Resolve(layer, 0, 8);
    ASSERT_EQ(cells.size(), 8u);
    EXPECT_EQ(cells[1], (HighlightCell{ 0x1u, 0x2u }));
    EXPECT_EQ(cells[2], (HighlightCell{ 0x3u, 0x2u })); // the text colour of the one beneath
    EXPECT_EQ(cells[3], (HighlightCell{ 0x3u, 0x2u }));
    EXPECT_EQ(cells[5], (HighlightCell{ 0x1u, 0x2u }));
    EXPECT_EQ(cells[6], HighlightCell{});

    // A new priority for a source already there replaces its old one.
    layer.Add(low, kSearchPriority);
    EXPECT_EQ(Resolve(layer, 2, 1)[0], (HighlightCell{ 0x1u, 0x2u }));
    layer.Remove(low);
    EXPECT_EQ(Resolve(layer, 0, 3)[0], HighlightCell{});
    EXPECT_EQ(Resolve(layer, 0, 3)[2], (HighlightCell{ 0x3u, std::nullopt }));
}

TEST(Highlights, StretchesAreCutToTheAskedBytes)
{
    FixedSource s;
    s.stretches
        = { { -5, 2, 0x7u, std::nullopt }, { 1'000'000'000'000, 1'000'000'000'010, 0x8u, std::nullopt } };
    HighlightLayer layer;
    layer.Add(s, kMarkPriority);

    auto cells = Resolve(layer, 0, 4);
    EXPECT_EQ(cells[1].back, 0x7u);
    EXPECT_FALSE(cells[2].back);
    cells = Resolve(layer, 1'000'000'000'008, 4); // a line across a stretch's end, far out
    EXPECT_EQ(cells[1].back, 0x8u);
    EXPECT_FALSE(cells[2].back);
    EXPECT_TRUE(Resolve(layer, 0, 0).empty());
    EXPECT_EQ(s.asked, 2); // an empty run asks nobody
}
