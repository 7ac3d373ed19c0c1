/*
 * Drives the find and replace dialog of a view through real key presses and clicks, and checks the
 * document bytes, the selection, the caret, the beeps and the messages that result. A menu command
 * opens the dialog, a button press sends a notification with the fields' contents, and the view's
 * FindController stores the choices and runs the search. That stored state outlives each dialog,
 * so later dialogs and the menu's Find Next start from it. Selections include both ends: Range(3,
 * 5) is three bytes.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DocBytes.h"
#include "ScriptedResponder.h"
#include "ViewTestAccess.h"
#include "app/BynexApp.h"
#include "app/ViewCommands.h"
#include "core/base/Allocation.h"
#include "core/res/CommandIds.h"
#include "doc/BynexDoc.h"
#include "platform/Beep.h"
#include "platform/FindReplaceDialog.h"
#include "platform/StatusWindow.h"
#include "search/FindController.h"
#include "search/ViewSearch.h"
#include "view/BynexView.h"

namespace tavix {
namespace {
// Fixture with an empty document and a shown view on it. The helpers write the view's state
// directly to set a scene, while commands and presses go the way a user's would.
class FindReplaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The view is given a plain pointer to the document, so the document is made first and
        // destroyed last.
        doc = std::make_unique<CBynexDoc>();
        view = std::make_unique<CBynexView>(doc.get(), settings, ViewCommandMaps());
        view->resize(400, 300);
        // The distance from the top of the screen leaves room for the dialog above the view, which
        // the tests of its position rely on.
        view->move(100, 300);
        view->show();
    }
    void TearDown() override
    {
        view.reset();
        doc.reset();
    }

    void SetData(const std::string& bytes)
    {
        // A failed ASSERT leaves only this helper; the calling test runs on with whatever data the
        // document then has.
        ASSERT_TRUE(SetDocBytes(*doc, reinterpret_cast<const std::uint8_t*>(bytes.data()),
            static_cast<std::int32_t>(bytes.size())));
    }
    std::string Data() const { return DocString(*doc); }
    // Both offsets belong to the selection, and `start` may be the larger one, as in a selection
    // made from right to left. The caret goes to `start`.
    void Select(std::int32_t start, std::int32_t end)
    {
        ViewTestAccess::State(*view).selection = { 1, start, end };
        ViewTestAccess::State(*view).layout.caretOffset = start;
    }
    void Caret(std::int32_t at)
    {
        // The old start and end stay in the state, so they mean nothing while the selection is not
        // active.
        ViewTestAccess::State(*view).selection.selectionActive = false;
        ViewTestAccess::State(*view).layout.caretOffset = at;
    }
    // Null when no dialog is open, since the state's pointer clears itself when the dialog is
    // destroyed.
    CFindReplaceDialog* Dialog() const
    {
        return qobject_cast<CFindReplaceDialog*>(FindController::Of(*view).state.findDialog.data());
    }
    // Sends the menu command and returns the open dialog. Without `text` the field keeps what the
    // dialog put there; otherwise the text is typed over it, so that the field's length limit and
    // its signals take part.
    CFindReplaceDialog* Open(int command, const QString& text = {})
    {
        EXPECT_TRUE(view->OnCmdMsg(command));
        CFindReplaceDialog* d = Dialog();
        if (d && !text.isNull()) {
            d->findEdit->clear();
            QTest::keyClicks(d->findEdit, text);
        }
        return d;
    }
    void Press(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Selection in ascending order, or {-1, -1} when none is active.
    std::pair<std::int32_t, std::int32_t> Selected() const
    {
        const SelectionState& s = view->State().selection;
        if (!s.selectionActive)
            return { -1, -1 };
        return { std::min(s.selStart, s.selEnd), std::max(s.selStart, s.selEnd) };
    }

    // Declared before the view, so it outlives it. The view reads it on later searches too: a test
    // changes the byte order after the view was made and expects it to count.
    SettingsRecord settings;
    std::unique_ptr<CBynexDoc> doc;
    std::unique_ptr<CBynexView> view;
    BeepCounter beeps;
};

using Range = std::pair<std::int32_t, std::int32_t>;

TEST_F(FindReplaceTest, FindVariantControlsAndBits)
{
    // Both values differ from those of a fresh dialog's typical search, so the checked boxes below
    // show that the stored state reached the controls.
    FindController::Of(*view).state.findMatchCase = true;
    FindController::Of(*view).state.findDown = false;
    CFindReplaceDialog* d = Open(ID_EDIT_FIND);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->FindOnly());
    EXPECT_EQ(d->findEdit->maxLength(), 127);
    // The Find variant has no replace widgets at all, so these pointers must be tested before use.
    // In the Replace variant the same holds for the direction buttons.
    EXPECT_EQ(d->replaceEdit, nullptr);
    EXPECT_EQ(d->replaceButton, nullptr);
    EXPECT_EQ(d->replaceAllButton, nullptr);
    ASSERT_NE(d->upButton, nullptr);
    EXPECT_TRUE(d->upButton->isChecked());
    EXPECT_TRUE(d->matchCaseBox->isChecked());
    EXPECT_FALSE(d->wholeWordBox->isChecked());
    EXPECT_FALSE(d->findNextButton->isEnabled()); // no text yet

    QSignalSpy spy(d, &CFindReplaceDialog::notify);
    QTest::keyClicks(d->findEdit, "ab");
    d->wholeWordBox->setChecked(true);
    // Up and Down are exclusive, so this also clears the Up button that the stored state had set.
    d->downButton->setChecked(true);
    Press(d->findNextButton);
    ASSERT_EQ(spy.count(), 1);
    const auto n = spy.at(0).at(0).value<FindReplaceNotification>();
    // The whole value is compared, so a stray bit would fail as well as a missing one.
    EXPECT_EQ(n.flags, unsigned{ FR_FINDNEXT | FR_DOWN | FR_WHOLEWORD | FR_MATCHCASE });
    EXPECT_EQ(n.findWhat, "ab");
}

TEST_F(FindReplaceTest, ReplaceVariantControlsAndBits)
{
    FindController::Of(*view).state.replaceText = "xyz";
    CFindReplaceDialog* d = Open(ID_EDIT_REPLACE, "ab");
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->FindOnly());
    EXPECT_EQ(d->upButton, nullptr);
    ASSERT_NE(d->replaceEdit, nullptr);
    EXPECT_EQ(d->replaceEdit->maxLength(), 127);
    EXPECT_EQ(d->replaceEdit->text(), "xyz");
    QSignalSpy spy(d, &CFindReplaceDialog::notify);
    d->matchCaseBox->setChecked(true);
    Press(d->replaceButton);
    Press(d->replaceAllButton);
    ASSERT_EQ(spy.count(), 2);
    // FR_DOWN is sent although this variant has no direction buttons.
    EXPECT_EQ(spy.at(0).at(0).value<FindReplaceNotification>().flags,
        unsigned{ FR_REPLACE | FR_DOWN | FR_MATCHCASE });
    const auto all = spy.at(1).at(0).value<FindReplaceNotification>();
    EXPECT_EQ(all.flags, unsigned{ FR_REPLACEALL | FR_DOWN | FR_MATCHCASE });
    EXPECT_EQ(all.replaceWith, "xyz");
}

TEST_F(FindReplaceTest, EnterFindsAndCancelOrEscapeEndTheDialog)
{
    SetData("abab");
    for (bool escape : { false, true }) {
        // The second round starts from the caret again, without the selection that the first round
        // left.
        Caret(0);
        CFindReplaceDialog* d = Open(ID_EDIT_FIND, "ab");
        QTest::keyClick(d->findEdit, Qt::Key_Return); // Find Next is the default button
        // The match at 0, where the caret stands, is passed over: a search starts one byte further
        // on.
        EXPECT_EQ(Selected(), Range(2, 3));
        QPointer<CFindReplaceDialog> watched = d;
        if (escape)
            QTest::keyClick(d->findEdit, Qt::Key_Escape);
        else
            Press(d->cancelButton);
        EXPECT_EQ(FindController::Of(*view).state.findDialog, nullptr);
        // The state lets go of the dialog at once, but the object itself is deleted by a posted
        // event. No event loop runs here, so that event has to be delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(watched.isNull());
        EXPECT_EQ(FindController::Of(*view).state.findText, "ab"); // the find state stays
    }
}

TEST_F(FindReplaceTest, InitialSearchText)
{
    using namespace std::string_literals;
    // The bytes by offset: ABC at 0 to 2, x at 3, a carriage return at 4, z at 5, a zero byte at 6
    // and Q at 7. The string suffix keeps what follows the zero byte.
    SetData("ABCx\rz\0Q"s);
    FindController::Of(*view).state.findText = "last";
    // A selection becomes the search text up to its first zero byte. Bytes 5 to 7 therefore give
    // "z", and 6 to 7 give an empty text rather than the stored one. A carriage return before any
    // zero byte makes the dialog fall back to the stored text.
    struct Case {
        bool select;
        std::int32_t start, end;
        const char* expected;
    } cases[] = {
        { true, 0, 2, "ABC" }, { true, 2, 0, "ABC" }, // made from right to left
        { true, 3, 5, "last" }, // holds a 13
        { false, 0, 0, "last" }, // no selection
        { true, 6, 7, "" }, // begins with a zero byte
        { true, 5, 7, "z" }, // a 13 only after the first zero would not count
    };
    for (const Case& c : cases) {
        if (c.select)
            Select(c.start, c.end);
        else
            Caret(c.start);
        CFindReplaceDialog* d = Open(ID_EDIT_FIND);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->findEdit->text(), c.expected) << c.start << " " << c.end;
        // Closing without a press stores nothing, so "last" is still the fallback for the cases
        // after "ABC".
        d->close();
    }
}

TEST_F(FindReplaceTest, InitialTextIsCutTo127Characters)
{
    SetData(std::string(300, 'q'));
    Select(0, 299);
    // A text selection that is too long is shortened to the field's limit, not refused. Hex bytes
    // are treated differently: there the stored text is used instead.
    EXPECT_EQ(Open(ID_EDIT_FIND)->findEdit->text(), QString(127, 'q'));
}

TEST_F(FindReplaceTest, FindAndReplaceCommandsSwitchVariants)
{
    CFindReplaceDialog* find = Open(ID_EDIT_FIND);
    EXPECT_EQ(Open(ID_EDIT_FIND), find); // only brought to the front
    QPointer<CFindReplaceDialog> old = find;
    // The other variant is a new dialog, not the old one changed. The old one is deleted later by
    // a posted event, so a plain pointer to it must not be used from here on.
    CFindReplaceDialog* replace = Open(ID_EDIT_REPLACE);
    ASSERT_NE(replace, nullptr);
    EXPECT_FALSE(replace->FindOnly());
    EXPECT_FALSE(FindController::Of(*view).state.findDialogFindOnly);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
    EXPECT_TRUE(Open(ID_EDIT_FIND)->FindOnly());
}

TEST_F(FindReplaceTest, FindNextBothWaysAndNotFound)
{
    SetData("abcabcabc");
    Caret(0);
    CFindReplaceDialog* d = Open(ID_EDIT_FIND, "abc");
    Press(d->findNextButton);
    // The matches start at 0, 3 and 6. The one at the caret is skipped, so the first press finds
    // 3, and the caret moves to the start of the match.
    EXPECT_EQ(Selected(), Range(3, 5));
    EXPECT_EQ(view->State().layout.caretOffset, 3);
    Press(d->findNextButton);
    EXPECT_EQ(Selected(), Range(6, 8));
    Press(d->findNextButton);
    // The search does not wrap around at the end of the data: it beeps and leaves the selection
    // alone.
    EXPECT_EQ(beeps.count, 1);
    EXPECT_EQ(Selected(), Range(6, 8)); // unchanged
    d->upButton->setChecked(true);
    Press(d->findNextButton);
    EXPECT_EQ(Selected(), Range(3, 5));
    Press(d->findNextButton);
    // The press before this one found the match at 0. This one finds nothing above it and gives
    // the second beep.
    Press(d->findNextButton);
    EXPECT_EQ(Selected(), Range(0, 2));
    EXPECT_EQ(beeps.count, 2);
    EXPECT_FALSE(FindController::Of(*view).state.findDown);

    // The menu's Find Next goes towards the end after an upward search.
    ASSERT_TRUE(view->OnCmdMsg(ID_EDIT_REPEAT));
    // The stored direction is still upward, from where nothing more could be found, yet the menu
    // command moves on from 0 to 3.
    EXPECT_EQ(Selected(), Range(3, 5));
}

TEST_F(FindReplaceTest, MenuFindNextAfterTheDialogIsClosed)
{
    SetData("xAbx xaBx");
    Caret(0);
    CFindReplaceDialog* d = Open(ID_EDIT_FIND, "ab");
    Press(d->findNextButton);
    // Case is ignored unless the box is checked, so "ab" finds "Ab" at 1 and, after the dialog has
    // gone, "aB" at 6.
    EXPECT_EQ(Selected(), Range(1, 2));
    d->close();
    ASSERT_TRUE(view->OnCmdMsg(ID_EDIT_REPEAT));
    EXPECT_EQ(Selected(), Range(6, 7));
    EXPECT_EQ(beeps.count, 0);
}

// A search that finds no memory for its window says so and selects nothing.
TEST_F(FindReplaceTest, SearchWithoutMemorySaysSo)
{
    // Takes the message that would otherwise open a box, so the test can read its text and does
    // not wait for a user.
    ScriptedResponder responder;
    SetData("abcabc");
    Caret(0);
    {
        // Lasts to the closing brace only, because the second search below needs its memory again.
        AllocationFailureScope noMemory;
        EXPECT_EQ(FindFromSelection(*view, "bc", true, true, false), -1);
    }
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0].text, "Not enough memory to search.");
    EXPECT_EQ(Selected(), Range(-1, -1));
    // The same call now returns the offset of the match, 1. The failed attempt left nothing behind
    // that would hinder it.
    EXPECT_EQ(FindFromSelection(*view, "bc", true, true, false), 1);
}

TEST_F(FindReplaceTest, MenuFindNextWithoutTextBeeps)
{
    SetData("abc");
    // No dialog has been used, so there is no stored text to look for.
    ASSERT_TRUE(view->OnCmdMsg(ID_EDIT_REPEAT));
    EXPECT_EQ(beeps.count, 1);
    EXPECT_EQ(Selected(), Range(-1, -1));
}

TEST_F(FindReplaceTest, ReplaceOnAMatchingAndANonMatchingSelection)
{
    SetData("ab ab ab");
    doc->SetReadOnly(true); // replacing ignores read-only mode
    Select(1, 2);
    FindController::Of(*view).state.replaceText = "XYZ";
    CFindReplaceDialog* d = Open(ID_EDIT_REPLACE, "AB");
    Press(d->replaceButton); // "b " is no match: only finds the next one
    EXPECT_EQ(Data(), "ab ab ab");
    // The search for the next match starts after the selection's first byte, so from 1 it reaches
    // the match at 3.
    EXPECT_EQ(Selected(), Range(3, 4));
    EXPECT_FALSE(doc->IsModified());
    Press(d->replaceButton); // the selection matches (case ignored): replaced
    EXPECT_EQ(Data(), "ab XYZ ab");
    // The replacement is one byte longer than the match, which moves the last "ab" from 6 to 7. It
    // is selected at once, ready for the next press.
    EXPECT_EQ(Selected(), Range(7, 8));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(view->WindowText().contains(" *"));
    EXPECT_EQ(beeps.count, 0);
    Press(d->replaceButton); // the last one, then nothing further: beep
    EXPECT_EQ(Data(), "ab XYZ XYZ");
    // The replacement is still carried out; the beep only tells that no further match follows it.
    EXPECT_EQ(beeps.count, 1);
}

TEST_F(FindReplaceTest, ReplaceSearchesTowardsTheEndWhateverTheDirection)
{
    SetData("ab ab ab");
    // The middle match is selected, so an upward search would go to 0 and a downward one to the
    // last match.
    Select(3, 4);
    FindController::Of(*view).state.findDown = false;
    CFindReplaceDialog* d = Open(ID_EDIT_REPLACE, "ab");
    d->replaceEdit->setText("c");
    Press(d->replaceButton);
    EXPECT_EQ(Data(), "ab c ab");
    // With the replacement one byte shorter, the last match has moved from 6 to 5.
    EXPECT_EQ(Selected(), Range(5, 6));
    EXPECT_FALSE(FindController::Of(*view).state.findDown); // stored, but not used for the search
}

TEST_F(FindReplaceTest, ReplaceAll)
{
    // Replacing starts with a selected match, or behind the caret, which is why the caret at 0
    // spares the first "ab". Afterwards the selection begins at the last replacement and is as
    // long as the searched text, cut at the end of the data: {8, 9} after "xyz", but {4, 4} after
    // "c", where only one byte is left. If nothing is left there, no selection is active.
    struct Case {
        const char* name;
        bool select; // the first "ab" selected, else the caret at 0
        const char* with;
        std::string expected;
        Range selection;
        std::int32_t caret;
    } cases[] = {
        { "from a matching selection", true, "xyz", "xyz xyz xyz", { 8, 9 }, 8 },
        { "from the caret at 0", false, "xyz", "ab xyz xyz", { 7, 8 }, 7 },
        { "a replacement that holds the text", true, "abab", "abab abab abab", { 10, 11 }, 10 },
        { "removing up to the end", true, "", "  ", { -1, -1 }, 2 },
        { "shrinking", true, "c", "c c c", { 4, 4 }, 4 },
    };
    for (const Case& c : cases) {
        SetData("ab ab ab");
        // Clears the mark left by loading the data or by the previous case, so that the check
        // below sees the replacement's own change.
        doc->MarkClean();
        if (c.select)
            Select(0, 1);
        else
            Caret(0);
        beeps.count = 0;
        CFindReplaceDialog* d = Open(ID_EDIT_REPLACE, "ab");
        d->replaceEdit->setText(c.with);
        Press(d->replaceAllButton);
        // Replaced bytes are not searched again. Otherwise "abab" in place of "ab" would go on
        // growing without an end.
        EXPECT_EQ(Data(), c.expected) << c.name;
        EXPECT_EQ(Selected(), c.selection) << c.name;
        EXPECT_EQ(view->State().layout.caretOffset, c.caret) << c.name;
        // One beep for the whole run, however many matches were replaced.
        EXPECT_EQ(beeps.count, 1) << c.name;
        EXPECT_TRUE(doc->IsModified()) << c.name;
        EXPECT_TRUE(FindController::Of(*view).state.findDown);
        d->close();
    }
}

// Marks between the matches move by the matches before them only; Undo and
// Redo put them back and forth exactly.
TEST_F(FindReplaceTest, ReplaceAllMovesMarksBetweenMatchesWithTheirBytes)
{
    using Span = std::pair<std::int64_t, std::int64_t>;
    using Places = std::pair<std::vector<Span>, std::vector<std::int64_t>>;
    // Reads the ranges and the bookmark offsets into plain values, so that one comparison covers
    // all marks and a failed check can be traced to them.
    auto places = [&] {
        Places p;
        for (const MarkSpan& s : doc->Marks().Ranges().All())
            p.first.emplace_back(s.begin, s.end);
        const BookmarkList& list = doc->Marks().Bookmarks();
        for (std::int32_t i = 0; i < list.bookmarkCount; ++i)
            p.second.push_back(list.bookmarks[static_cast<std::size_t>(i)].offset);
        return p;
    };
    // Ranges on the gaps, one from inside the first match to inside the
    // second, one after the last; bookmarks in a gap and inside the last match.
    const Places before{ { { 1, 5 }, { 2, 4 }, { 6, 8 }, { 10, 12 } }, { 3, 9 } };
    // In the first case each match before a mark adds one byte. The bookmark at 9 lies one byte
    // into the last match, which moves from 8 to 10, so it ends at 11. In the second case the
    // matches vanish and marks inside them fall on the place where the match was: the range from 1
    // to 5 becomes 0 to 2 and now equals its neighbour, but both are kept.
    struct Case {
        const char* with;
        std::string expected;
        Places after;
    } cases[] = {
        { "xyz", "xyz--xyz--xyz--", { { { 1, 6 }, { 3, 5 }, { 8, 10 }, { 13, 15 } }, { 4, 11 } } },
        { "", "------", { { { 0, 2 }, { 0, 2 }, { 2, 4 }, { 4, 6 } }, { 1, 4 } } },
    };
    for (const Case& c : cases) {
        SetData("ab--ab--ab--");
        // The marks of the previous round are removed first, since the same document is used for
        // both cases.
        doc->ChangeMarks([&](DocMarks& m) {
            for (const MarkSpan& s : m.Ranges().All())
                m.RemoveRange(s);
            for (const Span& r : before.first)
                m.AddRange(r.first, r.second, { "r", 0, "" });
            return m.ChangeBookmarks([&](BookmarkList& l) {
                ClearBookmarks(l);
                for (const std::int64_t at : before.second)
                    EXPECT_EQ(AddBookmark(l, at, "b", 12), 0);
                return true;
            });
        });
        // Confirms the starting places, so that a later mismatch comes from the replacement and
        // not from the setup.
        ASSERT_EQ(places(), before) << c.with;
        Select(0, 1);
        CFindReplaceDialog* d = Open(ID_EDIT_REPLACE, "ab");
        d->replaceEdit->setText(c.with);
        Press(d->replaceAllButton);
        d->close();
        ASSERT_EQ(Data(), c.expected) << c.with;
        EXPECT_EQ(places(), c.after) << c.with;
        // One Undo takes back the whole Replace All, and one Redo repeats it; the marks have to
        // travel with the bytes both times.
        ASSERT_TRUE(doc->Undo(view.get()));
        EXPECT_EQ(places(), before) << c.with;
        ASSERT_TRUE(doc->Redo(view.get()));
        EXPECT_EQ(places(), c.after) << c.with;
    }
}

// When the last replacement removed the end of the data, the caret goes to
// the end-of-file position and the view scrolls there, as far as it is
// from the first match.
TEST_F(FindReplaceTest, ReplaceAllThatRemovesTheEndShowsTheCaretThere)
{
    // The two matches lie 5000 bytes apart, too far for both to be in sight in a view of this
    // height.
    SetData("ab" + std::string(5000, ' ') + "ab");
    Select(0, 1);
    CFindReplaceDialog* d = Open(ID_EDIT_REPLACE, "ab");
    // An empty replacement is valid and removes each match.
    d->replaceEdit->clear();
    Press(d->replaceAllButton);
    EXPECT_EQ(Data(), std::string(5000, ' '));
    const LayoutState& l = view->State().layout;
    EXPECT_EQ(Selected(), Range(-1, -1));
    // With 5000 bytes left, this is the position behind the last one. It holds no byte, so nothing
    // can be selected there.
    EXPECT_EQ(l.caretOffset, 5000);
    // Lines are counted from the start of the document. The caret's line must not be above the
    // first visible line and must lie before the one just below the window.
    const std::int32_t caretLine = 5000 / view->BytesPerLine();
    EXPECT_GE(caretLine, l.topLine);
    EXPECT_LT(caretLine, l.topLine + l.visibleLines);
    // Only the beginning is compared, because the text after it depends on how the end of the data
    // is described.
    EXPECT_TRUE(ViewTestAccess::StatusBar(*view).PartText(0).startsWith("Offset 5000="))
        << ViewTestAccess::StatusBar(*view).PartText(0).toStdString();
}

TEST_F(FindReplaceTest, ReplaceAllWithoutAMatchBeepsAndChangesNothing)
{
    SetData("ab ab ab");
    Caret(0);
    CFindReplaceDialog* d = Open(ID_EDIT_REPLACE, "zz");
    d->replaceEdit->setText("y");
    Press(d->replaceAllButton);
    EXPECT_EQ(Data(), "ab ab ab");
    // A run without a match must not mark the document as changed.
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(beeps.count, 1);
}

TEST_F(FindReplaceTest, DialogMovesAsideOnlyWhenItCoversTheCorner)
{
    SetData("abcabc");
    Caret(0);
    CFindReplaceDialog* d = Open(ID_EDIT_FIND, "abc");
    // The view's upper left corner in screen coordinates, the same system that the dialog's
    // position uses.
    const QPoint corner = view->mapToGlobal(QPoint(0, 0));
    d->move(corner.x() + 150, corner.y() + 100); // clear of the corner
    // Read back after the move rather than computed, since a window frame may lie around the
    // dialog.
    const QPoint away = d->frameGeometry().topLeft();
    Press(d->findNextButton);
    EXPECT_EQ(d->frameGeometry().topLeft(), away);

    // Puts the search back to the start, so that the press finds the match at 3 again and the
    // dialog's position is looked at once more.
    Caret(0);
    d->move(corner - QPoint(10, 10)); // over the corner, room above
    Press(d->findNextButton);
    const QRect moved = d->frameGeometry();
    // Top plus height is the first row below the dialog, one more than QRect's bottom(), so
    // exactly 20 pixels stay free above the corner. The horizontal position is kept.
    EXPECT_EQ(moved.top() + moved.height(), corner.y() - 20);
    EXPECT_EQ(moved.left(), corner.x() - 10);
}

TEST_F(FindReplaceTest, DialogMovesBelowTheCornerWithoutRoomAbove)
{
    SetData("abcabc");
    view->move(100, 5);
    Caret(0);
    CFindReplaceDialog* d = Open(ID_EDIT_FIND, "abc");
    const QPoint corner = view->mapToGlobal(QPoint(0, 0));
    d->move(corner - QPoint(10, 2));
    // The case only means something if the dialog is taller than the space above the corner, so
    // this is checked before the press.
    ASSERT_LT(corner.y(), d->frameGeometry().height());
    Press(d->findNextButton);
    // Below the corner the distance is 40 pixels, measured to the top of the frame.
    EXPECT_EQ(d->frameGeometry().top(), corner.y() + 40);
}

TEST_F(FindReplaceTest, DialogIsClosedWithItsView)
{
    Open(ID_EDIT_FIND);
    QPointer<QWidget> dialog = FindController::Of(*view).state.findDialog;
    ASSERT_FALSE(dialog.isNull());
    view.reset();
    // No posted events are delivered here: the dialog must be gone as soon as the view is, because
    // it works on that view.
    EXPECT_TRUE(dialog.isNull());
}
// What the fields hold: text options apply to text only, the width to
// numbers only; the choice goes out with each press and comes back with the
// next dialog of the view.
TEST_F(FindReplaceTest, ModeChoice)
{
    using namespace std::string_literals;
    // Four bytes that text could not carry whole: a letter, a zero byte, a carriage return and
    // 0xFF. They serve the hex selection further down.
    SetData("a\0\r\xFF"s);
    for (int command : { ID_EDIT_FIND, ID_EDIT_REPLACE }) {
        CFindReplaceDialog* d = Open(command, "41");
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->modeBox->currentIndex(), 0); // Text first
        struct Step {
            FindMode mode;
            bool textOptions, width;
        } steps[] = { { FindMode::HexBytes, false, false }, { FindMode::Number, false, true },
            { FindMode::Text, true, false } };
        for (const Step& step : steps) {
            // The box's entries stand in the order of the enumeration, so a mode can be used as an
            // index. The width box works the same way.
            d->modeBox->setCurrentIndex(static_cast<int>(step.mode));
            EXPECT_EQ(d->wholeWordBox->isEnabled(), step.textOptions);
            EXPECT_EQ(d->matchCaseBox->isEnabled(), step.textOptions);
            EXPECT_EQ(d->widthBox->isEnabled(), step.width);
        }
        d->modeBox->setCurrentIndex(static_cast<int>(FindMode::Number));
        d->widthBox->setCurrentIndex(static_cast<int>(NumberWidth::Float64));
        QSignalSpy spy(d, &CFindReplaceDialog::notify);
        // The press is what stores mode and width; the dialog opened after it reads them back.
        Press(d->countButton);
        ASSERT_EQ(spy.count(), 1);
        const auto n = spy.at(0).at(0).value<FindReplaceNotification>();
        // Only the count bit is of interest, so the others are masked out.
        EXPECT_EQ(n.flags & FR_COUNT, unsigned{ FR_COUNT });
        EXPECT_EQ(n.mode, FindMode::Number);
        EXPECT_EQ(n.width, NumberWidth::Float64);
        d->close();
        d = Open(command);
        EXPECT_EQ(d->modeBox->currentIndex(), static_cast<int>(FindMode::Number));
        EXPECT_EQ(d->widthBox->currentIndex(), static_cast<int>(NumberWidth::Float64));
        d->close();
        // The next variant expects to open in Text mode, and the stored mode would otherwise carry
        // over to it.
        FindController::Of(*view).state.findMode = FindMode::Text;
    }
    // In Hex bytes mode a selection opens the dialog as its bytes, zero
    // bytes and line breaks too.
    FindController::Of(*view).state.findMode = FindMode::HexBytes;
    Select(0, 3);
    CFindReplaceDialog* d = Open(ID_EDIT_FIND);
    EXPECT_EQ(d->findEdit->text(), "61 00 0D FF");
    d->close();
    // A selection whose digits do not fit in the field opens with the last text.
    SetData(std::string(43, 'a'));
    FindController::Of(*view).state.findText = "62";
    // A byte takes two digits, with a space between bytes, so 43 bytes need 43 * 3 - 1 = 128
    // characters, one more than the field's 127. The 42 bytes selected further down need 125 and
    // fit.
    Select(0, 42);
    d = Open(ID_EDIT_FIND);
    EXPECT_EQ(d->findEdit->text(), "62");
    d->close();
    Select(0, 41);
    EXPECT_EQ(Open(ID_EDIT_FIND)->findEdit->text().size(), 125);
}

// Hex bytes with wildcards and zero bytes, both ways, and Find Next from
// the menu in the same mode.
TEST_F(FindReplaceTest, HexFindWithWildcards)
{
    using namespace std::string_literals;
    // The literal is split because a hexadecimal escape takes in every hex digit that follows, and
    // the E would become part of it.
    SetData("\0\x7F"
            "ELF\0\x7F\0LF\x7F"s);
    Caret(0);
    // Digits may be in either case. The wildcard stands for one byte of whatever value: E in the
    // match at 1, a zero byte in the one at 6. The 0x7F at the very end has too little data behind
    // it to match.
    CFindReplaceDialog* d = Open(ID_EDIT_FIND, "7f ?? 4C 46");
    d->modeBox->setCurrentIndex(static_cast<int>(FindMode::HexBytes));
    Press(d->findNextButton);
    EXPECT_EQ(Selected(), Range(1, 4));
    Press(d->findNextButton);
    EXPECT_EQ(Selected(), Range(6, 9));
    EXPECT_EQ(beeps.count, 0);
    d->upButton->setChecked(true);
    Press(d->findNextButton);
    EXPECT_EQ(Selected(), Range(1, 4));
    d->close();
    ASSERT_TRUE(view->OnCmdMsg(ID_EDIT_REPEAT));
    // The stored hex mode and text are used without a dialog, and towards the end although the
    // last search went up.
    EXPECT_EQ(Selected(), Range(6, 9));
    ASSERT_TRUE(view->OnCmdMsg(ID_EDIT_REPEAT));
    EXPECT_EQ(beeps.count, 1);
}

// A number is searched for in the byte order of the settings.
TEST_F(FindReplaceTest, NumberInTheSettingsByteOrder)
{
    SetData("x\x12\x34\x12");
    for (std::int32_t order : { kLittleEndian, kBigEndian }) {
        // Changed while the view is alive; the next search has to follow it.
        settings.binaryMode = order;
        Caret(0);
        CFindReplaceDialog* d = Open(ID_EDIT_FIND, "0x1234");
        d->modeBox->setCurrentIndex(static_cast<int>(FindMode::Number));
        d->widthBox->setCurrentIndex(static_cast<int>(NumberWidth::Bits16));
        Press(d->findNextButton);
        // 0x1234 is stored as 34 12 in little-endian order, found at 2, and as 12 34 in big-endian
        // order, found at 1. The data holds both, so a wrong order would select the other pair.
        EXPECT_EQ(Selected(), order == kLittleEndian ? Range(2, 3) : Range(1, 2)) << order;
        d->close();
    }
}

// A malformed field is refused with its message before anything is stored
// or searched, and the dialog stays open.
TEST_F(FindReplaceTest, MalformedFieldsAreRefused)
{
    SetData("abcabc");
    Caret(0);
    // One case each for an odd digit, a wildcard in the replacement and a number out of range.
    // Characters are counted from 1, spaces included, so the lone 6 in "61 6" is character 4.
    // Eight bits accept signed and unsigned values alike, which gives -128 to 255.
    struct Case {
        const char* find;
        const char* with;
        FindMode mode;
        const char* message;
    } cases[] = {
        { "61 6", "", FindMode::HexBytes,
            "Find what: the digits from character 4 on do not make whole bytes; each byte is two hexadecimal "
            "digits." },
        { "61", "6?", FindMode::HexBytes,
            "Replace with: the ? at character 2 is a wildcard; a replacement must give every byte." },
        { "300", "1", FindMode::Number, "Find what: 300 does not fit in 8 bits, which holds -128 to 255." },
    };
    for (const Case& c : cases) {
        // A new one for each case, so that the count of messages starts at 0.
        ScriptedResponder responder;
        CFindReplaceDialog* d = Open(ID_EDIT_REPLACE, c.find);
        d->replaceEdit->setText(c.with);
        d->modeBox->setCurrentIndex(static_cast<int>(c.mode));
        d->widthBox->setCurrentIndex(static_cast<int>(NumberWidth::Bits8));
        Press(d->replaceAllButton);
        ASSERT_EQ(responder.messages.size(), 1u) << c.find;
        EXPECT_EQ(responder.messages[0].text, c.message);
        EXPECT_EQ(Data(), "abcabc");
        EXPECT_EQ(Selected(), Range(-1, -1));
        // The refused mode and text must not reach the stored state. This also lets the next case
        // open in Text mode with an empty field.
        EXPECT_EQ(FindController::Of(*view).state.findMode, FindMode::Text);
        EXPECT_TRUE(FindController::Of(*view).state.findText.isEmpty());
        EXPECT_EQ(Dialog(), d);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(beeps.count, 0);
        d->close();
    }
}

// Replace All of a hex pattern writes zero bytes and tells how many
// stretches it replaced; so does a text Replace All. Replace takes the
// replacement's bytes too.
TEST_F(FindReplaceTest, HexReplaceAllAndItsCount)
{
    using namespace std::string_literals;
    // In "xabcabc a" the hex pattern matches at 1 and at 4, and each three-byte match grows to
    // four bytes. The second case has an empty replacement, so it removes the space and the last
    // a. Since the data begins with x, starting behind the caret at 0 misses no match.
    struct Case {
        FindMode mode;
        const char* find;
        const char* with;
        std::string expected;
        const char* result;
    } cases[] = {
        { FindMode::HexBytes, "61 ?? 63", "00 FF 00 00", "x\0\xFF\0\0\0\xFF\0\0 a"s,
            "2 occurrences replaced." },
        { FindMode::HexBytes, "20 61", "", "xabcabc"s, "1 occurrence replaced." },
        { FindMode::Text, "a", "Z", "xZbcZbc Z"s, "3 occurrences replaced." },
    };
    for (const Case& c : cases) {
        SetData("xabcabc a");
        Caret(0);
        CFindReplaceDialog* d = Open(ID_EDIT_REPLACE, c.find);
        d->modeBox->setCurrentIndex(static_cast<int>(c.mode));
        d->replaceEdit->setText(c.with);
        Press(d->replaceAllButton);
        EXPECT_EQ(Data(), c.expected) << c.find;
        // The noun follows the count: one occurrence, but two occurrences.
        EXPECT_EQ(d->resultLabel->text(), c.result) << c.find;
        Press(d->findNextButton); // the next press clears it
        EXPECT_EQ(d->resultLabel->text(), "");
        d->close();
    }

    SetData("ab\0ab"s);
    Select(0, 1);
    // Hex digits may be written without spaces between the bytes.
    CFindReplaceDialog* d = Open(ID_EDIT_REPLACE, "6162");
    d->modeBox->setCurrentIndex(static_cast<int>(FindMode::HexBytes));
    d->replaceEdit->setText("00");
    Press(d->replaceButton);
    // The new zero byte stands before the one already there, and the search for the next match
    // passes over both to reach the "ab" at 2.
    EXPECT_EQ(Data(), "\0\0ab"s);
    EXPECT_EQ(Selected(), Range(2, 3));
}

// Count tells how many matches the document holds, one after another from
// its start, and leaves the caret and the selection where they were.
TEST_F(FindReplaceTest, Count)
{
    using namespace std::string_literals;
    SetData("aaaa\0a\0Aa"s);
    // A selection in the middle of the first matches shows that counting starts at the beginning
    // of the document and not here.
    Select(1, 2);
    // Matches do not overlap: "aaaa" holds "aa" at 0 and 2, not at 1 as well. Ignoring case adds
    // "Aa" at 7. The zero bytes at 4 and 6 each have a byte behind them for the wildcard, and only
    // the second is followed by 0x41.
    struct Case {
        FindMode mode;
        const char* find;
        bool matchCase;
        const char* result;
    } cases[] = {
        { FindMode::Text, "aa", true, "2 matches in the document." },
        { FindMode::Text, "aa", false, "3 matches in the document." },
        { FindMode::HexBytes, "00 ??", true, "2 matches in the document." },
        { FindMode::HexBytes, "00 41", true, "1 match in the document." },
        { FindMode::HexBytes, "00 00", true, "0 matches in the document." },
    };
    for (const Case& c : cases) {
        CFindReplaceDialog* d = Open(ID_EDIT_FIND, c.find);
        // Set in every round, because a new dialog opens with the mode stored by the previous
        // count.
        d->modeBox->setCurrentIndex(static_cast<int>(c.mode));
        d->matchCaseBox->setChecked(c.matchCase);
        Press(d->countButton);
        EXPECT_EQ(d->resultLabel->text(), c.result) << c.find;
        EXPECT_EQ(Selected(), Range(1, 2));
        // A count of 0 is an answer, not a failed search, so it makes no sound either.
        EXPECT_EQ(beeps.count, 0);
        d->close();
    }
}
} // namespace
} // namespace tavix
