/*
 * Checks how a selection and a caret turn into a range of bytes, and how those bytes are compared
 * with a text, replaced, or taken as the text to find. A selection names its first and last byte,
 * both included, in either order. The tests on data run on stores of several shapes holding the
 * same bytes, so the results must not depend on how the data is cut up. The range test needs only
 * a data size.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/base/Allocation.h"
#include "core/search/SelectionBytes.h"
#include "doc/StoreFixture.h"

namespace tavix {
namespace {
SelectionState Selection(std::int32_t start, std::int32_t end, bool active = true)
{
    return { active, start, end };
}

// The bytes of `s` in stores of several shapes; each check runs on all of
// them.
struct Data {
    explicit Data(const std::string& s)
        : stores(StoreShapes(BytesOf(s)))
    {
    }
    // Not const, since replacing changes the stores in place.
    std::vector<ByteStore> stores;
};

TEST(SelectionBytesTest, WorkingRange)
{
    // The size is 10. A selection is cut to the last byte, 9, whereas a caret may stand at 10, the
    // end position.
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

TEST(SelectionBytesTest, SelectionMatches)
{
    using namespace std::string_literals;
    const Data d("xAbc\0"s);
    // The bytes are x at 0, A at 1, b at 2, c at 3 and the zero at 4. Selection(1, 2) holds only
    // "Ab", so the longer "Abc" does not match.
    const struct {
        SelectionState selection;
        const char* text;
        bool matchCase;
        bool expected;
    } cases[] = {
        { Selection(1, 3), "Abc", true, true },
        { Selection(3, 1), "abc", false, true },
        { Selection(1, 3), "abc", true, false },
        { Selection(1, 2), "Abc", true, false },
        { Selection(1, 3, false), "A", true, false },
        { Selection(3, 4), "c", true, false }, // the zero byte ends the selected text
        { Selection(1, 1), "", true, false },
    };
    for (const auto& c : cases) {
        for (const ByteStore& store : d.stores)
            EXPECT_EQ(SelectedBytesMatch(store, c.selection, c.text, c.matchCase), c.expected) << c.text;
    }
}

TEST(SelectionBytesTest, ReplaceRangeGrowsAndShrinks)
{
    // Both ends are included: { 1, 2 } covers "bc", and putting five bytes there gives 4 - 2 + 5 =
    // 7.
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
        // Built anew for each row, because the replacement before it has changed its stores.
        Data d("abcd");
        for (ByteStore& store : d.stores) {
            ASSERT_TRUE(ReplaceRangeBytes(store, c.range, c.text));
            EXPECT_EQ(Text(store), c.expected);
        }
    }
}

TEST(SelectionBytesTest, ReplaceRangeFailureLeavesTheDataUnchanged)
{
    Data d(std::string(100, 'a'));
    // Starts after the stores are built, so only the replacement meets the failures.
    AllocationFailureScope failing;
    for (ByteStore& store : d.stores) {
        EXPECT_FALSE(ReplaceRangeBytes(store, { 1, 2 }, "12345"));
        EXPECT_EQ(Text(store), std::string(100, 'a'));
    }
}

TEST(SelectionBytesTest, FindTextIsTheSelectionUpToItsFirstZeroByte)
{
    using namespace std::string_literals;
    // Nine bytes: the zero lies at 3, the line feed at 5 and the carriage return at 7, so offset 9
    // is already past the data.
    const Data d("abc\0d\ne\rf"s);
    const struct {
        SelectionState selection;
        // A longer text is cut to this length and still succeeds, as "abc" becomes "ab" for 2.
        std::size_t maxLength;
        bool ok;
        std::string expected;
    } cases[] = {
        { Selection(2, 0), 10, true, "abc" },
        { Selection(0, 8), 10, true, "abc" }, // the line breaks lie after the zero byte
        { Selection(0, 8), 2, true, "ab" }, { Selection(4, 5), 10, false, "" }, // a line break
        { Selection(6, 7), 10, false, "" }, // a carriage return
        { Selection(3, 4), 10, true, "" }, // starts with the zero byte
        { Selection(1, 2, false), 10, false, "" }, { Selection(9, 12), 10, false, "" }, // past the data
    };
    for (const auto& c : cases) {
        for (const ByteStore& store : d.stores) {
            // A refused selection must leave the output as it was. The marker also tells a refusal
            // from the row that succeeds with an empty text.
            std::string text = "kept";
            EXPECT_EQ(SelectionFindText(store, c.selection, c.maxLength, &text), c.ok);
            EXPECT_EQ(text, c.ok ? c.expected : "kept");
        }
    }
}
} // namespace
} // namespace tavix
