#include "core/edit/ClipboardRules.h"

#include <gtest/gtest.h>

namespace tavix {
namespace {
TEST(ClipboardRules, CommandRangeIsOrderedAndCutToTheData)
{
    const struct {
        SelectionState selection;
        std::int32_t caret;
        std::int32_t size;
        std::int32_t start;
        std::int32_t count;
    } cases[] = {
        { { 0, 0, 0 }, 3, 10, 3, 1 }, // the caret's byte
        { { 0, 0, 0 }, 10, 10, 10, 0 }, // caret on the end-of-file position
        { { 0, 0, 0 }, 0, 0, 0, 0 }, // empty document
        { { 1, 2, 5 }, 0, 10, 2, 4 }, // selection
        { { 1, 7, 3 }, 0, 10, 3, 5 }, // made backwards
        { { 1, 5, 20 }, 0, 10, 5, 5 }, // reaching past the data
        { { 1, 12, 20 }, 0, 10, 10, 0 }, // wholly past the data
        { { 1, 0, 9 }, 4, 10, 0, 10 }, // everything
    };
    for (const auto& c : cases) {
        const ByteSpan span = CommandRange(c.selection, c.caret, c.size);
        EXPECT_EQ(span.start, c.start) << c.selection.selStart << ".." << c.selection.selEnd;
        EXPECT_EQ(span.count, c.count) << c.selection.selStart << ".." << c.selection.selEnd;
    }
}

TEST(ClipboardRules, OrderSelection)
{
    SelectionState backwards{ 1, 9, 2 };
    OrderSelection(backwards, 5);
    EXPECT_EQ(backwards.selStart, 2);
    EXPECT_EQ(backwards.selEnd, 9);
    SelectionState none{ 0, 9, 2 };
    OrderSelection(none, 5);
    EXPECT_FALSE(none.selectionActive);
    EXPECT_EQ(none.selStart, 5);
    EXPECT_EQ(none.selEnd, 5);
}

TEST(ClipboardRules, CaretAfterCut)
{
    EXPECT_EQ(CaretAfterCut(3, 7), 3); // the byte behind the cut
    EXPECT_EQ(CaretAfterCut(7, 7), 6); // the tail: the new last byte
    EXPECT_EQ(CaretAfterCut(0, 0), 0); // nothing left
}
} // namespace
} // namespace tavix
