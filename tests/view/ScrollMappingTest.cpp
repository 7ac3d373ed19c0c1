#include <gtest/gtest.h>

#include "core/view/ScrollMapping.h"
#include "core/view/ViewLayout.h"

namespace tavix {
namespace {
constexpr std::int64_t kLimit = kScrollBarLimit;

// The bar's range and the two directions of the mapping, for line counts
// below, at and far above what the bar holds.
TEST(ScrollMapping, ThumbAndLine)
{
    struct Case {
        std::int64_t lineCount;
        std::int32_t barMax;
        std::int64_t line; // a line and its thumb, and the line that thumb shows
        std::int32_t thumb;
        std::int64_t lineAtThumb;
    } cases[] = {
        { 1, 0, 0, 0, 0 },
        { 100, 99, 42, 42, 42 }, // the identity
        { kLimit + 1, kScrollBarLimit, kLimit, kScrollBarLimit, kLimit },
        { kLimit + 2, kScrollBarLimit, kLimit, kScrollBarLimit - 1, kLimit - 1 },
        { INT32_MAX, kScrollBarLimit, INT32_MAX - 1, kScrollBarLimit, INT32_MAX - 1 },
        { INT32_MAX, kScrollBarLimit, 3, 1, 1 },
        { std::int64_t{ INT32_MAX } + 2, kScrollBarLimit, 1 << 20, 1 << 19, 1 << 20 },
        { std::int64_t{ 1 } << 40, kScrollBarLimit, (std::int64_t{ 1 } << 40) - 1, kScrollBarLimit,
            (std::int64_t{ 1 } << 40) - 1 },
        { INT64_MAX, kScrollBarLimit, INT64_MAX - 1, kScrollBarLimit, INT64_MAX - 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lineCount);
        EXPECT_EQ(ScrollBarMaxFor(c.lineCount), c.barMax);
        EXPECT_EQ(ThumbForLine(c.line, c.barMax, c.lineCount), c.thumb);
        EXPECT_EQ(LineForThumb(c.thumb, c.barMax, c.lineCount), c.lineAtThumb);
        // Both ends of the bar meet the first and the last line.
        EXPECT_EQ(LineForThumb(0, c.barMax, c.lineCount), 0);
        EXPECT_EQ(LineForThumb(c.barMax, c.barMax, c.lineCount), c.lineCount - 1);
        EXPECT_EQ(ThumbForLine(c.lineCount - 1, c.barMax, c.lineCount), c.barMax);
    }
}

TEST(ScrollMapping, PageStepSpansAPageOfThumbPositions)
{
    EXPECT_EQ(ThumbPageStep(30, 99, 100), 30); // the identity
    EXPECT_EQ(ThumbPageStep(30, 0, 1), 30);
    EXPECT_EQ(ThumbPageStep(30, kScrollBarLimit, kLimit * 4 + 1), 7);
    EXPECT_EQ(ThumbPageStep(30, kScrollBarLimit, std::int64_t{ 1 } << 40), 1); // never 0
}

// The scroll codes on a view of more lines than the bar holds: arrows move
// one line, pages one page, the bar's ends reach the first and the last
// line, and a drag to the end shows the last line at the bottom.
TEST(ScrollMapping, ScrollCodesOnAHugeDocument)
{
    constexpr std::int64_t kSize = std::int64_t{ 1 } << 40; // 1 TiB, 16 bytes a line: 64 lines a position
    LayoutState layout;
    layout.visibleLines = 30;
    layout.lineCount = LineCountFor(kSize, 16);
    layout.vScrollMax = ScrollBarMaxFor(layout.lineCount);
    ASSERT_EQ(layout.lineCount, (kSize >> 4) + 1);
    ASSERT_EQ(layout.vScrollMax, kScrollBarLimit);
    struct Case {
        ScrollCode code;
        std::int64_t from;
        std::int32_t track;
        std::int64_t top;
    } cases[] = {
        { ScrollCode::LineDown, 0x12345678, 0, 0x12345679 },
        { ScrollCode::LineUp, 0x12345678, 0, 0x12345677 },
        { ScrollCode::PageDown, 0x12345678, 0, 0x12345678 + 30 },
        { ScrollCode::PageUp, 0x12345678, 0, 0x12345678 - 30 },
        { ScrollCode::Bottom, 0, 0, kSize >> 4 },
        { ScrollCode::Top, 0x12345678, 0, 0 },
        { ScrollCode::ThumbTrack, 0, kScrollBarLimit / 2, (kSize >> 4) / 2 },
        { ScrollCode::ThumbTrack, 0, kScrollBarLimit, (kSize >> 4) - 29 },
    };
    for (const Case& c : cases) {
        layout.topLine = c.from;
        (void)ApplyVScroll(layout, c.code, c.track, kSize, 16);
        EXPECT_EQ(layout.topLine, c.top) << static_cast<int>(c.code);
    }
    // A line step moves the thumb only where the line crosses a position.
    layout.topLine = 63;
    EXPECT_EQ(ApplyVScroll(layout, ScrollCode::LineDown, 0, kSize, 16), 1);
    EXPECT_EQ(ApplyVScroll(layout, ScrollCode::LineDown, 0, kSize, 16), 1);
    EXPECT_EQ(layout.topLine, 65);
}
} // namespace
} // namespace tavix
