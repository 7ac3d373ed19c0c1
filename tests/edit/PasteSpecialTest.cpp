/*
 * Runs Paste Special through the view's command and its real dialog, then compares the document's
 * bytes. A test loads bytes and a caret, puts text on the clipboard and queues a scripted answer;
 * the command opens the dialog, the answer fills in its fields and accepts, and the view pastes
 * what the dialog holds. Some tests build the dialog alone to check its defaults and its number
 * ranges. Message boxes end up in the responder, so a refusal is seen as a recorded message
 * together with unchanged data.
 */
#include "edit/PasteSpecialDlg.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DocBytes.h"
#include "ScriptedResponder.h"
#include "SettingsFixture.h"
#include "ViewTestAccess.h"
#include "app/ViewCommands.h"
#include "core/base/Allocation.h"
#include "core/res/CommandIds.h"
#include "core/res/StringTable.h"
#include "doc/BynexDoc.h"
#include "view/BynexView.h"

namespace tavix {
namespace {
using Bytes = std::vector<std::uint8_t>;

Bytes Ascii(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

// What the user does in the text box.
using BoxEdit = std::function<void(QPlainTextEdit&)>;

// Types `keys` with the text cursor at `position`.
BoxEdit TypeAt(int position, QString keys, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Captures by value, since the edit runs later, while the dialog is open and the arguments of
    // TypeAt are gone. Positions count the characters the box shows, where a CR LF pair is one.
    return [=](QPlainTextEdit& box) {
        QTextCursor cursor = box.textCursor();
        cursor.setPosition(position);
        box.setTextCursor(cursor);
        QTest::keyClicks(&box, keys, modifiers);
    };
}

// Runs two edits in order. The second position counts in the text the first has left: after one
// character is typed into eight shown ones, the end is position 9.
BoxEdit Then(BoxEdit first, BoxEdit second)
{
    return [=](QPlainTextEdit& box) {
        first(box);
        second(box);
    };
}

struct Choice {
    // The defaults are those the dialog opens with: one copy, no skip, insert, codes kept as text.
    // The constructor lets a test write just the leading values, as in { 3, 0, 1 }, or {} for a
    // plain paste.
    Choice(int times = 1, int skip = 0, int mode = 1, bool valuesAsText = true, BoxEdit edit = {})
        : times(times)
        , skip(skip)
        , mode(mode)
        , valuesAsText(valuesAsText)
        , edit(std::move(edit))
    {
    }
    int times;
    int skip;
    int mode; // 0 overwrite, 1 insert
    bool valuesAsText;
    BoxEdit edit;
};

class PasteSpecialTest : public SettingsFixture {
protected:
    void Load(const std::string& bytes, std::int32_t caret)
    {
        // Replaces the data and sets the caret directly in the view's state, so no key or mouse
        // handling takes part and the document still counts as unmodified.
        ASSERT_TRUE(SetDocBytes(doc, Bytes(bytes.begin(), bytes.end())));
        ViewTestAccess::State(*view).layout.caretOffset = caret;
    }
    Bytes Contents() const { return DocBytes(doc); }

    // Runs Paste Special with the clipboard holding `clipboard`, answering the
    // dialog with `choice`.
    void Paste(const QString& clipboard, const Choice& choice)
    {
        // The clipboard has to be filled before the command runs, because the dialog takes its
        // text when it is constructed.
        QGuiApplication::clipboard()->setText(clipboard);
        // The handler is only stored here; it runs when the command below opens the dialog.
        responder.AnswerDialog([choice](QDialog& d) {
            auto& dialog = static_cast<CPasteSpecialDlg&>(d);
            dialog.timesField->setText(QString::number(choice.times));
            dialog.skipField->setText(QString::number(choice.skip));
            (choice.mode == 0 ? dialog.overwriteButton : dialog.insertButton)->setChecked(true);
            dialog.valuesAsTextBox->setChecked(choice.valuesAsText);
            // Without an edit the box is left untouched, which matters: untouched text is pasted
            // as it came from the clipboard, not as the box shows it.
            if (choice.edit)
                choice.edit(*dialog.textBox);
            // accept() checks the numbers itself and leaves the result alone when one is refused,
            // so the handler returns result() and not a fixed Accepted.
            dialog.accept();
            return dialog.result();
        });
        ASSERT_TRUE(view->OnCmdMsg(ID_EDIT_PASTE_SPECIAL));
    }

    ScriptedResponder responder;
    CBynexDoc doc;
    std::unique_ptr<CBynexView> view = std::make_unique<CBynexView>(&doc, settings, ViewCommandMaps());
};

TEST_F(PasteSpecialTest, DialogShowsTheClipboardAndTheDefaults)
{
    QGuiApplication::clipboard()->setText(QString::fromUtf8("A<bh:00>\xE2\x82\xAC\xCE\xA9"));
    CPasteSpecialDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), "Paste with dialogue");
    // Through the ANSI code page: the euro sign stays, omega has no ANSI form.
    EXPECT_EQ(dialog.textBox->toPlainText(), QString::fromUtf8("A<bh:00>\xE2\x82\xAC?"));
    EXPECT_EQ(dialog.timesField->text(), "1");
    EXPECT_EQ(dialog.skipField->text(), "0");
    EXPECT_TRUE(dialog.insertButton->isChecked());
    EXPECT_FALSE(dialog.overwriteButton->isChecked());
    EXPECT_TRUE(dialog.valuesAsTextBox->isChecked());
    EXPECT_EQ(dialog.overwriteButton->text(), "&Overwrite");
    EXPECT_EQ(dialog.insertButton->text(), "&Insert");
    EXPECT_EQ(dialog.valuesAsTextBox->text(), "Paste coded binary &values as text");
    QStringList labels;
    // The labels are looked up by type and compared by text, so their order in the dialog does not
    // matter. The & marks the mnemonic letter and is part of the text.
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        labels << label->text();
    EXPECT_TRUE(labels.contains("&Clipboard content (text):"));
    EXPECT_TRUE(labels.contains("&Paste data how many times:"));
    EXPECT_TRUE(labels.contains(" S&kip how many bytes between inserts/overwrites"));
    EXPECT_EQ(dialog.findChild<QGroupBox*>()->title(), "Paste mode");

    QGuiApplication::clipboard()->clear();
    CPasteSpecialDlg empty;
    EXPECT_TRUE(empty.textBox->toPlainText().isEmpty());
}

TEST_F(PasteSpecialTest, NumbersOutsideTheirRangesKeepTheDialogOpen)
{
    CPasteSpecialDlg dialog;
    // Each row breaks one rule: just below or just above a range, or not a number at all, which
    // has a message of its own without a range.
    const struct {
        QString times, skip, message;
    } cases[] = {
        { "0", "0", "Please enter an integer between 1 and 1000000." },
        { "1000001", "0", "Please enter an integer between 1 and 1000000." },
        { "x", "0", "Please enter an integer." },
        { "1", "-1", "Please enter an integer between 0 and 1000000." },
        { "1", "1000001", "Please enter an integer between 0 and 1000000." },
    };
    for (const auto& c : cases) {
        dialog.timesField->setText(c.times);
        dialog.skipField->setText(c.skip);
        // The dialog is used again for each row, so the result is put back first; it must still be
        // Rejected after a refused accept().
        dialog.setResult(QDialog::Rejected);
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << c.times.toStdString();
        ASSERT_FALSE(responder.messages.empty());
        EXPECT_EQ(responder.messages.back().text, c.message);
    }
    // Both upper limits are themselves allowed, and an accepted dialog hands the numbers over in
    // pasteTimes and skipBytes.
    dialog.timesField->setText("1000000");
    dialog.skipField->setText("1000000");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.pasteTimes, 1000000);
    EXPECT_EQ(dialog.skipBytes, 1000000);
}

TEST_F(PasteSpecialTest, InsertCopiesWithSkip)
{
    // Inserting leaves the caret where the first copy begins, here 0, and does not move it behind
    // the copies.
    Load("12", 0);
    Paste("AB", { 3, 0, 1 });
    EXPECT_EQ(Contents(), Ascii("ABABAB12"));
    EXPECT_EQ(view->State().layout.caretOffset, 0);
    EXPECT_TRUE(doc.IsModified());

    // One existing byte is skipped between the copies: AB, then the 1 that was there, then AB,
    // then the remaining 23.
    Load("123", 0);
    Paste("AB", { 2, 1, 1 });
    EXPECT_EQ(Contents(), Ascii("AB1AB23"));

    // At the end of the data the copies are appended; skipped bytes past the
    // end are zeros.
    Load("12", 2);
    Paste("AB", { 2, 0, 1 });
    EXPECT_EQ(Contents(), Ascii("12ABAB"));
    Load("12", 2);
    Paste("AB", { 2, 2, 1 });
    // The zeros stand between the copies; none follow the last one.
    EXPECT_EQ(Contents(), (Bytes{ '1', '2', 'A', 'B', 0, 0, 'A', 'B' }));
    EXPECT_EQ(view->State().layout.caretOffset, 2);
    EXPECT_TRUE(responder.messages.empty());
}

TEST_F(PasteSpecialTest, OverwriteNeedsTheWholeSpan)
{
    // The span counts the skip after each copy, the last included: 2 * (2 + 1) = 6 bytes. Five are
    // refused before any byte is written; six below are enough, and bytes 3 and 6 are stepped
    // over.
    Load("12345", 0);
    Paste("AB", { 2, 1, 0 });
    EXPECT_EQ(Contents(), Ascii("12345"));
    EXPECT_FALSE(doc.IsModified());
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0].text, "Not enough space for overwriting.");
    EXPECT_EQ(responder.messages[0].icon, MsgIcon::Error);

    Load("123456", 0);
    Paste("AB", { 2, 1, 0 });
    EXPECT_EQ(Contents(), Ascii("AB3AB6"));
    EXPECT_EQ(view->State().layout.caretOffset, 0);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(PasteSpecialTest, CodesDecodedOrPastedAsText)
{
    // 258 is 0x0102, so binaryMode 0 gives the low byte first and 1 the high byte first. A code
    // that cannot be read stays as text, and a backslash before < is dropped and leaves the <
    // itself.
    const struct {
        QString text;
        bool valuesAsText;
        int binaryMode;
        Bytes result;
    } cases[] = {
        { "<wd:258>", false, 0, { 0x02, 0x01 } },
        { "<wd:258>", false, 1, { 0x01, 0x02 } },
        { "<wd:258>", true, 0, Ascii("<wd:258>") },
        { "<bh:zz>", false, 0, Ascii("<bh:zz>") },
        { "a\\<b", false, 0, Ascii("a<b") },
    };
    for (const auto& c : cases) {
        settings.binaryMode = c.binaryMode;
        Load("", 0);
        Paste(c.text, { 1, 0, 1, c.valuesAsText });
        EXPECT_EQ(Contents(), c.result) << c.text.toStdString();
    }
}

TEST_F(PasteSpecialTest, TextAsTypedOrAsItCame)
{
    // Left alone, the clipboard text arrives byte for byte, line ends too.
    Load("", 0);
    Paste("a\r\nb\rc\x01", {});
    EXPECT_EQ(Contents(), Ascii("a\r\nb\rc\x01"));
    // Typed into the box, the box's text is pasted.
    Load("", 0);
    Paste("ignored", { 1, 0, 1, false, [](QPlainTextEdit& box) {
                          box.selectAll();
                          box.insertPlainText("x<bd:65>");
                      } });
    // The code <bd:65> was typed, not copied, and is decoded all the same: 65 is A.
    EXPECT_EQ(Contents(), Ascii("xA"));
}

TEST_F(PasteSpecialTest, EditedTextKeepsWhatTheUserLeftAlone)
{
    // The box shows every line end as its own separator and a no-break space
    // as it is; what the user did not touch is pasted as it came, and a line
    // break the user types is CR LF.
    const QString mixed = QString::fromLatin1("a\rb\nc\xA0"
                                              "d\r\n");
    // Shown, `mixed` has eight characters (a, separator, b, separator, c, no-break space, d,
    // separator). Position 9 is therefore the end once y is typed in front, and a backspace at 7
    // removes the d. The literal is split before the d because \xA0d would be read as one longer
    // hex escape.
    const struct {
        QString clipboard;
        bool valuesAsText;
        BoxEdit edit;
        Bytes result;
    } cases[] = {
        { "\r\n<bh:01>", true, TypeAt(8, "x"), Ascii("\r\n<bh:01>x") },
        { "\r\n<bh:01>", false, TypeAt(8, "x"), { 0x0D, 0x0A, 0x01, 'x' } },
        { mixed, true, Then(TypeAt(0, "y"), TypeAt(9, "z")),
            Ascii("ya\rb\nc\xA0"
                  "d\r\nz") },
        { mixed, true, TypeAt(7, "\b"), Ascii("a\rb\nc\xA0\r\n") },
        { "ab", true, TypeAt(1, "\r"), Ascii("a\r\nb") },
        { "ab", true, TypeAt(1, "\r", Qt::ShiftModifier), Ascii("a\r\nb") },
    };
    for (const auto& c : cases) {
        Load("", 0);
        Paste(c.clipboard, { 1, 0, 1, c.valuesAsText, c.edit });
        EXPECT_EQ(Contents(), c.result) << c.clipboard.toStdString();
    }
}

TEST_F(PasteSpecialTest, NothingToPasteChangesNothing)
{
    Load("12", 1);
    // Accepting an empty box and, below, cancelling the dialog must both leave the bytes and the
    // modified flag alone, without a message.
    Paste("", {});
    responder.AnswerDialog([](QDialog&) { return QDialog::Rejected; });
    ASSERT_TRUE(view->OnCmdMsg(ID_EDIT_PASTE_SPECIAL));
    EXPECT_EQ(Contents(), Ascii("12"));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(responder.messages.empty());
}

TEST_F(PasteSpecialTest, InsertWithoutMemoryChangesNothing)
{
    Load(std::string(100, 'a'), 50); // a full buffer: inserting must grow it
    QGuiApplication::clipboard()->setText("xyz");
    responder.AnswerDialog([](QDialog& d) {
        auto& dialog = static_cast<CPasteSpecialDlg&>(d);
        dialog.timesField->setText("1000");
        dialog.accept();
        // Set as the handler's last step, so that building and checking the dialog still get their
        // memory. One allocation succeeds and the next fails, which is the growth for 1000 * 3
        // inserted bytes.
        FailAllocationsAfter(1); // the text's bytes; then the document cannot grow
        return dialog.result();
    });
    ASSERT_TRUE(view->OnCmdMsg(ID_EDIT_PASTE_SPECIAL));
    // Allocation must work again before the checks below copy the document's bytes.
    ResetAllocationFailures();
    EXPECT_EQ(Contents(), Bytes(100, 'a'));
    EXPECT_EQ(view->State().layout.caretOffset, 50);
    EXPECT_FALSE(doc.IsModified());
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0].text, "Not enough memory for inserting.");
    EXPECT_EQ(responder.messages[0].icon, MsgIcon::Error);
}
} // namespace
} // namespace tavix
