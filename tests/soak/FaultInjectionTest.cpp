// Fault injection: every command that allocates runs with its k-th
// allocation failing, for k = 0, 1, 2, ... until it succeeds. Each failed
// run must leave the document as it was, show the command's message, and
// keep the view inside the data; under the sanitizers nothing may leak
// either.

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DialogButtons.h"
#include "DocBytes.h"
#include "SettingsFixture.h"
#include "SoakChecks.h"
#include "SoakModel.h"
#include "ViewTestAccess.h"
#include "app/ViewCommands.h"
#include "core/base/Allocation.h"
#include "core/res/CommandIds.h"
#include "doc/BynexDoc.h"
#include "edit/PasteSpecialDlg.h"
#include "platform/FindReplaceDialog.h"
#include "platform/Modal.h"
#include "search/FindController.h"
#include "view/BynexView.h"

namespace tavix {
namespace {
// Answers with fixed replies and records the messages; unlike the scripted
// responder it does not mind answers a failing run never asked for.
class FixedResponder : public ModalResponder {
public:
    // Registering replaces whatever responder was set before, and the destructor leaves none
    // instead of restoring it. In Check the clean run's responder is still alive when the one for
    // each k takes over, but its command has already run by then.
    FixedResponder() { SetModalResponder(this); }
    ~FixedResponder() override { SetModalResponder(nullptr); }

    // A box with only an OK button gets IDOK, and every other box gets questionAnswer. The text is
    // kept so that Check can compare it with the messages the case allows.
    int Message(const MessageRequest& request) override
    {
        messages.push_back(request.text.toStdString());
        return request.buttons == MsgButtons::Ok ? IDOK : questionAnswer;
    }
    // Without a fillDialog the dialog is accepted with the values it opened with.
    int Dialog(QDialog& dialog) override { return fillDialog ? fillDialog(dialog) : PressOk(dialog); }
    QString FileName(const FileRequest&) override { return fileName; }

    std::vector<std::string> messages;
    int questionAnswer = IDYES;
    std::function<int(QDialog&)> fillDialog;
    QString fileName;
};

// One command under test. Check calls run once without failures and then once for each k, each
// time on a new view and a new responder, so run has to set the caret, modes, selection and
// answers itself and may not count on anything from an earlier call.
struct FaultCase {
    const char* name;
    std::function<void(CBynexView&, FixedResponder&)> run;
    // The messages a failure may show; none for a command that fails with a
    // beep only.
    std::vector<std::string> messages;
    // When set, success is judged by the clipboard text instead of the bytes. The document must
    // still be unchanged after a failed run.
    bool clipboardResult = false; // the command's result is the clipboard text
};

class FaultInjection : public SettingsFixture {
protected:
    FaultInjection()
        : SettingsFixture(16, 6)
    {
        // Every third byte is 'A' and the others are their own index cut to eight bits. Index 65
        // is not a multiple of three but has the value of 'A' itself, so the 300 bytes hold 101 of
        // them, with two side by side at 65 and 66.
        for (int i = 0; i < 300; ++i)
            original.push_back(static_cast<std::uint8_t>(i % 3 == 0 ? 'A' : i));
        diskPath = dir.filePath(QStringLiteral("doc.bin"));
        // The file on disk differs from `original` in both size and content, so loading it again
        // is a change that Check can see.
        WriteFile(diskPath, Bytes(120, 0x5A));
        insertPath = dir.filePath(QStringLiteral("insert.bin"));
        WriteFile(insertPath, Bytes(64, 0x33));
    }
    static void WriteFile(const QString& path, const Bytes& b)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(b.data()), static_cast<qint64>(b.size()));
    }

    // A fresh document holding `original` in a block of exactly its size,
    // so that any growth must allocate, shown in one view.
    void Fresh()
    {
        // The view goes first because it is a child of the window: deleting the window first would
        // delete the view too, and the unique_ptr would then delete it a second time. The old
        // document is replaced only after the view that points to it is gone.
        view.reset();
        window.reset();
        doc = std::make_unique<CBynexDoc>();
        ASSERT_TRUE(SetDocBytes(*doc, original));
        doc->pathName = diskPath;
        doc->untitled = false;
        window = std::make_unique<QWidget>();
        window->resize(500, 300);
        view = std::make_unique<CBynexView>(doc.get(), settings, ViewCommandMaps(), window.get());
        view->setGeometry(0, 0, 500, 300);
        window->show();
        // This is the data for the paste cases and the marker for the clipboard cases, where
        // finding it again means that the command put nothing there.
        QApplication::clipboard()->setText(QStringLiteral("hello"));
    }

    Bytes DocBytes() const { return tavix::DocBytes(*doc); }

    // Runs the case with no failure, then with the k-th allocation failing
    // for every k until it succeeds.
    void Check(const FaultCase& c)
    {
        SCOPED_TRACE(c.name);
        Fresh();
        FixedResponder clean;
        // The run without failures defines the expected result, so a case needs no expected bytes
        // of its own.
        c.run(*view, clean);
        const Bytes success = DocBytes();
        const QString successClip = QApplication::clipboard()->text();
        // A command whose result equals the starting state would make a failed run look like a
        // finished one, and the loop below would stop at once.
        if (c.clipboardResult)
            ASSERT_NE(successClip, QStringLiteral("hello"));
        else
            ASSERT_NE(success, original) << "the command changes nothing";

        // k is the number of allocations let through before the failure. A command that needs two
        // of them fails for k = 0 and k = 1 and completes at k = 2, which ends the loop.
        int k = 0;
        for (;; ++k) {
            // The limit ends the test when no run ever reaches the clean result; otherwise the
            // loop would not stop.
            ASSERT_LT(k, 100) << "the command never succeeds";
            Fresh();
            FixedResponder responder;
            // Armed only after Fresh, so that building the document and view neither fails nor
            // uses up the count, and reset right after the command, before the checks allocate
            // strings and byte copies of their own.
            FailAllocationsAfter(k);
            c.run(*view, responder);
            ResetAllocationFailures();
            const Bytes after = DocBytes();
            const bool done
                = c.clipboardResult ? QApplication::clipboard()->text() == successClip : after == success;
            // This also covers the final, successful run, since it comes before the break. Passing
            // false leaves the ends of the selection unchecked.
            EXPECT_EQ(CheckViewState(view->State(), doc->Size(), false), "") << "k = " << k;
            if (done)
                break;
            EXPECT_TRUE(after == original)
                << "k = " << k << ": the document changed to " << after.size() << " bytes";
            if (c.clipboardResult) {
                EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("hello")) << "k = " << k;
            }
            // An empty list counts as told from the start. Otherwise one matching message is
            // enough, and further messages beside it do no harm.
            bool told = c.messages.empty();
            for (const std::string& m : responder.messages)
                told = told || std::find(c.messages.begin(), c.messages.end(), m) != c.messages.end();
            EXPECT_TRUE(told) << "k = " << k << ": "
                              << (responder.messages.empty() ? std::string("no message")
                                                             : responder.messages.back());
        }
        // Stopping at k = 0 means that the command reached its result although its first
        // allocation was set to fail, so the case exercised no failure at all.
        EXPECT_GT(k, 0) << "the command allocates nothing";
    }

    QTemporaryDir dir;
    QString diskPath, insertPath;
    Bytes original;
    // Members are destroyed in reverse order, which gives the same sequence as in Fresh: view,
    // window, document. Keep the declarations in this order.
    std::unique_ptr<CBynexDoc> doc;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<CBynexView> view;
};

// The text is passed along with the key, so the character that arrives does not depend on a
// keyboard layout or on Shift.
void Type(CBynexView& v, Qt::Key key, const QString& text)
{
    QTest::sendKeyEvent(QTest::Click, &v, key, text, Qt::NoModifier);
}

// Writes the selection straight into the state, past the view's own mouse and key handling. Both
// ends are selected bytes, so 10 to 40 covers 31 of them, and start may be greater than end.
void Select(CBynexView& v, std::int32_t start, std::int32_t end)
{
    ViewTestAccess::State(v).selection = { 1, start, end };
}

TEST_F(FaultInjection, TypingAtTheEndAndInserting)
{
    // The caret stands at 300, one past the last byte, where there is no byte to overwrite and the
    // document has to grow.
    Check({ "hex digit at the end",
        [](CBynexView& v, FixedResponder&) {
            ViewTestAccess::State(v).layout.caretOffset = v.DocSize();
            Type(v, Qt::Key_A, QStringLiteral("a"));
        },
        { "Not enough memory for inserting character." } });
    Check({ "hex digit inserted",
        [](CBynexView& v, FixedResponder&) {
            ViewTestAccess::State(v).edit.insertMode = true;
            ViewTestAccess::State(v).layout.caretOffset = 5;
            Type(v, Qt::Key_B, QStringLiteral("b"));
        },
        { "Not enough memory for inserting." } });
    // editColumn 1 sends the key to the character column; 'x' would be no hex digit in the other
    // one.
    Check({ "character inserted",
        [](CBynexView& v, FixedResponder&) {
            ViewTestAccess::State(v).edit.insertMode = true;
            ViewTestAccess::State(v).edit.editColumn = 1;
            ViewTestAccess::State(v).layout.caretOffset = 7;
            Type(v, Qt::Key_X, QStringLiteral("x"));
        },
        { "Not enough memory for inserting." } });
}

TEST_F(FaultInjection, ClipboardCommands)
{
    // Two messages are allowed because the failure can strike at different stages of the command.
    // The result is judged by the remaining bytes, not by the clipboard.
    Check({ "cut",
        [](CBynexView& v, FixedResponder&) {
            Select(v, 10, 40);
            v.OnCmdMsg(ID_EDIT_CUT);
        },
        { "Cannot get access to clipboard", "Could not cut data" } });
    // The selection runs backwards, from 40 down to 10, so the copy also has to cope with a start
    // behind its end.
    Check({ "copy",
        [](CBynexView& v, FixedResponder&) {
            Select(v, 40, 10);
            v.OnCmdMsg(ID_EDIT_COPY);
        },
        { "Not enough memory for copying" }, true });
    Check({ "paste inserted",
        [](CBynexView& v, FixedResponder& r) {
            r.questionAnswer = IDYES;
            ViewTestAccess::State(v).layout.caretOffset = 3;
            v.OnCmdMsg(ID_EDIT_PASTE);
        },
        { "Not enough memory for inserting" } });
    Check({ "paste appended",
        [](CBynexView& v, FixedResponder& r) {
            r.questionAnswer = IDYES;
            ViewTestAccess::State(v).layout.caretOffset = v.DocSize();
            v.OnCmdMsg(ID_EDIT_PASTE);
        },
        { "Not enough memory for inserting" } });
    Check({ "paste special, three copies inserted",
        [](CBynexView& v, FixedResponder& r) {
            r.fillDialog = [](QDialog& d) {
                auto& dialog = dynamic_cast<CPasteSpecialDlg&>(d);
                // Typed into the box, as a user would.
                dialog.textBox->setPlainText(QStringLiteral("<bh:00>xy"));
                // setPlainText clears the modified flag, which real typing would set, so it is set
                // by hand.
                dialog.textBox->document()->setModified(true);
                dialog.timesField->setText(QStringLiteral("3"));
                dialog.insertButton->setChecked(true);
                return PressOk(dialog);
            };
            ViewTestAccess::State(v).layout.caretOffset = 20;
            v.OnCmdMsg(ID_EDIT_PASTE_SPECIAL);
        },
        { "Not enough memory for inserting.", "Not enough memory for inserting" } });
}

TEST_F(FaultInjection, DataCommands)
{
    Check({ "append",
        [](CBynexView& v, FixedResponder& r) {
            r.fillDialog = [](QDialog& d) {
                d.findChild<QLineEdit*>()->setText(QStringLiteral("50"));
                return PressOk(d);
            };
            v.OnCmdMsg(ID_APPEND);
        },
        { "Not enough memory for appending." } });
    Check({ "insert file",
        [this](CBynexView& v, FixedResponder& r) {
            r.fileName = insertPath;
            ViewTestAccess::State(v).layout.caretOffset = 100;
            v.OnCmdMsg(ID_INSERT_FILE);
        },
        { "Not enough memory to read data from file", "Could not insert data" } });
    Check({ "export hexdump to the clipboard",
        [](CBynexView& v, FixedResponder& r) {
            r.fillDialog = [](QDialog& d) {
                // The button is found by its label, and leaving out the first letter matches it
                // with either a capital or a small c.
                const QList<QRadioButton*> radios = d.findChildren<QRadioButton*>();
                for (QRadioButton* radio : radios)
                    if (radio->text().contains(QStringLiteral("lipboard")))
                        radio->setChecked(true);
                return PressOk(d);
            };
            v.OnCmdMsg(ID_EXPORT_HEXDUMP);
        },
        { "Not enough memory for copy to clipboard." }, true });
    Check({ "revert", [](CBynexView& v, FixedResponder&) { v.OnCmdMsg(ID_REVERT); },
        { "Not enough memory to load file." } });
}

TEST_F(FaultInjection, ReplaceAll)
{
    // A failed Replace All only beeps, as every failure of the dialog does.
    Check({ "replace all",
        [](CBynexView& v, FixedResponder&) {
            ViewTestAccess::State(v).layout.caretOffset = 0;
            v.OnCmdMsg(ID_EDIT_REPLACE);
            // The dialog is fetched from the controller's state and worked directly, so the
            // responder's fillDialog plays no part here.
            auto* dialog = qobject_cast<CFindReplaceDialog*>(FindController::Of(v).state.findDialog.data());
            ASSERT_NE(dialog, nullptr);
            dialog->findEdit->setText(QStringLiteral("A"));
            // Each match grows from one byte to three, so the result cannot fit the exactly sized
            // block that Fresh provides.
            dialog->replaceEdit->setText(QStringLiteral("BBB"));
            dialog->replaceAllButton->click();
            dialog->cancelButton->click();
        },
        {} });
}
} // namespace
} // namespace tavix
