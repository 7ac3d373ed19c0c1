#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

#include <algorithm>
#include <functional>

#include "CommandFixture.h"
#include "DialogButtons.h"
#include "ViewTestAccess.h"
#include "commands/DataCommands.h"
#include "commands/ExportHexdumpDlg.h"
#include "core/edit/ClipboardRules.h"
#include "core/res/CommandIds.h"
#include "edit/ClipboardCommands.h"
#include "edit/PasteSpecialDlg.h"
#include "platform/FindReplaceDialog.h"
#include "platform/LongWork.h"
#include "search/FindController.h"

namespace tavix {
namespace {
// The clock of the progress and what it saw: every step moves the time on
// by `tick` milliseconds; Cancel is pressed the first time the dialog shows.
class ProgressWatch {
public:
    explicit ProgressWatch(std::int64_t tick)
        : scope([this, tick] { return now += tick; }, [this](QProgressDialog* d) { Saw(d); })
    {
    }
    std::vector<bool> shown; // at each step
    int cancels = 0;
    QString label;
    bool modal = false;
    int value = -1; // of the bar, in thousandths
    int maximum = -1;

private:
    void Saw(QProgressDialog* dialog)
    {
        shown.push_back(dialog && dialog->isVisible());
        if (!dialog || cancels > 0)
            return;
        label = dialog->labelText();
        value = dialog->value();
        maximum = dialog->maximum();
        modal = dialog->windowModality() == Qt::ApplicationModal;
        ++cancels;
        QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
    }

    std::int64_t now = 0;
    LongWorkTestScope scope;
};

constexpr std::int64_t kSize = 6 * kProgressStride;

class LongWorkTest : public CommandFixture {
protected:
    void SetUp() override
    {
        QByteArray bytes(kSize, 'a');
        bytes.replace(16, 6, "needle");
        bytes.replace(kSize - 10, 6, "needle");
        SetData(bytes);
        path = WriteFile("file", "old");
    }
    // The export of the lines up to `last`, to a file or to the clipboard.
    void AnswerExport(bool toFile, std::int64_t last = kSize - 16)
    {
        responder.AnswerDialog([toFile, last](QDialog& d) {
            auto& dialog = dynamic_cast<CExportHexdumpDlg&>(d);
            dialog.startEdit->setText("x0");
            dialog.endEdit->setText(QStringLiteral("x%1").arg(last, 0, 16));
            (toFile ? dialog.toFile : dialog.toClipboard)->setChecked(true);
            return PressOk(dialog);
        });
    }
    QStringList Entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
    void Select(std::int64_t start, std::int64_t end)
    {
        ViewTestAccess::State(view).selection = { 1, start, end };
        ViewTestAccess::State(view).layout.caretOffset = start;
    }
    QString path;
};

TEST_F(LongWorkTest, TheDialogShowsAfterHalfASecondAndCancelStopsTheWork)
{
    ProgressWatch watch(100);
    LongWork work(&view, IDS_PROGRESS_SEARCHING);
    work.Begin(10 * kProgressStride);
    int done = 0;
    while (work.Advance(kProgressStride))
        ++done;
    // Steps 100 .. 400 ms after the start show nothing; the one at 500 ms
    // shows the dialog, whose Cancel ends the work there.
    EXPECT_EQ(watch.shown, (std::vector<bool>{ false, false, false, false, true }));
    EXPECT_EQ(done, 4);
    EXPECT_TRUE(work.Stopped());
    EXPECT_EQ(watch.label, "Searching...");
    EXPECT_EQ(watch.value, 500);
    EXPECT_EQ(watch.maximum, 1000);
    EXPECT_TRUE(watch.modal);
    work.Finish();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(LongWorkTest, TheWindowsPaintWhileTheWorkRuns)
{
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QApplication::processEvents();
    view.installEventFilter(&counter);
    ProgressWatch watch(kLongWorkPumpMs);
    LongWork work(&view, IDS_PROGRESS_SEARCHING);
    work.Begin(10 * kProgressStride);
    view.update();
    EXPECT_TRUE(work.Advance(kProgressStride));
    EXPECT_EQ(counter.paints, 1);
    EXPECT_EQ(watch.shown, std::vector<bool>{ false });
}

TEST_F(LongWorkTest, NoWindowClosesWhileTheWorkRuns)
{
    auto closes = [this] {
        QCloseEvent close;
        QApplication::sendEvent(&view, &close);
        return close.isAccepted();
    };
    LongWork work(&view, IDS_PROGRESS_SAVING);
    EXPECT_FALSE(closes());
    work.Finish();
    EXPECT_TRUE(closes());
}

TEST_F(LongWorkTest, ShortWorkShowsNoDialog)
{
    // From past the first match to the last: the progress is asked on the
    // way, whatever the chunks the document's bytes come in.
    ProgressWatch watch(kLongWorkPumpMs);
    ViewTestAccess::State(view).layout.caretOffset = 17;
    FindController::Of(view).state.findText = "needle";
    ASSERT_TRUE(view.OnCmdMsg(ID_EDIT_REPEAT));
    EXPECT_EQ(view.State().layout.caretOffset, kSize - 10);
    EXPECT_EQ(watch.cancels, 0);
    EXPECT_FALSE(watch.shown.empty());
    EXPECT_EQ(std::count(watch.shown.begin(), watch.shown.end(), true), 0);
}

// Each long command, cancelled at the first sight of its dialog, leaves the
// document, the caret and selection, the clipboard and the folder as they
// were, and shows no message.
TEST_F(LongWorkTest, CancelLeavesEverythingAsItWas)
{
    const QString source = WriteFile("source", QByteArray(kSize, 'b'));
    struct Case {
        const char* name;
        std::function<void()> run;
        std::int64_t selectionEnd = 20 << 20; // 20 MiB for Copy, Cut and Save selection as
    };
    const Case cases[] = {
        { "find next",
            [this] {
                FindController::Of(view).state.findText = "needle";
                view.OnCmdMsg(ID_EDIT_REPEAT);
            } },
        // The selection is the first match, so Replace All starts at once.
        { "replace all",
            [this] {
                FindController::Of(view).OnFindReplaceMessage(
                    { FR_REPLACEALL | FR_MATCHCASE, "needle", "pin" });
            },
            21 },
        { "save", [this] { EXPECT_FALSE(doc.DoSave(path)); } },
        { "save selection as",
            [this] {
                responder.AnswerFileName(path);
                view.OnCmdMsg(ID_SAVE_SELECTION_AS);
            } },
        { "export",
            [this] {
                AnswerExport(true);
                responder.AnswerFileName(path);
                view.OnCmdMsg(ID_EXPORT_HEXDUMP);
            } },
        { "export to the clipboard",
            [this] {
                // About 20 MB of text, within what the clipboard takes.
                AnswerExport(false, (4 << 20) - 16);
                view.OnCmdMsg(ID_EXPORT_HEXDUMP);
            } },
        { "insert file",
            [this, &source] {
                // Read whole, as a file below the threshold is: one above it is not read at all.
                const OnDemandThresholdScope whole(kOnDemandThreshold);
                responder.AnswerFileName(source);
                view.OnCmdMsg(ID_INSERT_FILE);
            } },
        { "paste special",
            [this] {
                QGuiApplication::clipboard()->setText("xyzw");
                responder.AnswerDialog([](QDialog& d) {
                    auto& dialog = static_cast<CPasteSpecialDlg&>(d);
                    dialog.timesField->setText("1000000");
                    dialog.skipField->setText("20");
                    dialog.insertButton->setChecked(true);
                    dialog.accept();
                    return dialog.result();
                });
                view.OnCmdMsg(ID_EDIT_PASTE_SPECIAL);
            } },
        { "copy", [this] { view.OnCmdMsg(ID_EDIT_COPY); } },
        { "cut", [this] { view.OnCmdMsg(ID_EDIT_CUT); } },
        { "count",
            [this] {
                FindController::Of(view).OnFindReplaceMessage({ FR_COUNT | FR_MATCHCASE, "needle", {} });
            } },
        { "find next of hex bytes",
            [this] {
                FindController::Of(view).state.findMode = FindMode::HexBytes;
                FindController::Of(view).state.findText = "6E 65 ?? 64";
                view.OnCmdMsg(ID_EDIT_REPEAT);
                FindController::Of(view).state.findMode = FindMode::Text;
            } },
        { "checksums", [this] { view.OnCmdMsg(ID_CHECKSUMS); } },
        { "statistics", [this] { view.OnCmdMsg(ID_STATISTICS); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Select(16, c.selectionEnd);
        QGuiApplication::clipboard()->setText("before");
        const QByteArray data = Data();
        const ViewState state = view.State();
        const QStringList entries = Entries();
        const std::int64_t memory = doc.Data().MemoryUsed();
        {
            ProgressWatch watch(1000);
            c.run();
            EXPECT_EQ(watch.cancels, 1);
        }
        EXPECT_TRUE(Data() == data);
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(doc.Data().MemoryUsed(), memory); // nothing the work added stays
        EXPECT_EQ(view.State().layout.caretOffset, state.layout.caretOffset);
        EXPECT_EQ(view.State().selection.selStart, state.selection.selStart);
        EXPECT_EQ(view.State().selection.selEnd, state.selection.selEnd);
        EXPECT_TRUE(view.State().selection.selectionActive);
        // Paste Special's text comes from the clipboard.
        EXPECT_EQ(
            QGuiApplication::clipboard()->text(), std::string(c.name) == "paste special" ? "xyzw" : "before");
        EXPECT_EQ(ReadFile(path), "old");
        EXPECT_EQ(Entries(), entries);
        EXPECT_TRUE(responder.messages.empty());
        responder.messages.clear();
    }
}

TEST_F(LongWorkTest, CopyAndExportRefuseATextTooLargeForTheClipboard)
{
    QGuiApplication::clipboard()->setText("before");
    // Zero bytes take seven characters each: 10 Mi of them take more than
    // the clipboard's 64 Mi; the refusal comes once the text is measured.
    SetData(QByteArray(10 << 20, '\0'));
    Select(0, (10 << 20) - 1);
    view.OnCmdMsg(ID_EDIT_COPY);
    // More bytes than the clipboard takes characters are refused at once.
    SetData(QByteArray(kMaxClipboardText + 1, 'a'));
    Select(0, kMaxClipboardText);
    view.OnCmdMsg(ID_EDIT_CUT);
    EXPECT_EQ(Data().size(), kMaxClipboardText + 1);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
    const QString tail
        = " bytes is too large for the clipboard, whose text takes at most 67108864 characters "
          "(a byte takes one to seven).\nUse File > Save selection as to write it to a file.";
    ASSERT_EQ(responder.messages.size(), 2u);
    EXPECT_EQ(responder.messages[0].text, "The selection of 10485760" + tail);
    EXPECT_EQ(responder.messages[1].text, "The selection of 67108865" + tail);
    // Nor is a hexdump too large for it made.
    AnswerExport(false);
    view.OnCmdMsg(ID_EXPORT_HEXDUMP);
    ASSERT_EQ(responder.messages.size(), 3u);
    EXPECT_EQ(responder.messages[2].text,
        "This hexdump of " + QString::number(kSize / 16 * 75)
            + " characters is too large for the clipboard, which takes at most 67108864.\n"
              "Export it to a file instead.");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
    // Just within the limit, it is copied.
    SetData(QByteArray(kMaxClipboardText, 'a'));
    Select(0, kMaxClipboardText - 1);
    view.OnCmdMsg(ID_EDIT_COPY);
    EXPECT_EQ(QGuiApplication::clipboard()->text().size(), kMaxClipboardText);
    EXPECT_EQ(responder.messages.size(), 3u);
}
} // namespace
} // namespace tavix
