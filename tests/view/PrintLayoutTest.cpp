/*
 * Checks how a document is divided into printed pages. A table of page metrics, settings and sizes
 * runs through LayOutForPrinting, which fills a LayoutState and returns the page count.
 * PageTopLine then turns a page number and the visible line count of such a state into the page's
 * first line.
 */
#include "core/view/PrintLayout.h"

#include <gtest/gtest.h>

namespace tavix {
namespace {
struct Case {
    const char* name;
    PageMetrics page;
    LayoutSettings settings;
    std::int32_t size;
    // expected
    std::int32_t visibleColumns;
    std::int32_t visibleLines;
    std::int32_t bytesPerLine;
    std::int32_t lineCount;
    std::int32_t pages;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case is reported by its name
// instead of as raw bytes.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class PrintLayout : public ::testing::TestWithParam<Case> { };

TEST_P(PrintLayout, LaysOutThePage)
{
    const Case& c = GetParam();
    LayoutState layout;
    layout.topLine = 7;
    EXPECT_EQ(LayOutForPrinting(layout, c.page, c.settings, c.size), c.pages);
    EXPECT_EQ(layout.charWidth, c.page.charWidth);
    EXPECT_EQ(layout.lineHeight, c.page.lineHeight);
    EXPECT_EQ(layout.clientWidth, c.page.pageWidth);
    EXPECT_EQ(layout.clientHeight, c.page.pageHeight);
    EXPECT_EQ(layout.visibleColumns, c.visibleColumns);
    EXPECT_EQ(layout.visibleLines, c.visibleLines);
    EXPECT_EQ(layout.bytesPerLine, c.bytesPerLine);
    EXPECT_EQ(layout.lineCount, c.lineCount);
    // The range is capped: 100001 lines would need 100000 and get 65535.
    EXPECT_EQ(layout.vScrollMax, std::min(c.lineCount - 1, 65535));
    // Offset digits, a gap of 2, three columns a byte for the hex digits, 1 separator and one
    // column a byte for the characters: 6 + 2 + 48 + 1 + 16 = 73.
    EXPECT_EQ(layout.lineLength, c.settings.offsetLength + 2 + 4 * c.bytesPerLine + 1);
    EXPECT_EQ(layout.topLine, 7); // set page by page
}

INSTANTIATE_TEST_SUITE_P(Table, PrintLayout,
    ::testing::Values(
        // 100 lines of 16 bytes (the end position starts line 100 only when full).
        Case{ "HundredLinesOnSixtyLinePages", { 10, 20, 800, 1200 }, { 16, 6, 0 }, 16 * 100 - 1, 80, 60, 16,
            100, 2 },
        Case{
            "OneLineMoreMakesNoNewPage", { 10, 20, 800, 1200 }, { 16, 6, 0 }, 16 * 100, 80, 60, 16, 101, 2 },
        Case{ "EmptyFileIsOnePage", { 10, 20, 800, 1200 }, { 16, 6, 0 }, 0, 80, 60, 16, 1, 1 },
        Case{ "AutomaticBytesFillTheWidth", { 10, 20, 1500, 1200 }, { 16, 6, 1 }, 1000, 150, 60, 35, 29, 1 },
        Case{ "PageSmallerThanOneLine", { 10, 20, 5, 5 }, { 16, 6, 1 }, 100, 1, 1, 1, 101, 101 },
        Case{ "ScrollRangeCapped", { 10, 20, 800, 1200 }, { 1, 6, 0 }, 100000, 80, 60, 1, 100001, 1667 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrintLayout, PageTopLines)
{
    LayoutState layout;
    layout.visibleLines = 60;
    // Pages count from 1, so page n starts at line (n - 1) * visibleLines.
    EXPECT_EQ(PageTopLine(layout, 1), 0);
    EXPECT_EQ(PageTopLine(layout, 2), 60);
    EXPECT_EQ(PageTopLine(layout, 40000000), std::int64_t{ 60 } * 39999999); // past 32 bits
}
} // namespace
} // namespace tavix
