/*
 * Checks the rules that move a view's selection, caret and first shown line, on plain ViewState
 * values without a window. The tests fill in a state, call a rule with the size of the data, and
 * read back the changed state and, where they look at it, the returned ViewRefresh. A repaint of
 * the whole view is expected as a single action whose line is -1, and a call that selects nothing
 * as no action at all.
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
    // With a single byte the selection is 0..0. Both ends are inclusive, so equal ends still mean
    // one selected byte and selectionActive has to tell this from no selection.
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

TEST(SelectBytes, CutToTheDataAndShownAtTheMovingEnd)
{
    struct Case {
        const char* name;
        std::int64_t start, end;
        bool selected;
        std::int64_t selStart, selEnd, topLine;
    };
    // 1000 bytes, 4 lines shown from line 10.
    const Case cases[] = {
        { "inside, moving end below", 160, 300, true, 160, 300, 18 - 4 + 1 },
        { "reversed, moving end above", 300, 16, true, 300, 16, 1 },
        { "moving end on screen", 170, 180, true, 170, 180, 10 },
        { "reaching past both ends", -5, 5000, true, 0, 999, 62 - 4 + 1 },
        { "wholly past the end", 1000, 1200, false, 0, 0, 10 },
        { "wholly before the start", -9, -1, false, 0, 0, 10 },
    };
    for (const Case& c : cases) {
        ViewState v;
        v.layout.visibleLines = 4;
        v.layout.topLine = 10;
        const ViewRefresh r = SelectBytes(v, kGeometry, 1000, c.start, c.end);
        EXPECT_EQ(v.selection.selectionActive, c.selected) << c.name;
        EXPECT_EQ(v.selection.selStart, c.selStart) << c.name;
        EXPECT_EQ(v.selection.selEnd, c.selEnd) << c.name;
        EXPECT_EQ(v.layout.topLine, c.topLine) << c.name;
        // A selection repaints every line; nothing selected repaints nothing.
        EXPECT_EQ(r.vScroll, c.selected) << c.name;
        EXPECT_EQ(r.Actions().size(), c.selected ? 1u : 0u) << c.name;
    }
}

TEST(ShowHistoryStep, SelectsWhatCameBackOrShowsWhereBytesWent)
{
    ViewState v;
    v.layout = { .visibleLines = 4, .topLine = 0, .caretOffset = 5, .caretNibble = 1 };
    v.edit.pendingNibble = true;
    // Bytes brought back at 800..839: selected from their end to their
    // start, which is shown.
    (void)ShowHistoryStep(v, kGeometry, 1000, { 800, 0, 40 });
    EXPECT_TRUE(v.selection.selectionActive);
    EXPECT_EQ(v.selection.selStart, 839);
    EXPECT_EQ(v.selection.selEnd, 800);
    EXPECT_EQ(v.layout.caretOffset, 800);
    EXPECT_EQ(v.layout.caretNibble, 0);
    EXPECT_FALSE(v.edit.pendingNibble);
    EXPECT_EQ(v.layout.topLine, 50 - 4 + 1);
    // Bytes taken away at 32: no selection, the caret's line is shown.
    const ViewRefresh r = ShowHistoryStep(v, kGeometry, 960, { 32, 40, 0 });
    EXPECT_FALSE(v.selection.selectionActive);
    EXPECT_EQ(v.layout.caretOffset, 32);
    EXPECT_EQ(v.layout.topLine, 2);
    EXPECT_TRUE(r.vScroll);
    ASSERT_EQ(r.Actions().size(), 1u);
    EXPECT_EQ(r.Actions()[0].line, -1);
}

TEST(Revert, ResetKeepsColumnAndMode)
{
    ViewState v;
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
    // The caret may stand one past the last byte, so it is cut to 100, while selection ends must
    // name a byte and are cut to 99.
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
