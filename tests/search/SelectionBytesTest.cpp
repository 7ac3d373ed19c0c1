#include <gtest/gtest.h>

#include <string>

#include "doc/Allocation.h"
#include "doc/ByteBuffer.h"
#include "search/SelectionBytes.h"

namespace {
ByteBuffer Buffer(const std::string& s)
{
    ByteBuffer b(100);
    EXPECT_TRUE(
        b.InsertAt(0, reinterpret_cast<const std::uint8_t*>(s.data()), 0, static_cast<int>(s.size())));
    return b;
}

std::string Contents(const ByteBuffer& b)
{
    return std::string(reinterpret_cast<const char*>(b.data), static_cast<std::size_t>(b.Size()));
}

SelectionState Selection(std::int32_t start, std::int32_t end, bool active = true)
{
    return { active ? 1 : 0, start, end };
}

TEST(SelectionBytesTest, WorkingRange)
{
    struct Case {
        SelectionState selection;
        std::int32_t caret;
        std::int32_t lo, hi;
    } cases[] = {
        { Selection(2, 5), 9, 2, 5 }, { Selection(5, 2), 9, 2, 5 }, // made from right to left
        { Selection(2, 5, false), 7, 7, 7 }, // the caret's byte
        { Selection(2, 5, false), 10, 10, 10 }, // the end position
        { Selection(2, 5, false), 99, 10, 10 }, // a caret past the end
        { Selection(8, 40), 0, 8, 9 }, // cut to the data
    };
    for (const Case& c : cases) {
        const WorkingRange r = GetWorkingRange(c.selection, c.caret, 10);
        EXPECT_EQ(r.lo, c.lo);
        EXPECT_EQ(r.hi, c.hi);
    }
}

TEST(SelectionBytesTest, SelectedBytesKeepZeroBytes)
{
    using namespace std::string_literals;
    const ByteBuffer b = Buffer("ab\0cd"s);
    EXPECT_EQ(SelectedBytes(b, Selection(3, 1)), "b\0c"s);
    EXPECT_EQ(SelectedBytes(b, Selection(1, 3, false)), "");
    EXPECT_EQ(SelectedBytes(b, Selection(4, 99)), "d");
}

TEST(SelectionBytesTest, SelectionMatches)
{
    using namespace std::string_literals;
    const ByteBuffer b = Buffer("xAbc\0"s);
    EXPECT_TRUE(SelectedBytesMatch(b, Selection(1, 3), "Abc", true));
    EXPECT_TRUE(SelectedBytesMatch(b, Selection(3, 1), "abc", false));
    EXPECT_FALSE(SelectedBytesMatch(b, Selection(1, 3), "abc", true));
    EXPECT_FALSE(SelectedBytesMatch(b, Selection(1, 2), "Abc", true));
    EXPECT_FALSE(SelectedBytesMatch(b, Selection(1, 3, false), "A", true));
    EXPECT_FALSE(SelectedBytesMatch(b, Selection(3, 4), "c", true)); // the zero byte ends the selected text
    EXPECT_FALSE(SelectedBytesMatch(b, Selection(1, 1), "", true));
}

TEST(SelectionBytesTest, ReplaceRangeGrowsAndShrinks)
{
    struct Case {
        WorkingRange range;
        const char* text;
        std::string expected;
    } cases[] = {
        { { 1, 2 }, "12345", "a12345d" },
        { { 1, 2 }, "1", "a1d" },
        { { 1, 2 }, "", "ad" },
        { { 0, 3 }, "wxyz", "wxyz" },
    };
    for (const Case& c : cases) {
        ByteBuffer b = Buffer("abcd");
        ASSERT_TRUE(ReplaceRangeBytes(b, c.range, c.text));
        EXPECT_EQ(Contents(b), c.expected);
    }
}

TEST(SelectionBytesTest, ReplaceRangeFailureLeavesTheDataUnchanged)
{
    ByteBuffer b = Buffer(std::string(100, 'a'));
    AllocationFailureScope failing;
    EXPECT_FALSE(ReplaceRangeBytes(b, { 1, 2 }, "12345"));
    EXPECT_EQ(Contents(b), std::string(100, 'a'));
}
} // namespace
