/*
 * Checks the commands that look at the data around the caret or mark a block of it: bit editing,
 * floating point values, file properties and block selection. A test sets the document's bytes and
 * the caret, queues answers on the responder, and then runs the command through OnCmdMsg or by
 * calling its function directly. The answers must be queued first, because dialogs and messages
 * come up while the command runs. Afterwards the document, the view's state, the clipboard and the
 * recorded messages show what it did.
 */
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>

#include "CommandFixture.h"
#include "DialogButtons.h"
#include "QtPrinters.h"
#include "ViewTestAccess.h"
#include "commands/DataCommands.h"
#include "commands/ManipulateBitsDlg.h"
#include "commands/SelectBlockDlg.h"
#include "core/base/Allocation.h"
#include "core/res/CommandIds.h"
#include "core/view/ViewLayout.h"
#include "platform/Clipboard.h"

namespace tavix {
namespace {
// This follows the output in the message box but is not part of what gets copied, so the tests
// append it only when comparing messages.
const QString kQuestion = "\nDo you want the above output to be copied to the clipboard?\n";

class InspectionCommandsTest : public CommandFixture {
protected:
    void SetUp() override { SetData(QByteArray(0x40, '\0')); }
    // This only queues the answer; the test sends the command itself. The callback runs after this
    // function has returned, so it captures the two strings by value.
    void AnswerSelect(const QString& start, const QString& end)
    {
        responder.AnswerDialog([=](QDialog& d) {
            auto& dialog = dynamic_cast<CSelectBlockDlg&>(d);
            dialog.startEdit->setText(start);
            dialog.endEdit->setText(end);
            return PressOk(dialog);
        });
    }
};

TEST_F(InspectionCommandsTest, ManipulateBitsFollowsTheBoxes)
{
    QByteArray bytes(0x40, '\0');
    // 0x81 has bits 0 and 7 set and reads as 0x81 - 0x100 = -127 when signed.
    bytes[31] = '\x81';
    SetData(bytes);
    ViewTestAccess::State(view).layout.caretOffset = 31;
    responder.AnswerDialog([](QDialog& d) {
        auto& dialog = dynamic_cast<CManipulateBitsDlg&>(d);
        EXPECT_EQ(dialog.windowTitle(), "Manipulate bits");
        EXPECT_EQ(dialog.offsetLine, "Manipulate bits at offset 0x1f=31");
        EXPECT_EQ(dialog.valueLine, "Value: 0x81 , -127 signed, 129 unsigned.");
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(dialog.bitBoxes[i]->text(), QString("Bit %1").arg(i));
            EXPECT_EQ(dialog.bitBoxes[i]->isChecked(), i == 0 || i == 7) << i;
        }
        // Tab goes through them as they are shown, left to right.
        const auto nextTabStop = [](QWidget* w) {
            // The focus chain also holds widgets where Tab does not stop, such as labels, and
            // these are stepped over.
            do
                w = w->nextInFocusChain();
            while (!(w->focusPolicy() & Qt::TabFocus));
            return w;
        };
        // Bit 7 is the leftmost box, so the order runs down from 7 to 0.
        for (int i = 7; i > 0; --i)
            EXPECT_EQ(nextTabStop(dialog.bitBoxes[i]), dialog.bitBoxes[i - 1]) << i;
        // Clearing bit 7 turns 0x81 into 0x01, and the value line has to follow before OK is
        // pressed.
        dialog.bitBoxes[7]->click();
        EXPECT_EQ(dialog.valueLine, "Value: 0x1 , 1 signed, 1 unsigned.");
        // The labels are searched as well, since valueLine alone would not prove that the text on
        // show has changed.
        const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
            [](QLabel* l) { return l->text() == "Value: 0x1 , 1 signed, 1 unsigned."; }));
        return PressOk(dialog);
    });
    OnManipulateBits(view);
    EXPECT_EQ(doc.Data().At(31), 0x01);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(view.WindowText(), "[Untitled *] - tavix");
}

TEST_F(InspectionCommandsTest, ManipulateBitsOkAloneMarksModifiedCancelDoesNothing)
{
    QByteArray bytes(0x40, '\0');
    bytes[0] = '\x5a';
    SetData(bytes);
    responder.AnswerDialog([](QDialog& d) {
        dynamic_cast<CManipulateBitsDlg&>(d).bitBoxes[0]->click();
        return PressCancel(d);
    });
    view.OnCmdMsg(ID_MANIPULATE_BITS);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.Data().At(0), 0x5a);
    // OK without a click writes the same 0x5a back and still marks the document as modified.
    responder.AnswerDialog(PressOk);
    view.OnCmdMsg(ID_MANIPULATE_BITS);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.Data().At(0), 0x5a);

    ViewTestAccess::State(view).layout.caretOffset = 0x40; // the end-of-file position
    view.OnCmdMsg(ID_MANIPULATE_BITS);
    // With no bytes at all, offset 0 is outside the data too, but the message for an empty file
    // takes precedence.
    SetData({});
    ViewTestAccess::State(view).layout.caretOffset = 0;
    view.OnCmdMsg(ID_MANIPULATE_BITS);
    EXPECT_EQ(MessageIds(), (std::vector<int>{ IDS_BYTE_NOT_IN_FILE, IDS_FILE_EMPTY }));
}

TEST_F(InspectionCommandsTest, ManipulateBitsWithoutMemoryTellsAndKeepsTheByte)
{
    ViewTestAccess::State(view).layout.caretOffset = 5;
    responder.AnswerDialog([](QDialog& d) {
        dynamic_cast<CManipulateBitsDlg&>(d).bitBoxes[0]->click();
        return PressOk(d);
    });
    {
        // The inner block ends the shortage before the checks, so it affects the command alone.
        AllocationFailureScope noMemory; // no piece for the changed byte
        OnManipulateBits(view);
    }
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0].text, "Not enough memory");
    EXPECT_EQ(responder.messages[0].icon, MsgIcon::Error);
    EXPECT_EQ(doc.Data().At(5), 0);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(InspectionCommandsTest, FloatValuesInBothByteOrdersOfferedForCopying)
{
    // The length is passed because the literal starts with zero bytes and would otherwise be cut
    // to nothing. Read with the low byte first, the four bytes are 0x3fc00000, which is 1.5.
    SetData(QByteArray("\x00\x00\xc0\x3f", 4));
    // A known text on the clipboard lets the No answer be seen to leave it alone.
    QGuiApplication::clipboard()->setText("before");
    responder.AnswerMessage(IDNO);
    view.OnCmdMsg(ID_GET_FLOAT_VALUE);
    const QString little = "float size value:\n1.500000\n\nNot enough space for double size value.\n";
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0].text, little + kQuestion);
    EXPECT_EQ(responder.messages[0].caption, "Floating point values");
    EXPECT_EQ(responder.messages[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(responder.messages[0].icon, MsgIcon::Information);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");

    settings.binaryMode = kBigEndian;
    responder.AnswerMessage(IDYES);
    view.OnCmdMsg(ID_GET_FLOAT_VALUE);
    settings.binaryMode = kLittleEndian;
    // With the high byte first the same bytes are 0x0000c03f, a value near 7e-41 that prints as
    // zero in six decimals.
    const QString big = "float size value:\n0.000000\n\nNot enough space for double size value.\n";
    EXPECT_EQ(responder.messages[1].text, big + kQuestion);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), big);

    // From offset 1 three bytes remain, one too few for a float.
    ViewTestAccess::State(view).layout.caretOffset = 1;
    responder.AnswerMessage(IDNO);
    view.OnCmdMsg(ID_GET_FLOAT_VALUE);
    EXPECT_EQ(responder.messages[2].text,
        "Not enough space for float size value.\n\nNot enough space for double size value.\n" + kQuestion);
}

TEST_F(InspectionCommandsTest, FileProperties)
{
    SetData(QByteArray(1500, 'p'));
    doc.pathName = "props.bin";
    // 1500 / 16 is 93.75, so the last, partly filled line makes 94.
    ViewTestAccess::State(view).layout.lineCount = LineCountFor(1500, view.BytesPerLine());
    responder.AnswerMessage(IDYES);
    view.OnCmdMsg(ID_FILE_PROPERTIES);
    const QString text = "File name and path: " + QDir::current().absoluteFilePath("props.bin")
        + "\nFile size: 1500 bytes = 1 kilobytes.\n\nNumber of hexdump lines: 94.\n";
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0].text, text + kQuestion);
    EXPECT_EQ(responder.messages[0].caption, "File properties");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);

    ClipboardUnavailableScope closed;
    responder.AnswerMessage(IDYES);
    view.OnCmdMsg(ID_FILE_PROPERTIES);
    // The two property boxes do not appear in this list; the one id expected is that of the failed
    // copy.
    EXPECT_EQ(MessageIds(), std::vector<int>{ IDS_NO_CLIPBOARD_ACCESS });
}

TEST_F(InspectionCommandsTest, SelectBlockInEitherOrder)
{
    ViewTestAccess::State(view).layout.caretOffset = 5;
    ViewTestAccess::State(view).layout.topLine = 3; // the selection end's line 1 is above the window
    responder.AnswerDialog([](QDialog& d) {
        auto& dialog = dynamic_cast<CSelectBlockDlg&>(d);
        EXPECT_EQ(dialog.windowTitle(), "Select Block");
        // Both fields are prefilled with the caret offset in hex. The "20" entered below has no x
        // and is read as decimal.
        EXPECT_EQ(dialog.startEdit->text(), "x5");
        EXPECT_EQ(dialog.endEdit->text(), "x5");
        dialog.startEdit->setText("x10");
        dialog.endEdit->setText("20");
        return PressOk(dialog);
    });
    OnSelectBlock(view);
    EXPECT_EQ(view.State().layout.topLine, 1);
    EXPECT_TRUE(view.State().selection.selectionActive);
    EXPECT_EQ(view.State().selection.selStart, 16);
    EXPECT_EQ(view.State().selection.selEnd, 20);

    AnswerSelect("x20", "x10");
    view.OnCmdMsg(ID_SELECT_BLOCK);
    // The ends are stored as entered, so code that uses a selection must be ready for a start
    // greater than its end.
    EXPECT_EQ(view.State().selection.selStart, 32);
    EXPECT_EQ(view.State().selection.selEnd, 16);

    AnswerSelect("", "x8"); // an empty field keeps the caret offset
    view.OnCmdMsg(ID_SELECT_BLOCK);
    EXPECT_EQ(view.State().selection.selStart, 5);
    EXPECT_EQ(view.State().selection.selEnd, 8);

    AnswerSelect("x3", "x1000"); // cut to the last byte
    view.OnCmdMsg(ID_SELECT_BLOCK);
    EXPECT_EQ(view.State().selection.selEnd, 0x3f);
    // The caret has stayed at 5 through all these selections, which is also why the empty field
    // above gave 5.
    EXPECT_EQ(view.State().layout.caretOffset, 5);
    EXPECT_TRUE(responder.messages.empty());
}

TEST_F(InspectionCommandsTest, SelectBlockSelectsNothingInAnEmptyDocument)
{
    SetData(QByteArray());
    AnswerSelect("x0", "x10");
    view.OnCmdMsg(ID_SELECT_BLOCK);
    EXPECT_FALSE(view.State().selection.selectionActive);
}

TEST_F(InspectionCommandsTest, SelectBlockBringsTheSelectionEndIntoView)
{
    SetData(QByteArray(0x10000, 's'));
    // The window gets its size before the views are updated, so that the layout is worked out for
    // this height.
    view.resize(600, 200);
    view.GetDocument()->UpdateAllViews();
    ASSERT_EQ(view.State().layout.topLine, 0);
    AnswerSelect("x0", "xff00");
    view.OnCmdMsg(ID_SELECT_BLOCK);
    const LayoutState& l = view.State().layout;
    const std::int32_t endLine = 0xff00 / view.BytesPerLine();
    EXPECT_LE(l.topLine, endLine);
    // The comparison is strict because the last visible line is topLine + visibleLines - 1.
    EXPECT_GT(l.topLine + l.visibleLines, endLine);
    EXPECT_EQ(l.caretOffset, 0);
}

TEST_F(InspectionCommandsTest, SelectBlockRefusesWhatItCannotRead)
{
    responder.AnswerDialog([](QDialog& d) {
        auto& dialog = dynamic_cast<CSelectBlockDlg&>(d);
        // Either field can cause the refusal, and a negative number is no offset either. A refused
        // OK keeps the dialog open, so one dialog serves the three pairs and Cancel closes it.
        for (auto [start, end] : { std::pair{ "zz", "1" }, std::pair{ "1", "zz" }, std::pair{ "-1", "1" } }) {
            dialog.startEdit->setText(start);
            dialog.endEdit->setText(end);
            EXPECT_EQ(PressOk(dialog), QDialog::Rejected);
        }
        return PressCancel(dialog);
    });
    view.OnCmdMsg(ID_SELECT_BLOCK);
    // The parentheses make a vector of three equal ids, one message for each refused pair; braces
    // would make a list of two numbers.
    EXPECT_EQ(MessageIds(), std::vector<int>(3, IDS_OFFSET_NOT_VALID));
    EXPECT_FALSE(view.State().selection.selectionActive);
}
} // namespace
} // namespace tavix
