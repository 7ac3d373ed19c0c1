/*
 * Checks how keys and scroll requests move the caret, the window and the selection, and which
 * repaint steps they ask for. Most cases sit in two tables, one for keys without modifiers and one
 * for Shift and Ctrl; a table entry is turned into a ViewState by Make, its keys are passed to
 * NavigateKey in turn, and the end state is compared. Because the view carries over from key to
 * key, the order of keys in an entry matters. Single tests cover scroll bar flags,
 * ScrollToCaretColumn, ScrollToSelEnd and GoToOffset.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/edit/Navigation.h"

namespace tavix {
// 16 bytes per line, offset width 6: the hex column starts at character 8,
// the character column at 57; lines are 73 characters long.
namespace {

using Step = ViewRefresh::Step;
using Action = ViewRefresh::Action;

constexpr EditGeometry kGeometry{ 16, 6 };

// The defaults describe 100 bytes in a window of 4 lines by 80 columns, with the caret on byte 0
// in the hex column. A case names only what differs, so changing a default changes the meaning of
// many cases.
struct Start {
    std::int32_t size = 100;
    std::int32_t caret = 0;
    std::int32_t nibble = 0;
    std::int32_t column = 0; // editColumn
    std::int32_t topLine = 0;
    std::int32_t firstColumn = 0;
    std::int32_t visibleColumns = 80;
    std::int32_t visibleLines = 4;
    bool selection = false;
    std::int32_t selEnd = 0;
};

// State after the last key. Results between two keys are not compared.
struct Expect {
    std::int32_t caret;
    std::int32_t nibble;
    std::int32_t topLine;
    std::int32_t firstColumn;
};

// Leaving steps out means that the repaint steps are not compared, while an empty list demands
// that the last key asks for none.
struct Case {
    std::string name;
    Start start;
    std::vector<int> keys;
    Expect expect;
    // Repaint steps of the last key, when the case is about them.
    std::optional<std::vector<Action>> steps = std::nullopt;
};

// Shorthand for repainting one document line, counted from the start of the data and not from the
// top of the window; -1 stands for the whole window.
Action R(std::int32_t line)
{
    return { Step::Repaint, line };
}

// lineCount counts the end-of-file position as well: 100 bytes give 101 / 16 = 6 full lines plus
// one begun line, so 7, and an empty document still has 1. The 16 must match kGeometry. selStart
// is fixed at 0, so a test that needs another start sets it afterwards.
ViewState Make(const Start& s)
{
    ViewState v;
    LayoutState& l = v.layout;
    l.caretOffset = s.caret;
    l.caretNibble = s.nibble;
    l.topLine = s.topLine;
    l.firstColumn = s.firstColumn;
    l.visibleColumns = s.visibleColumns;
    l.visibleLines = s.visibleLines;
    l.lineCount = (s.size + 1) / 16 + ((s.size + 1) % 16 ? 1 : 0);
    v.edit.editColumn = s.column;
    v.selection.selectionActive = s.selection;
    v.selection.selStart = 0;
    v.selection.selEnd = s.selEnd;
    return v;
}

// Case names double as test names. Repaint steps are listed in the order in which they must come,
// usually the line the caret left before the line it reached, and scrolling by pixels comes before
// the repaints because it shifts what is already drawn.
const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        { "EndOnLastLineStandsOnSecondUnderscore", { .caret = 97, .topLine = 3 }, { VK_END },
            { 100, 1, 3, 0 }, { { R(6) } } },
        { "RightAtEndOfFileDoesNothing", { .caret = 100, .nibble = 1, .topLine = 3 }, { VK_RIGHT },
            { 100, 1, 3, 0 } },
        { "LeftFromEndOfFileLowDigit", { .caret = 100, .nibble = 1, .topLine = 3 }, { VK_LEFT },
            { 100, 0, 3, 0 } },
        { "RightAcrossLineEndRepaintsBothLines", { .caret = 15, .nibble = 1 }, { VK_RIGHT }, { 16, 0, 0, 0 },
            { { R(0), R(1) } } },
        { "LeftAcrossLineStartRepaintsBothLines", { .caret = 16 }, { VK_LEFT }, { 15, 1, 0, 0 },
            { { R(1), R(0) } } },
        { "RightWithinLineRepaintsOneLine", { .caret = 3 }, { VK_RIGHT, VK_RIGHT }, { 4, 0, 0, 0 },
            { { R(0) } } },
        // Line -1 would mean every line: nothing above line 0 is repainted.
        { "RightOnTheFirstByteRepaintsOnlyItsLine", {}, { VK_RIGHT }, { 0, 1, 0, 0 }, { { R(0) } } },
        { "DownInAOneLineFileRepaintsOnlyIt", { .size = 5, .caret = 2 }, { VK_DOWN }, { 2, 0, 0, 0 },
            { { R(0) } } },
        { "CharColumnMovesWholeBytes", { .caret = 16, .column = 1 }, { VK_LEFT, VK_LEFT, VK_RIGHT },
            { 15, 0, 0, 0 } },
        { "DownBeyondShortLastLineDoesNothing", { .caret = 90, .topLine = 3 }, { VK_DOWN }, { 90, 0, 3, 0 } },
        { "DownOntoEndOfFile", { .caret = 84, .topLine = 3 }, { VK_DOWN }, { 100, 0, 3, 0 },
            { { R(5), R(6) } } },
        { "UpOnFirstLineStaysAndRepaintsTwoLines", { .caret = 3 }, { VK_UP }, { 3, 0, 0, 0 },
            { { R(1), R(0) } } },
        { "DownOnLastLineStaysAndRepaintsTwoLines", { .caret = 98, .topLine = 3 }, { VK_DOWN },
            { 98, 0, 3, 0 }, { { R(5), R(6) } } },
        { "DownFromLastWholeLineScrollsByPixels", { .caret = 50 }, { VK_DOWN }, { 66, 0, 1, 0 },
            { { Action{ Step::ScrollUp, 0 }, R(3), R(4), R(5), Action{ Step::DrawMarker, 0 } } } },
        { "UpFromTopLineScrollsByPixels", { .caret = 34, .topLine = 2 }, { VK_UP }, { 18, 0, 1, 0 },
            { { Action{ Step::ScrollDown, 0 }, R(2), R(1) } } },
        { "UpFarAboveWindowJumps", { .size = 1000, .caret = 34, .topLine = 20 }, { VK_UP }, { 18, 0, 1, 0 },
            { { R(-1) } } },
        { "DownToHiddenColumnScrollsSideways", { .caret = 10, .visibleColumns = 20 }, { VK_DOWN },
            { 26, 0, 0, 38 }, { { R(-1) } } },
        { "RightPastWindowEdgeScrollsOneColumn", { .caret = 3, .nibble = 1, .visibleColumns = 20 },
            { VK_RIGHT }, { 4, 0, 0, 1 }, { { R(-1) } } },
        { "LeftPastWindowEdgeScrollsToCaret", { .caret = 4, .firstColumn = 20 }, { VK_LEFT },
            { 3, 1, 0, 18 } },
        { "HomeBringsFirstDigitToLeftEdge", { .caret = 35, .firstColumn = 20 }, { VK_HOME }, { 32, 0, 0, 8 },
            { { R(-1) } } },
        { "EndInNarrowLineRepaintsOnlyIt", { .caret = 33 }, { VK_END }, { 47, 1, 0, 0 }, { { R(2) } } },
        { "EndScrollsRightWhenNeeded", { .caret = 33, .visibleColumns = 40 }, { VK_END }, { 47, 1, 0, 15 } },
        { "HomeOnHiddenLineCentresIt", { .size = 1000, .caret = 35, .topLine = 10 }, { VK_HOME },
            { 32, 0, 0, 0 } },
        { "PageUpNearStartShowsFirstLine", { .caret = 35, .nibble = 1, .topLine = 1 }, { VK_PRIOR },
            { 3, 1, 0, 0 } },
        { "PageUpMiddle", { .size = 1000, .caret = 500, .topLine = 30 }, { VK_PRIOR }, { 436, 0, 26, 0 } },
        { "PageUpTopLineBelowZeroTakesCaretLine", { .size = 1000, .caret = 100, .topLine = 2 }, { VK_PRIOR },
            { 36, 0, 2, 0 } },
        { "PageDownMiddle", { .size = 1000, .caret = 500, .topLine = 30 }, { VK_NEXT }, { 564, 0, 34, 0 } },
        { "PageDownNearEndKeepsColumnAndShowsLastLineAtTop", { .caret = 66, .nibble = 1, .topLine = 2 },
            { VK_NEXT }, { 98, 1, 6, 0 } },
        { "PageDownNearEndStopsAtEndOfFile", { .caret = 71, .topLine = 2 }, { VK_NEXT }, { 100, 0, 6, 0 } },
        { "PageDownTopLinePastEndTakesCaretLine", { .caret = 20, .topLine = 4 }, { VK_NEXT },
            { 84, 0, 5, 0 } },
        { "SelectionEndsAtMovingEndThenMoves", { .caret = 0, .nibble = 1, .selection = true, .selEnd = 40 },
            { VK_LEFT }, { 40, 0, 0, 0 }, { { R(-1), R(2) } } },
        { "SelectionEndScrolledAwayIsFollowed",
            { .size = 1000, .caret = 0, .selection = true, .selEnd = 900 }, { VK_RIGHT }, { 900, 1, 53, 0 } },
        { "EmptyDocument", { .size = 0 }, { VK_RIGHT, VK_RIGHT, VK_DOWN, VK_NEXT, VK_END }, { 0, 1, 0, 0 } },
        { "CaretPastEndComesBackToEnd", { .caret = 150, .topLine = 3 }, { VK_LEFT }, { 99, 1, 3, 0 } },
        { "OtherKeysDoNothing", { .caret = 5 }, { 0x2E, 'A' }, { 5, 0, 0, 0 }, { {} } },
    };
    return cases;
}

// GoogleTest finds this overload by argument lookup and prints the case name in messages instead
// of the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class NavigationCase : public ::testing::TestWithParam<Case> { };

TEST_P(NavigationCase, MovesCaretAndScrolls)
{
    const Case& c = GetParam();
    ViewState v = Make(c.start);
    ViewRefresh last;
    // Only the refresh of the last key is kept, so the steps of a case describe that key alone.
    for (int key : c.keys)
        last = NavigateKey(v, kGeometry, c.start.size, key);
    EXPECT_EQ(v.layout.caretOffset, c.expect.caret);
    EXPECT_EQ(v.layout.caretNibble, c.expect.nibble);
    EXPECT_EQ(v.layout.topLine, c.expect.topLine);
    EXPECT_EQ(v.layout.firstColumn, c.expect.firstColumn);
    // No key in this table is pressed with Shift, so a selection the case started with must be
    // gone as well.
    EXPECT_FALSE(v.selection.selectionActive);
    if (c.steps) {
        const std::vector<Action> got(last.Actions().begin(), last.Actions().end());
        EXPECT_EQ(got, *c.steps);
    }
}

// GoogleTest needs each generated name to be unique within the suite and made of letters and
// digits, which limits what a case may be called.
INSTANTIATE_TEST_SUITE_P(
    Keys, NavigationCase, ::testing::ValuesIn(Cases()), [](const auto& info) { return info.param.name; });

TEST(Navigation, ScrollBarUpdatesFollowWhatMoved)
{
    ViewState v = Make({ .caret = 3 });
    ViewRefresh r = NavigateKey(v, kGeometry, 100, VK_RIGHT);
    EXPECT_FALSE(r.vScroll);
    EXPECT_FALSE(r.hScroll);
    v = Make({ .caret = 50 });
    r = NavigateKey(v, kGeometry, 100, VK_DOWN);
    EXPECT_TRUE(r.vScroll);
    EXPECT_FALSE(r.hScroll);
    v = Make({ .caret = 35, .firstColumn = 20 });
    r = NavigateKey(v, kGeometry, 100, VK_HOME);
    EXPECT_TRUE(r.hScroll);
}

TEST(Navigation, ScrollToCaretColumn)
{
    // A caret right of the window is brought to its right edge: column 57 + 5 = 62 is the last of
    // 30 columns when the first is 33. In the hex column the same byte stands at 8 + 15 = 23, now
    // left of the window, and becomes the first column.
    ViewState v = Make({ .caret = 5, .column = 1, .visibleColumns = 30 });
    (void)ScrollToCaretColumn(v, kGeometry);
    EXPECT_EQ(v.layout.firstColumn, 57 + 5 - 30 + 1);
    v.edit.editColumn = 0;
    const ViewRefresh r = ScrollToCaretColumn(v, kGeometry);
    EXPECT_EQ(v.layout.firstColumn, 8 + 15);
    EXPECT_TRUE(r.hScroll);
}

TEST(Navigation, ScrollToSelEnd)
{
    struct Row {
        std::int32_t topLine, selEnd, expectedTop;
    };
    for (const Row& row : { Row{ 10, 20, 1 }, Row{ 10, 300, 15 }, Row{ 10, 180, 10 }, Row{ 10, 230, 11 } }) {
        ViewState v = Make({ .size = 1000, .topLine = row.topLine, .selection = true, .selEnd = row.selEnd });
        const ViewRefresh r = ScrollToSelEnd(v, kGeometry);
        EXPECT_EQ(v.layout.topLine, row.expectedTop) << row.selEnd;
        EXPECT_TRUE(r.vScroll);
    }
    // Without an active selection the call leaves the window alone, whatever selEnd holds.
    ViewState v = Make({ .size = 1000, .topLine = 10, .selEnd = 0 });
    EXPECT_FALSE(ScrollToSelEnd(v, kGeometry).vScroll);
    EXPECT_EQ(v.layout.topLine, 10);
}

// Shift, Ctrl+Home and Ctrl+End. The selection is given as the positions
// [from, to) of the bytes it holds; from == to when nothing is selected.
struct Press {
    int key;
    NavigationMods mods;
};
// The plain press leaves both modifiers off; the helpers after it set Shift, Ctrl or both.
Press P(int key)
{
    return { key, {} };
}
Press S(int key)
{
    return { key, { .shift = true } };
}
Press C(int key)
{
    return { key, { .ctrl = true } };
}
Press CS(int key)
{
    return { key, { .shift = true, .ctrl = true } };
}

// The caret starts in the character column, where an arrow moves by a whole byte even without
// Shift. Cases about the hex column set column to 0.
struct SelStart {
    std::int32_t caret = 5;
    std::int32_t nibble = 0;
    std::int32_t column = 1;
    std::int32_t topLine = 0;
    bool selection = false; // a selection of the mouse or a command
    std::int32_t selStart = 0;
    std::int32_t selEnd = 0;
};

// The anchor and the range are caret positions, so to is one past the last selected byte and may
// be 100, the end of file. An anchor of -1 is expected once a key without Shift has ended the
// selection.
struct SelExpect {
    std::int32_t caret;
    std::int32_t anchor; // keyAnchor
    std::int32_t from, to;
    std::int32_t topLine;
};

struct SelCase {
    std::string name;
    SelStart start;
    std::vector<Press> keys;
    SelExpect expect;
};

void PrintTo(const SelCase& c, std::ostream* os)
{
    *os << c.name;
}

// With Shift, End goes past the last byte of the line to the start of the next one, from 5 to 16,
// since stopping on byte 15 would leave that byte out of the range. On the last line it stops at
// the end of file.
const std::vector<SelCase>& SelCases()
{
    // These local names hide the repaint helper R inside this function, so R here is the right
    // arrow key.
    constexpr int L = VK_LEFT, R = VK_RIGHT, U = VK_UP, D = VK_DOWN, H = VK_HOME, E = VK_END;
    // A mouse selection is first turned into positions. Bytes 10 to 20 selected forward give
    // anchor 10 and moving end 21, so Shift+Right makes 22. Selected backward, the anchor is 21,
    // just after byte 20, and Shift+Left moves the other end from 10 to 9. A single byte 7 spans 7
    // to 8, so Shift+Left closes it to nothing.
    static const std::vector<SelCase> cases = {
        { "RightSelectsOneBytePerPress", {}, { S(R), S(R), S(R) }, { 8, 5, 5, 8, 0 } },
        { "RightInHexColumnMovesByWholeBytes", { .nibble = 1, .column = 0 }, { S(R), S(R), S(R) },
            { 8, 5, 5, 8, 0 } },
        { "LeftSelectsTheBytesBeforeTheAnchor", { .column = 0 }, { S(L), S(L) }, { 3, 5, 3, 5, 0 } },
        { "OneByteLeftThenLeftAgain", {}, { S(L), S(L) }, { 3, 5, 3, 5, 0 } },
        { "BackToTheAnchorSelectsNothing", {}, { S(L), S(R) }, { 5, 5, 5, 5, 0 } },
        { "AcrossTheAnchor", { .column = 0 }, { S(L), S(L), S(R), S(R), S(R) }, { 6, 5, 5, 6, 0 } },
        { "AcrossALineEnd", { .caret = 15 }, { S(R) }, { 16, 15, 15, 16, 0 } },
        { "DownSelectsALine", {}, { S(D) }, { 21, 5, 5, 21, 0 } },
        { "UpSelectsALineBackwards", { .caret = 21 }, { S(U) }, { 5, 21, 5, 21, 0 } },
        { "DownOffTheBottomScrollsOneLine", { .caret = 53 }, { S(D) }, { 69, 53, 53, 69, 1 } },
        { "EndSelectsToTheEndOfTheLine", { .nibble = 1, .column = 0 }, { S(E) }, { 16, 5, 5, 16, 0 } },
        { "HomeSelectsToTheLineStart", { .caret = 21 }, { S(H) }, { 16, 21, 16, 21, 0 } },
        { "EndOnTheLastLineStopsAtEndOfFile", { .caret = 97, .topLine = 3 }, { S(E) },
            { 100, 97, 97, 100, 3 } },
        { "RightAtEndOfFileSelectsNothing", { .caret = 100, .topLine = 3 }, { S(R) },
            { 100, 100, 100, 100, 3 } },
        { "LeftAtTheFirstByteSelectsNothing", { .caret = 0 }, { S(L) }, { 0, 0, 0, 0, 0 } },
        { "LeftFromEndOfFileSelectsTheLastByte", { .caret = 100, .column = 0, .topLine = 3 }, { S(L) },
            { 99, 100, 99, 100, 3 } },
        { "PageDownAndUp", {}, { S(VK_NEXT) }, { 69, 5, 5, 69, 4 } },
        { "PageUpBackToTheAnchor", { .caret = 69, .topLine = 4 }, { S(VK_PRIOR), S(VK_PRIOR) },
            { 5, 69, 5, 69, 0 } },
        { "CtrlEndSelectsToEndOfFile", {}, { CS(E) }, { 100, 5, 5, 100, 4 } },
        { "CtrlHomeSelectsToOffsetZero", { .caret = 50, .topLine = 3 }, { CS(H) }, { 0, 50, 0, 50, 0 } },
        { "CtrlEndThenLeft", {}, { CS(E), S(L) }, { 99, 5, 5, 99, 4 } },
        { "ContinuesAForwardMouseSelection", { .selection = true, .selStart = 10, .selEnd = 20 }, { S(R) },
            { 22, 10, 10, 22, 0 } },
        { "ContinuesABackwardMouseSelection", { .selection = true, .selStart = 20, .selEnd = 10 }, { S(L) },
            { 9, 21, 9, 21, 0 } },
        { "MouseSelectionOfOneByteShrinksToNothing", { .selection = true, .selStart = 7, .selEnd = 7 },
            { S(L) }, { 7, 7, 7, 7, 0 } },
        { "KeyWithoutShiftEndsAtTheCaret", {}, { S(R), S(R), P(R) }, { 8, -1, 8, 8, 0 } },
        { "KeyWithoutShiftEndsABackwardSelection", {}, { S(L), S(L), P(R) }, { 4, -1, 4, 4, 0 } },
        { "CtrlEndWithoutShift", { .selection = true, .selStart = 1, .selEnd = 2 }, { C(E) },
            { 100, -1, 100, 100, 4 } },
        { "CtrlHomeWithoutShift", { .caret = 50, .nibble = 1, .column = 0, .topLine = 3 }, { C(H) },
            { 0, -1, 0, 0, 0 } },
        { "CtrlWithAnArrowIsTheArrow", {}, { C(R) }, { 6, -1, 6, 6, 0 } },
    };
    return cases;
}

class SelectionCase : public ::testing::TestWithParam<SelCase> { };

TEST_P(SelectionCase, ExtendsFromTheAnchorToTheCaret)
{
    const SelCase& c = GetParam();
    ViewState v = Make({ .caret = c.start.caret,
        .nibble = c.start.nibble,
        .column = c.start.column,
        .topLine = c.start.topLine,
        .selection = c.start.selection,
        .selEnd = c.start.selEnd });
    // Make sets selStart to 0, so the start of the case has to be put in after it.
    v.selection.selStart = c.start.selStart;
    ViewRefresh last;
    for (const Press& p : c.keys)
        last = NavigateKey(v, kGeometry, 100, p.key, p.mods);
    EXPECT_EQ(v.layout.caretOffset, c.expect.caret);
    // The modifiers of the last key decide what is checked. Extending works on whole bytes, so the
    // nibble must be 0, the anchor must be held, and one repaint of the whole window is expected.
    if (c.keys.back().mods.shift) {
        EXPECT_EQ(v.layout.caretNibble, 0);
        EXPECT_EQ(v.selection.keyAnchor, c.expect.anchor);
        const std::vector<Action> all{ R(-1) };
        EXPECT_EQ(std::vector<Action>(last.Actions().begin(), last.Actions().end()), all);
    } else {
        EXPECT_EQ(v.selection.keyAnchor, -1);
    }
    const SelectionState& s = v.selection;
    // Turns inclusive ends in either order into a half-open range: start 20 and end 9 become 9 to
    // 21. With nothing selected both values take the expected from, so the check on to passes only
    // if the case expects an empty range.
    const std::int64_t from = s.selectionActive ? std::min(s.selStart, s.selEnd) : c.expect.from;
    const std::int64_t to = s.selectionActive ? std::max(s.selStart, s.selEnd) + 1 : c.expect.from;
    EXPECT_EQ(from, c.expect.from);
    EXPECT_EQ(to, c.expect.to);
    EXPECT_EQ(v.layout.topLine, c.expect.topLine);
}

INSTANTIATE_TEST_SUITE_P(
    Shift, SelectionCase, ::testing::ValuesIn(SelCases()), [](const auto& info) { return info.param.name; });

TEST(Navigation, ShiftEndScrollsSidewaysToTheNextLineStart)
{
    // The caret goes from 5 to 16, the first byte of the next line. Its column 8 is left of
    // firstColumn 20, so the window must move back although the key points to the right.
    ViewState v = Make({ .caret = 5, .firstColumn = 20, .visibleColumns = 30 });
    const ViewRefresh r = NavigateKey(v, kGeometry, 100, VK_END, { .shift = true });
    EXPECT_EQ(v.layout.caretOffset, 16);
    EXPECT_EQ(v.layout.firstColumn, 8);
    EXPECT_TRUE(r.hScroll);
}

TEST(Navigation, GoToOffsetEndsTheSelectionAndCentresAFarLine)
{
    ViewState v
        = Make({ .size = 1000, .caret = 5, .nibble = 1, .column = 1, .selection = true, .selEnd = 9 });
    ViewRefresh r = GoToOffset(v, kGeometry, 1000, 800);
    EXPECT_EQ(v.layout.caretOffset, 800);
    EXPECT_EQ(v.layout.caretNibble, 0);
    EXPECT_EQ(v.edit.editColumn, 1);
    EXPECT_FALSE(v.selection.selectionActive);
    EXPECT_EQ(v.layout.topLine, 50 - 2);
    EXPECT_TRUE(r.vScroll);
    // A line in view stays where it is.
    r = GoToOffset(v, kGeometry, 1000, 785);
    EXPECT_EQ(v.layout.topLine, 48);
    EXPECT_FALSE(r.vScroll);
    const std::vector<Action> steps{ R(50), R(49) };
    EXPECT_EQ(std::vector<Action>(r.Actions().begin(), r.Actions().end()), steps);
    (void)GoToOffset(v, kGeometry, 1000, 1000);
    // An offset equal to the size is accepted, as the end-of-file position is a valid place for
    // the caret.
    EXPECT_EQ(v.layout.caretOffset, 1000);
}

} // namespace
} // namespace tavix
