/*
 * Sends real key, mouse and timer events to a shown view and checks the document's bytes, the
 * view's state, the messages and the areas painted. Keys go through the view, which either runs a
 * command or changes the document; the document then tells its views, and they adjust caret,
 * selection and layout and repaint. Several tests put a second view on the same document to check
 * that it follows changes made elsewhere. Tests of painting first let the pending events run and
 * then record paint events through an event filter. The last part of the keyboard path, the
 * accelerators of the application's frame, is tried in a full application session.
 */
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimerEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <vector>

#include "AppSession.h"
#include "DocBytes.h"
#include "ScriptedResponder.h"
#include "SettingsFixture.h"
#include "ViewTestAccess.h"
#include "app/BynexApp.h"
#include "app/MainFrame.h"
#include "app/ViewCommands.h"
#include "core/base/Allocation.h"
#include "core/doc/FileIO.h"
#include "core/res/CommandIds.h"
#include "core/view/ViewLayout.h"
#include "doc/BynexDoc.h"
#include "platform/StatusWindow.h"
#include "view/BynexView.h"

namespace tavix {
// Keys and mouse on a real view of 16 bytes per line (offset width 6: the
// hex column starts at character 8, the character column at 57).
namespace {

using Bytes = std::vector<std::uint8_t>;

// Holds one document and its views. The helpers for keys, mouse and layout all act on `view`; a
// test that wants to type into a second view points `view` at it.
class ViewInputTest : public SettingsFixture {
protected:
    ViewInputTest()
        : SettingsFixture(16, 6)
    {
    }
    void TearDown() override
    {
        // The views were constructed with a pointer to the document, so they go first.
        views.clear();
        doc.reset();
    }

    // A document holding `bytes` in a block of exactly their size.
    void Open(const Bytes& bytes)
    {
        // The old document is destroyed here. A test that opens a second one clears `views`
        // beforehand, or the old views would be left with a dangling pointer.
        doc = std::make_unique<CBynexDoc>();
        ASSERT_TRUE(SetDocBytes(*doc, bytes));
        doc->untitled = false;
        view = AddView();
    }
    CBynexView* AddView()
    {
        // The new view shares the document but does not become `view`; Open does that for the
        // first one.
        views.push_back(std::make_unique<CBynexView>(doc.get(), settings, ViewCommandMaps()));
        CBynexView* v = views.back().get();
        v->resize(800, 240);
        v->show();
        // The view is shown and given the focus before the update, so that the tests start with a
        // layout computed for its actual size.
        v->activateWindow();
        v->setFocus();
        v->GetDocument()->UpdateAllViews();
        return v;
    }
    Bytes Data() const { return DocBytes(*doc); }
    const LayoutState& L() const { return view->State().layout; }

    // Centre of character cell `column` on screen row `row`.
    QPoint Cell(std::int32_t column, std::int32_t row) const
    {
        // Columns count from the start of the line, so the horizontal scroll position is taken off
        // first. Aiming at the middle of a cell keeps rounding at the edges out of the tests.
        return { (column - L().firstColumn) * L().charWidth + L().charWidth / 2,
            row * L().lineHeight + L().lineHeight / 2 };
    }
    QPoint HexCell(std::int32_t byteInLine, std::int32_t row, std::int32_t digit = 0) const
    {
        // A byte takes three characters, two digits and a blank: digit 1 of byte 3 is column 8 + 9
        // + 1 = 18. Sixteen bytes fill 48 columns, and one more blank puts the character column at
        // 57.
        return Cell(8 + 3 * byteInLine + digit, row);
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(view, key, modifiers);
    }
    void Text(const QString& text) { QTest::keyClicks(view, text); }
    void Move(const QPoint& p) { QTest::mouseMove(view, p); }

    std::unique_ptr<CBynexDoc> doc;
    std::vector<std::unique_ptr<CBynexView>> views;
    // Points at a view owned by `views`.
    CBynexView* view = nullptr;
};

TEST_F(ViewInputTest, OverwriteInBothColumns)
{
    Open(Bytes(4, 0));
    // Two digits fill one byte, the high half first, and then the caret steps to the next byte.
    Text("41");
    EXPECT_EQ(L().caretOffset, 1);
    Key(Qt::Key_Tab);
    EXPECT_EQ(view->State().edit.editColumn, 1);
    Text("x");
    // In the character column Return is data and writes 0x0D; the fourth byte is not reached and
    // stays 0.
    Key(Qt::Key_Return);
    EXPECT_EQ(Data(), (Bytes{ 0x41, 0x78, 0x0D, 0x00 }));
    EXPECT_EQ(L().caretOffset, 3);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(view->WindowText().contains(" *]")) << view->WindowText().toStdString();
}

TEST_F(ViewInputTest, InsertModeAndAppendingAtTheEnd)
{
    Open({ 0x11 });
    Key(Qt::Key_Insert); // the menu's key for insert/overwrite
    EXPECT_TRUE(view->State().edit.insertMode);
    Text("ab");
    // The two digits make one new byte in front of 0x11: the first inserts it, the second
    // completes it.
    EXPECT_EQ(Data(), (Bytes{ 0xAB, 0x11 }));
    Key(Qt::Key_End);
    // End goes behind the last byte, to offset 2, where there is nothing to overwrite and typing
    // appends.
    EXPECT_EQ(L().caretOffset, 2);
    Text("cd");
    EXPECT_EQ(Data(), (Bytes{ 0xAB, 0x11, 0xCD }));
    // Appending at the end is expected to leave insert mode switched off.
    EXPECT_FALSE(view->State().edit.insertMode);
    EXPECT_EQ(L().caretOffset, 3);
    EXPECT_EQ(L().lineCount, 1);
}

TEST_F(ViewInputTest, CharacterColumnTakesControlCodesAndConvertsToOem)
{
    Open(Bytes(4, 0));
    Key(Qt::Key_Tab);
    // Ctrl with a letter types its control code: Q is the 17th letter, so 0x11. Backspace writes
    // 0x08 here and deletes nothing.
    Key(Qt::Key_Q, Qt::ControlModifier);
    Key(Qt::Key_Backspace);
    settings.charSetFont = kCharSetOem;
    // The event is built by hand to carry an exact character. U+00E9 is 0x82 in the OEM character
    // set chosen above.
    QKeyEvent e(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QString(QChar(0xE9)));
    QApplication::sendEvent(view, &e);
    QKeyEvent euro(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x4E00))); // no ANSI form
    QApplication::sendEvent(view, &euro);
    // The character without an ANSI form is dropped: the last byte stays 0 and the caret stays at
    // 3.
    EXPECT_EQ(Data(), (Bytes{ 0x11, 0x08, 0x82, 0x00 }));
    EXPECT_EQ(L().caretOffset, 3);
}

TEST_F(ViewInputTest, HexColumnIgnoresNonDigitsAndMenuKeysDoNotType)
{
    Open(Bytes(2, 0));
    // In the hex column neither g nor Return is a digit, so both are ignored. Tab then goes to the
    // character column, where Ctrl with a letter could be typed as a control code.
    Text("g");
    Key(Qt::Key_Return);
    Key(Qt::Key_Tab);
    // A menu key runs its command (here a dialog, cancelled), never types.
    ScriptedResponder responder;
    responder.AnswerDialog([](QDialog&) { return 0; });
    // Ctrl+W belongs to a command, and the command wins: one dialog opens and no 0x17 is written.
    Key(Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(responder.dialogTitles.size(), 1);
    EXPECT_EQ(Data(), Bytes(2, 0));
}

TEST_F(ViewInputTest, ShiftSelectsAndCtrlHomeEndGoToTheEnds)
{
    Open(Bytes(100, 0));
    Key(Qt::Key_Down);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    // With Shift held, Right goes by whole bytes: from 16 to 18, with the caret on the first
    // digit. The selection names the bytes passed over, 16 and 17, so its end is one less than the
    // caret.
    EXPECT_EQ(L().caretOffset, 18);
    EXPECT_EQ(L().caretNibble, 0);
    // A reference into the view's state, so the checks further down see the later selections too.
    const SelectionState& s = view->State().selection;
    EXPECT_TRUE(s.selectionActive);
    EXPECT_EQ(s.selStart, 16);
    EXPECT_EQ(s.selEnd, 17);
    // repaint() paints at once, so the status text is read after a paint and not while one is
    // still queued.
    view->repaint();
    EXPECT_EQ(
        ViewTestAccess::StatusBar(*view).PartText(0), "Selected: Offset 16=0x10 to 17=0x11 (2 byte(s))");
    Key(Qt::Key_End, Qt::AltModifier); // Alt is not looked at
    EXPECT_FALSE(s.selectionActive);
    EXPECT_EQ(L().caretOffset, 31);
    Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(L().caretOffset, 100);
    Key(Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(L().caretOffset, 0);
    // The caret stood at 100, where there is no byte, so the selection starts at the last byte,
    // 99, and runs backwards to 0.
    EXPECT_EQ(s.selStart, 99);
    EXPECT_EQ(s.selEnd, 0);
    Key(Qt::Key_PageDown);
    EXPECT_FALSE(s.selectionActive);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(L().caretOffset / 16, 6); // the last line
    Key(Qt::Key_End);
    // On the last line, which holds just 96..99, End goes behind the data and not to the end of a
    // full line.
    EXPECT_EQ(L().caretOffset, 100);
    Key(Qt::Key_Home);
    EXPECT_EQ(L().caretOffset, 96);
    Key(Qt::Key_PageUp);
    EXPECT_EQ(L().caretNibble, 0);
    EXPECT_EQ(L().topLine, 0);
}

TEST_F(ViewInputTest, UpAndDownScrollOneLineAtTheWindowEdges)
{
    Open(Bytes(1000, 0));
    const std::int32_t lines = L().visibleLines;
    // The first lines - 1 presses reach the bottom line of the window; the last one scrolls by a
    // single line, so the top line is 1.
    for (std::int32_t i = 0; i < lines; ++i)
        Key(Qt::Key_Down);
    EXPECT_EQ(L().caretOffset, lines * 16);
    EXPECT_EQ(L().topLine, 1);
    EXPECT_EQ(L().vScrollPos, 1);
    for (std::int32_t i = 0; i < lines; ++i)
        Key(Qt::Key_Up);
    EXPECT_EQ(L().caretOffset, 0);
    EXPECT_EQ(L().topLine, 0);
    EXPECT_EQ(L().vScrollPos, 0);
}

TEST_F(ViewInputTest, ReadOnlyRefusesTypingButNotTab)
{
    Open(Bytes(2, 0));
    Key(Qt::Key_R, Qt::AltModifier);
    ASSERT_TRUE(doc->readOnly);
    // Created after the mode is switched on, so the one message counted below comes from the
    // typing.
    ScriptedResponder responder;
    responder.AnswerMessage(IDOK);
    Text("1");
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0].text, "Can't change file because read-only mode is engaged!");
    EXPECT_EQ(responder.messages[0].caption, "Keyboard editing");
    EXPECT_EQ(responder.messages[0].icon, MsgIcon::Error);
    // Tab changes the view and not the data, so read-only mode lets it through.
    Key(Qt::Key_Tab);
    EXPECT_EQ(view->State().edit.editColumn, 1);
    EXPECT_EQ(Data(), Bytes(2, 0));
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(ViewInputTest, MemoryFailuresShowTheirMessages)
{
    // The two rows reach different messages. A caret at 4, the end of the data, appends a byte; a
    // caret at 1 in insert mode makes room inside the data. Both must grow a block that is exactly
    // full.
    struct Row {
        std::int32_t caret;
        bool insertMode;
        const char* text;
    };
    for (const Row& row : { Row{ 4, false, "Not enough memory for inserting character." },
             Row{ 1, true, "Not enough memory for inserting." } }) {
        Open(Bytes(4, 0x5A));
        ViewTestAccess::State(*view).layout.caretOffset = row.caret;
        ViewTestAccess::State(*view).edit.insertMode = row.insertMode;
        ScriptedResponder responder;
        responder.AnswerMessage(IDOK);
        {
            // The failure covers the typing alone, so opening the document and comparing its bytes
            // work normally.
            AllocationFailureScope failing;
            Text("1");
        }
        ASSERT_EQ(responder.messages.size(), 1u);
        EXPECT_EQ(responder.messages[0].text, row.text);
        EXPECT_EQ(responder.messages[0].caption, "Insert mode error");
        EXPECT_EQ(responder.messages[0].icon, MsgIcon::Error);
        EXPECT_EQ(Data(), Bytes(4, 0x5A));
        EXPECT_FALSE(doc->IsModified());
        // The next pass replaces the document, and its views have to be gone by then.
        views.clear();
    }
}

TEST_F(ViewInputTest, ToggleCommands)
{
    Open(Bytes(2, 0));
    ASSERT_TRUE(view->OnCmdMsg(ID_VIEW_TOGGLE_HEX_CHAR));
    EXPECT_EQ(view->State().edit.editColumn, 1);
    // Sent twice, the command must bring the first mode back.
    ASSERT_TRUE(view->OnCmdMsg(ID_TOGGLE_INSERT_MODE));
    ASSERT_TRUE(view->OnCmdMsg(ID_TOGGLE_INSERT_MODE));
    EXPECT_FALSE(view->State().edit.insertMode);
    ViewTestAccess::State(*view).selection = { 1, 0, 1 };
    // The command still counts as handled, although the column stays as it is.
    ASSERT_TRUE(view->OnCmdMsg(ID_VIEW_TOGGLE_HEX_CHAR));
    EXPECT_EQ(view->State().edit.editColumn, 1); // ignored while a selection is active
}

TEST_F(ViewInputTest, SelectAllScrollsToTheLastLine)
{
    Open(Bytes(1000, 0));
    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(view->State().selection.selectionActive);
    EXPECT_EQ(view->State().selection.selStart, 0);
    EXPECT_EQ(view->State().selection.selEnd, 999);
    EXPECT_EQ(L().topLine, 999 / 16 - L().visibleLines + 1);
    EXPECT_EQ(L().vScrollPos, L().topLine);
}

TEST_F(ViewInputTest, ClickPlacesCaretInEitherColumn)
{
    Open(Bytes(100, 0));
    // Row 2, byte 3 is offset 2 * 16 + 3 = 35, and the click on the second digit sets the nibble
    // to 1.
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, HexCell(3, 2, 1));
    EXPECT_EQ(L().caretOffset, 35);
    EXPECT_EQ(L().caretNibble, 1);
    EXPECT_EQ(view->State().edit.editColumn, 0);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, Cell(57 + 5, 1));
    EXPECT_EQ(L().caretOffset, 21);
    EXPECT_EQ(view->State().edit.editColumn, 1);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, Cell(10, 1)); // the blank after a pair
    // A click on a blank leaves the caret at 21; taking the pair beside it would have moved it to
    // 16.
    EXPECT_EQ(L().caretOffset, 21);
}

TEST_F(ViewInputTest, DragSelectsForwardsAndBackwards)
{
    Open(Bytes(100, 0));
    // A caret away from the drag shows that dragging leaves it alone.
    ViewTestAccess::State(*view).layout.caretOffset = 7;
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, HexCell(2, 0));
    // One pixel inside the same cell is enough for the cursor to change to the I-beam.
    Move(HexCell(2, 0) + QPoint(1, 0));
    EXPECT_EQ(view->cursor().shape(), Qt::IBeamCursor);
    Move(HexCell(4, 1));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, HexCell(4, 1));
    EXPECT_TRUE(view->State().selection.selectionActive);
    EXPECT_EQ(view->State().selection.selStart, 2);
    EXPECT_EQ(view->State().selection.selEnd, 20);
    EXPECT_EQ(L().caretOffset, 7);
    EXPECT_EQ(view->cursor().shape(), Qt::ArrowCursor);

    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, Cell(57 + 8, 3));
    Move(Cell(57 + 1, 1));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, Cell(57 + 1, 1));
    // The start is where the button went down (3 * 16 + 8 = 56) and the end where it came up (16 +
    // 1 = 17). A backward drag is kept in that order, start above end.
    EXPECT_EQ(view->State().selection.selStart, 56);
    EXPECT_EQ(view->State().selection.selEnd, 17);

    // The first navigation key ends the selection at its moving end.
    Key(Qt::Key_Right);
    EXPECT_FALSE(view->State().selection.selectionActive);
    // The key does not step on from 17; it ends the selection there.
    EXPECT_EQ(L().caretOffset, 17);
}

TEST_F(ViewInputTest, ShiftClickExtendsFromTheCaret)
{
    Open(Bytes(100, 0));
    ViewTestAccess::State(*view).layout.caretOffset = 3;
    QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, HexCell(0, 2));
    EXPECT_TRUE(view->State().selection.selectionActive);
    EXPECT_EQ(view->State().selection.selStart, 3);
    EXPECT_EQ(view->State().selection.selEnd, 32);
    // Unlike a plain drag, a Shift click takes the caret along to the clicked byte.
    EXPECT_EQ(L().caretOffset, 32);
}

TEST_F(ViewInputTest, AutoScrollWhileDraggingBelowTheText)
{
    Open(Bytes(1000, 0));
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, HexCell(0, 1));
    // Five pixels below the last whole line there is no cell to select, so the view starts a timer
    // that scrolls.
    Move(QPoint(HexCell(0, 1).x(), L().visibleLines * L().lineHeight + 5));
    ASSERT_NE(ViewTestAccess::ScrollTimerId(*view), 0);
    for (int tick = 0; tick < 3; ++tick) {
        // The timer events are sent by hand, with no event loop between them, so exactly three
        // ticks arrive, each scrolling one line.
        QTimerEvent e(ViewTestAccess::ScrollTimerId(*view));
        QApplication::sendEvent(view, &e);
    }
    EXPECT_EQ(L().topLine, 3);
    EXPECT_EQ(L().vScrollPos, 3);
    // The ticks scroll without moving the selection's end; it waits for the mouse to reach a cell
    // again.
    EXPECT_EQ(view->State().selection.selEnd, 16);
    // Moving back over a cell stops the scrolling and moves the end.
    Move(HexCell(1, 0));
    EXPECT_EQ(ViewTestAccess::ScrollTimerId(*view), 0);
    EXPECT_EQ(view->State().selection.selEnd, 3 * 16 + 1);
    // The real timer runs too.
    Move(QPoint(HexCell(0, 1).x(), -4));
    ASSERT_NE(ViewTestAccess::ScrollTimerId(*view), 0);
    // Here the timer fires by itself and scrolls back up. The wait ends as soon as the top is
    // reached; the five seconds are just the limit.
    EXPECT_TRUE(QTest::qWaitFor([&] { return L().topLine == 0; }, 5000));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, HexCell(0, 0));
    EXPECT_EQ(ViewTestAccess::ScrollTimerId(*view), 0);
    EXPECT_FALSE(view->State().mouse.dragArmed);
}

TEST_F(ViewInputTest, CaretLeftPastTheEndByAnotherViewWritesAtTheEnd)
{
    Open(Bytes(40, 0));
    CBynexView* other = AddView();
    ViewTestAccess::State(*other).layout.caretOffset = 38;
    // Removes bytes 10..39 while the other view's caret is at 38. That caret must come back to 10,
    // the new end.
    ASSERT_TRUE(doc->Replace(10, 30, nullptr, 0));
    view = other;
    Text("7");
    // The digit is appended as the high half of a new byte at 10, giving 0x70 and eleven bytes.
    EXPECT_EQ(doc->Size(), 11);
    EXPECT_EQ(doc->Data().At(10), 0x70);
}

// Writes `bytes` to `path`, replacing the file.
void WriteFile(const QString& path, const Bytes& bytes)
{
    // The file is closed when `f` goes out of scope, so its bytes are written out before a test
    // loads it.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())),
        static_cast<qint64>(bytes.size()));
}

TEST_F(ViewInputTest, RevertRestoresTheFileAndStartsAtTheTop)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data.bin");
    WriteFile(path, Bytes(1000, 0x22));
    Open({});
    ASSERT_TRUE(doc->LoadFile(path, false));
    // The file was loaded straight into the document, so the view is told to lay itself out for
    // the new data.
    view->GetDocument()->UpdateAllViews();
    Key(Qt::Key_PageDown);
    Key(Qt::Key_PageDown);
    // Everything a revert might reset or keep is changed first: position, mode, data and column.
    Key(Qt::Key_Insert);
    Text("99");
    Key(Qt::Key_Tab);
    ASSERT_TRUE(doc->IsModified());
    ASSERT_GT(L().topLine, 0);

    Key(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Data(), Bytes(1000, 0x22));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(L().caretOffset, 0);
    EXPECT_EQ(L().caretNibble, 0);
    EXPECT_EQ(L().topLine, 0);
    EXPECT_EQ(L().firstColumn, 0);
    EXPECT_EQ(L().lineCount, 1001 / 16 + 1);
    EXPECT_EQ(view->State().edit.editColumn, 1); // kept, like the mode
    EXPECT_TRUE(view->State().edit.insertMode);
    EXPECT_FALSE(view->WindowText().contains(" *]")) << view->WindowText().toStdString();
}

TEST_F(ViewInputTest, RevertAfterTheFileShrankKeepsOtherViewsInside)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data.bin");
    WriteFile(path, Bytes(1000, 0x22));
    Open({});
    ASSERT_TRUE(doc->LoadFile(path, false));
    CBynexView* other = AddView();
    // Caret, top line and selection all suit the 1000 bytes loaded and lie past the 100 that the
    // file holds by the time it is reverted.
    ViewTestAccess::State(*other).layout.caretOffset = 900;
    ViewTestAccess::State(*other).layout.topLine = 50;
    ViewTestAccess::State(*other).selection = { 1, 800, 950 };
    WriteFile(path, Bytes(100, 0x33));

    ASSERT_TRUE(view->OnCmdMsg(ID_REVERT));
    EXPECT_EQ(Data(), Bytes(100, 0x33));
    const LayoutState& o = other->State().layout;
    EXPECT_LE(o.caretOffset, 100);
    EXPECT_LE(o.topLine, 100 / 16);
    EXPECT_EQ(o.lineCount, 7);
    EXPECT_LE(other->State().selection.selStart, 99);
    EXPECT_LE(other->State().selection.selEnd, 99);
    view = other;
    // Right ends the selection at its moving end, which is now a byte of the shorter data. The
    // digit then overwrites in place and the size stays 100.
    Key(Qt::Key_Right);
    Text("7");
    EXPECT_EQ(doc->Size(), 100);
}

TEST_F(ViewInputTest, RevertOfAMissingFileChangesNothing)
{
    QTemporaryDir dir;
    Open(Bytes(10, 0));
    doc->pathName = dir.filePath("missing.bin");
    // Leaves an unsaved change and a half-typed byte, both of which the failed revert must keep:
    // 0x50, with the caret on the second digit.
    Text("5");
    ScriptedResponder responder; // no message is expected
    ASSERT_TRUE(view->OnCmdMsg(ID_REVERT));
    EXPECT_TRUE(responder.messages.empty());
    EXPECT_EQ(Data()[0], 0x50);
    EXPECT_EQ(L().caretOffset, 0);
    EXPECT_EQ(L().caretNibble, 1);
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(ViewInputTest, FailedRevertKeepsTheReadOnlyMode)
{
    // The file is read whole, on either source of the tests.
    const OnDemandThresholdScope whole(kOnDemandThreshold);
    QTemporaryDir dir;
    const QString path = dir.filePath("data.bin");
    WriteFile(path, Bytes(40, 0x22));
    Open({});
    ASSERT_TRUE(doc->LoadFile(path, false));
    for (const bool mode : { true, false }) {
        // The setting is the opposite of the current mode in each pass, so a mode that changed in
        // spite of the failure would be noticed.
        settings.openReadOnly = mode ? 0 : 1; // a successful reload would switch the mode
        doc->SetReadOnly(mode);
        ScriptedResponder responder;
        {
            // Makes the read step fail with an I/O error while the command runs, and ends before
            // the checks.
            FileFailureScope failing(FileStep::Read, EIO);
            ASSERT_TRUE(view->OnCmdMsg(ID_REVERT));
        }
        ASSERT_EQ(responder.messages.size(), 1u);
        EXPECT_EQ(responder.messages[0].text, "Error while reading from file.");
        EXPECT_EQ(doc->readOnly, mode);
        EXPECT_EQ(ViewTestAccess::StatusBar(*view).PartText(1).contains(" / READ"), mode)
            << ViewTestAccess::StatusBar(*view).PartText(1).toStdString();
        EXPECT_EQ(Data(), Bytes(40, 0x22));
    }
}

// The same keys inside the application's frame, where the accelerators see
// them first.
TEST(ViewInputInFrame, KeysReachTheViewAndTheirCommands)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data.bin");
    WriteFile(path, Bytes(64, 0));
    // Starts the application with the file as its argument, so the view under test is the one the
    // main frame opened.
    AppSession session({ path });
    ASSERT_TRUE(session.started);
    CBynexView* view = App().MainFrame()->ActiveView();
    ASSERT_NE(view, nullptr);
    CBynexDoc* doc = view->GetDocument();
    view->setFocus();
    QTest::keyClicks(view, "40");
    // Inside a frame Tab could move the focus to another widget; it has to reach the view and
    // change the column.
    QTest::keyClick(view, Qt::Key_Tab);
    EXPECT_EQ(view->State().edit.editColumn, 1);
    QTest::keyClick(view, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(doc->Data().At(0), 0x40);
    EXPECT_EQ(doc->Data().At(1), 0x11);
    QTest::keyClick(view, Qt::Key_Insert);
    EXPECT_TRUE(view->State().edit.insertMode);
    QTest::keyClick(view, Qt::Key_R, Qt::AltModifier);
    EXPECT_TRUE(doc->readOnly);
    // Alt+R a second time takes the document out of read-only mode again.
    QTest::keyClick(view, Qt::Key_R, Qt::AltModifier);
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(view->State().selection.selectionActive);
    EXPECT_EQ(view->State().selection.selEnd, 63);
    // The size is unchanged, so none of the command keys was typed into the data as well, not even
    // after insert mode came on.
    EXPECT_EQ(doc->Size(), 64);
}

// Records the paint events a view receives.
class PaintRecorder : public QObject {
public:
    std::vector<QRect> rects;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            rects.push_back(static_cast<QPaintEvent*>(event)->rect());
        // Returning false passes the event on, so the view still paints as usual.
        return false;
    }
};

TEST_F(ViewInputTest, RepaintsOnlyWhatChanged)
{
    Open(Bytes(100, 0));
    // Lets the paints left over from opening the view run before recording starts.
    QApplication::processEvents();
    PaintRecorder paints;
    view->installEventFilter(&paints);
    // A move inside a line paints that line alone.
    Key(Qt::Key_Right);
    ASSERT_FALSE(paints.rects.empty());
    for (const QRect& r : paints.rects)
        EXPECT_LE(r.height(), L().lineHeight);
    // A digit typed over a byte inside a line paints that line once, the
    // new byte and the caret's step together.
    paints.rects.clear();
    // Right moved the caret to the second digit of byte 0, so this digit completes the byte and
    // the caret steps to offset 1 on the same line.
    Text("4");
    // No events are processed in between: the paint of a single line must have happened by the
    // time the key returns.
    ASSERT_EQ(paints.rects.size(), 1u);
    EXPECT_LE(paints.rects[0].height(), L().lineHeight);
    EXPECT_EQ(L().caretOffset, 1);
    // The insert/overwrite toggle paints nothing of the data.
    paints.rects.clear();
    ASSERT_TRUE(view->OnCmdMsg(ID_TOGGLE_INSERT_MODE));
    EXPECT_TRUE(paints.rects.empty());
    // The column toggle paints everything, once the queued paint runs.
    ASSERT_TRUE(view->OnCmdMsg(ID_VIEW_TOGGLE_HEX_CHAR));
    QApplication::processEvents();
    ASSERT_FALSE(paints.rects.empty());
    EXPECT_GT(paints.rects.back().height(), L().lineHeight);
    view->removeEventFilter(&paints);
}

// Whole-view paints are queued: a burst of page keys, or a resize inside
// the window, paints nothing while it runs and the text area once afterwards.
TEST_F(ViewInputTest, WholeViewPaintsAreQueuedAndMerged)
{
    Open(Bytes(100000, 0));
    QWidget frame;
    frame.resize(900, 400);
    // The frame gives the view a parent, so that the resize below happens inside a window and does
    // not resize the window itself.
    view->setParent(&frame);
    view->move(0, 0);
    frame.show();
    QApplication::processEvents();
    PaintRecorder paints;
    view->installEventFilter(&paints);
    // Paints right of the text are the parent's share of the scroll bar.
    const auto textPaints = [&] {
        // Returns the paints of the text area recorded so far and clears the record, so each call
        // starts a new count.
        std::vector<QRect> text;
        for (const QRect& r : paints.rects)
            if (r.left() < L().clientWidth)
                text.push_back(r);
        paints.rects.clear();
        return text;
    };
    const auto paintedOnce = [&](const char* what) {
        // The first call shows that nothing was painted during the burst; once the events have
        // run, the second must find one paint covering the whole text area.
        EXPECT_TRUE(textPaints().empty()) << what;
        QApplication::processEvents();
        const std::vector<QRect> text = textPaints();
        ASSERT_EQ(text.size(), 1u) << what;
        EXPECT_TRUE(text[0].contains(QRect(0, 0, L().clientWidth, L().clientHeight))) << what;
    };
    for (int i = 0; i < 50; ++i)
        Key(Qt::Key_PageDown);
    // 100000 bytes are 6250 lines, enough for each of the 50 keys to move the top by a full page.
    EXPECT_EQ(L().topLine, 50 * L().visibleLines);
    paintedOnce("page down");
    view->resize(700, 300);
    paintedOnce("resize");
    view->removeEventFilter(&paints);
    // A parent widget deletes its children, but this view belongs to `views`. It has to leave the
    // frame before the frame is destroyed, or it would be deleted twice.
    view->setParent(nullptr);
}

// Down from the last whole line moves the pixels up by one line and paints
// only the lines around the caret, not the window.
TEST_F(ViewInputTest, DownAtTheBottomScrollsByPixelsAndPaintsLines)
{
    Open(Bytes(1000, 0));
    // One press fewer than there are lines puts the caret on the last whole line with the top
    // still at 0; the next Down is the one that scrolls.
    for (std::int32_t i = 1; i < L().visibleLines; ++i)
        Key(Qt::Key_Down);
    QApplication::processEvents();
    PaintRecorder paints;
    view->installEventFilter(&paints);
    Key(Qt::Key_Down);
    view->removeEventFilter(&paints);
    EXPECT_EQ(L().topLine, 1);
    ASSERT_FALSE(paints.rects.empty());
    // (Paints right of the text are the parent's share of the scroll bar.)
    ASSERT_GT(L().visibleLines, 8);
    for (const QRect& r : paints.rects)
        EXPECT_TRUE(r.left() >= L().clientWidth || r.height() <= 3 * L().lineHeight) << r.top();
}

// Every view of a document hears of each change, whichever view or caller
// made it: a change in place repaints the changed line, a change of size
// lays the view out again, and carets and selections stay inside the data.
TEST_F(ViewInputTest, EveryViewOfTheDocumentFollowsAChange)
{
    Open(Bytes(100, 0));
    CBynexView* other = AddView();
    // The caret may equal the size, the place behind the last byte, but the ends of a selection
    // must name bytes and stay below it.
    const auto inside = [&](const CBynexView& v, const char* after) {
        const std::int64_t size = doc->Size();
        const ViewState& s = v.State();
        EXPECT_LE(s.layout.caretOffset, size) << after;
        if (s.selection.selectionActive) {
            EXPECT_LT(std::max(s.selection.selStart, s.selection.selEnd), size) << after;
        }
        EXPECT_EQ(s.layout.lineCount, LineCountFor(size, 16)) << after;
    };

    ViewTestAccess::State(*view).layout.caretOffset = 0x20;
    QApplication::processEvents();
    PaintRecorder paints;
    // The recorder sits on the other view, while the key goes to `view`.
    other->installEventFilter(&paints);
    Text("7");
    QApplication::processEvents();
    other->removeEventFilter(&paints);
    const QRect changed = other->LineRect(2);
    EXPECT_TRUE(std::any_of(
        paints.rects.begin(), paints.rects.end(), [&](const QRect& r) { return r.contains(changed); }));
    for (const QRect& r : paints.rects)
        EXPECT_LE(r.height(), L().lineHeight);

    // Places the other view's caret and selection at the very end of the data, where a change of
    // size matters to them.
    ViewTestAccess::State(*other).layout.caretOffset = 99;
    ViewTestAccess::State(*other).selection = { 1, 90, 99 };
    Key(Qt::Key_Insert);
    Text("0123456789abcdef"); // 8 bytes more
    EXPECT_EQ(doc->Size(), 108);
    inside(*other, "typing");

    // Both ends are included, so 104 of the 108 bytes are cut and four remain. The other view's
    // selection, which reached up to the old data, is cut back to end at byte 3.
    ViewTestAccess::State(*view).selection = { 1, 0, 103 };
    ASSERT_TRUE(view->OnCmdMsg(ID_EDIT_CUT));
    EXPECT_EQ(doc->Size(), 4);
    inside(*other, "cut");
    EXPECT_EQ(other->State().selection.selEnd, 3);

    ASSERT_TRUE(doc->Replace(0, 4, nullptr, 0)); // no view asked for this one
    for (const CBynexView* v : { view, other })
        inside(*v, "replace");
    // With no bytes left there is nothing a selection could name, so it is switched off.
    EXPECT_FALSE(other->State().selection.selectionActive);
}

// Each window of a document shows the modified mark, whichever window the
// typing went to, and loses it with the document's.
TEST_F(ViewInputTest, EveryWindowOfTheDocumentShowsTheModifiedMark)
{
    Open(Bytes(4, 0));
    CBynexView* other = AddView();
    Text("1");
    QApplication::processEvents(); // the queued paints have run
    for (const CBynexView* v : { view, other })
        EXPECT_TRUE(v->WindowText().contains(" *]")) << v->WindowText().toStdString();
    // No events are processed after this call, so both window texts have to lose the mark at once
    // and not with the next paint.
    doc->MarkClean();
    for (const CBynexView* v : { view, other })
        EXPECT_FALSE(v->WindowText().contains(" *]")) << v->WindowText().toStdString();
}

} // namespace
} // namespace tavix
