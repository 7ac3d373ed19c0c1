/*
 * Drives Edit > Go To through the view's command entry and reads the result from the view's state.
 * Answer queues a callback for the dialog before it sends ID_GO_TO, because the dialog opens and
 * closes inside OnCmdMsg. The callback's own checks therefore run first, and the caret, column and
 * top line are compared afterwards.
 */
#include <QDialog>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "CommandFixture.h"
#include "DialogButtons.h"
#include "ViewTestAccess.h"
#include "commands/GoToDlg.h"
#include "core/res/CommandIds.h"

namespace tavix {
// Edit > Go To on 0x1000 bytes, 16 a line.
namespace {

class GoToCommandTest : public CommandFixture {
protected:
    void SetUp() override
    {
        SetData(QByteArray(0x1000, 'g'));
        view.resize(600, 200);
        view.GetDocument()->UpdateAllViews();
    }
    // Answers the next dialog with `entry`; `prefilled` is what it must offer.
    void Answer(const QString& entry, const QString& prefilled)
    {
        responder.AnswerDialog([entry, prefilled](QDialog& d) {
            auto& dialog = dynamic_cast<CGoToDlg&>(d);
            EXPECT_EQ(dialog.windowTitle(), "Go To");
            EXPECT_EQ(dialog.edit->text(), prefilled);
            dialog.edit->setText(entry);
            return PressOk(dialog);
        });
        view.OnCmdMsg(ID_GO_TO);
    }
    const LayoutState& L() const { return view.State().layout; }
};

TEST_F(GoToCommandTest, MovesTheCaretInItsColumnAndOffersTheLastEntry)
{
    // Column and nibble start at 1 and a selection is active, so a kept column, a reset nibble and
    // a dropped selection can be told from defaults.
    ViewTestAccess::State(view).edit.editColumn = 1;
    ViewTestAccess::State(view).layout.caretNibble = 1;
    ViewTestAccess::State(view).selection = { 1, 2, 9, -1 };
    Answer("x800", "");
    EXPECT_EQ(L().caretOffset, 0x800);
    EXPECT_EQ(L().caretNibble, 0);
    EXPECT_EQ(view.State().edit.editColumn, 1);
    EXPECT_FALSE(view.State().selection.selectionActive);
    // A far line is brought to the middle of the window, as Home does.
    EXPECT_EQ(L().topLine, 0x80 - L().visibleLines / 2);
    ViewTestAccess::State(view).edit.editColumn = 0;
    // A sign counts from the caret: 0x800 + 16 = 0x810, and -0x10 then leads back to 0x800.
    Answer("+16", "x800");
    EXPECT_EQ(L().caretOffset, 0x810);
    EXPECT_EQ(view.State().edit.editColumn, 0);
    Answer("-0x10", "+16");
    EXPECT_EQ(L().caretOffset, 0x800);
    Answer("4096", "-0x10"); // the end-of-file position
    EXPECT_EQ(L().caretOffset, 0x1000);
    Answer("0", "4096");
    EXPECT_EQ(L().caretOffset, 0);
    EXPECT_EQ(L().topLine, 0);
    EXPECT_TRUE(responder.messages.empty());
}

TEST_F(GoToCommandTest, RefusesWhatItCannotUseAndKeepsTheFieldInFocus)
{
    ViewTestAccess::State(view).layout.caretOffset = 0x10;
    responder.AnswerDialog([](QDialog& d) {
        auto& dialog = dynamic_cast<CGoToDlg&>(d);
        // From caret 0x10, "-17" lands at -1 and "+xff1" at 0x1001, one past the last position
        // allowed. "12ab" has no hex prefix and "0x" no digits.
        for (const char* entry : { "", "zz", "12ab", "0x", "-17", "x1001", "+xff1" }) {
            dialog.edit->setText(entry);
            EXPECT_EQ(PressOk(dialog), QDialog::Rejected) << entry;
            EXPECT_EQ(dialog.focusWidget(), dialog.edit) << entry;
        }
        // A refused OK leaves the dialog open, so the loop needs this Cancel to end it.
        return PressCancel(dialog);
    });
    view.OnCmdMsg(ID_GO_TO);
    EXPECT_EQ(MessageIds(),
        std::vector<int>({ IDS_GOTO_NOT_VALID, IDS_GOTO_NOT_VALID, IDS_GOTO_NOT_VALID, IDS_GOTO_NOT_VALID,
            IDS_GOTO_BEFORE_START, IDS_GOTO_PAST_END, IDS_GOTO_PAST_END }));
    EXPECT_EQ(L().caretOffset, 0x10);
}

} // namespace
} // namespace tavix
