/*
 * Checks the functions that change a whole view at once: selecting all data, resetting a view
 * after a revert, and pulling another view back inside data that became shorter. Each test fills a
 * ViewState by hand, makes the call and reads the same state back.
 */
#include <gtest/gtest.h>

#include "core/edit/ModeRules.h"

namespace tavix {
namespace {

constexpr EditGeometry kGeometry{ 16, 6 };

TEST(SelectAll, EmptyOneByteAndLongFiles)
{
    ViewState v;
    v.layout.visibleLines = 4;
    EXPECT_EQ(SelectAll(v, kGeometry, 0).Actions().size(), 0u);
    EXPECT_FALSE(v.selection.selectionActive);

    (void)SelectAll(v, kGeometry, 1);
    // Both selection ends are inclusive, so one selected byte has equal ends and only the flag
    // tells it from no selection.
    EXPECT_TRUE(v.selection.selectionActive);
    EXPECT_EQ(v.selection.selStart, 0);
    EXPECT_EQ(v.selection.selEnd, 0);

    const ViewRefresh r = SelectAll(v, kGeometry, 1000);
    EXPECT_EQ(v.selection.selEnd, 999);
    EXPECT_EQ(v.layout.topLine, 62 - 4 + 1); // the last byte's line is the last one shown
    EXPECT_TRUE(r.vScroll);
    ASSERT_EQ(r.Actions().size(), 1u);
    EXPECT_EQ(r.Actions()[0].line, -1);
}

TEST(Revert, ResetKeepsColumnAndMode)
{
    ViewState v;
    // The fields start away from zero so that the reset shows.
    v.layout = { .vScrollMax = 9,
        .vScrollPos = 3,
        .hScrollMax = 72,
        .firstColumn = 5,
        .topLine = 3,
        .caretOffset = 77,
        .caretNibble = 1 };
    v.selection = { 1, 4, 8 };
    v.edit = { 1, 1, 0 };
    ResetViewAfterRevert(v);
    EXPECT_EQ(v.layout.caretOffset, 0);
    EXPECT_EQ(v.layout.caretNibble, 0);
    EXPECT_EQ(v.layout.topLine, 0);
    EXPECT_EQ(v.layout.firstColumn, 0);
    EXPECT_EQ(v.layout.vScrollMax, 0);
    EXPECT_EQ(v.layout.hScrollMax, 0);
    EXPECT_FALSE(v.selection.selectionActive);
    EXPECT_EQ(v.edit.editColumn, 1);
    EXPECT_TRUE(v.edit.insertMode);
}

TEST(Revert, OtherViewsAreKeptInsideTheShorterData)
{
    ViewState v;
    v.layout.caretOffset = 500;
    v.layout.topLine = 30;
    v.selection = { 1, 450, 480 };
    KeepViewInside(v, kGeometry, 100);
    EXPECT_EQ(v.layout.caretOffset, 100);
    EXPECT_EQ(v.layout.topLine, 6);
    EXPECT_EQ(v.selection.selStart, 99);
    EXPECT_EQ(v.selection.selEnd, 99);
    KeepViewInside(v, kGeometry, 0);
    EXPECT_FALSE(v.selection.selectionActive);
    EXPECT_EQ(v.layout.caretOffset, 0);
    EXPECT_EQ(v.layout.topLine, 0);
}

} // namespace
} // namespace tavix
