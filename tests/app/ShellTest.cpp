/*
 * Drives the whole application through its main window: start-up arguments, command routing, keys,
 * child windows, the status bar, closing with unsaved changes and the recent file list. Each test
 * starts an AppSession, sends commands by RouteCommand or by simulated keys, and then reads
 * documents, views and widgets through App() and Frame(). Where a command would wait for the user,
 * a modal responder answers in place of the dialog, so it has to be installed before that command
 * runs.
 */
#include <QAction>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include "AppSession.h"
#include "ScriptedResponder.h"
#include "TestFiles.h"
#include "app/BynexApp.h"
#include "app/ChildFrame.h"
#include "app/MainFrame.h"
#include "core/res/CommandIds.h"
#include "doc/BynexDoc.h"
#include "platform/Modal.h"
#include "view/BynexView.h"

namespace tavix {
namespace {
// Valid only while a session has a main frame, since the pointer is used unchecked.
CMainFrame& Frame()
{
    return *App().MainFrame();
}

// Asks the routing directly, so the answer is current even when no menu has been prepared.
bool Enabled(int id)
{
    return Frame().QueryCommand(id).enabled;
}

TEST(Startup, NoArgumentsOpensNothing)
{
    AppSession session;
    ASSERT_TRUE(session.started);
    EXPECT_TRUE(App().DocTemplate().Documents().empty());
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_EQ(Frame().windowTitle(), "Kelvor Software Hex Editor");
}

// -S gives the start and -L the length, in decimal or with 0x. The end is inclusive: 16 + 8 - 1 =
// 23.
TEST(Startup, FileAndRangeGoToTheFirstView)
{
    QTemporaryDir dir;
    const QString path = WriteFile(dir, "data.bin", QByteArray(64, 'x'));
    AppSession session({ path, "-S0x10", "-L8" });
    ASSERT_TRUE(session.started);
    ASSERT_EQ(App().DocTemplate().Documents().size(), 1u);
    CBynexDoc* doc = App().DocTemplate().Documents().front();
    EXPECT_EQ(doc->Size(), 64);
    EXPECT_EQ(doc->GetTitle(), "data.bin");
    const SelectionState& sel = doc->Views().front()->State().selection;
    EXPECT_TRUE(sel.selectionActive);
    EXPECT_EQ(sel.selStart, 16);
    EXPECT_EQ(sel.selEnd, 23);
}

// 5 + 1 - 1 = 5, so start and end meet, and a range of one byte leaves the selection inactive.
TEST(Startup, EqualStartAndEndSelectNothing)
{
    QTemporaryDir dir;
    const QString path = WriteFile(dir, "data.bin", QByteArray(64, 'x'));
    AppSession session({ path, "-S5", "-L1" });
    ASSERT_TRUE(session.started);
    EXPECT_FALSE(App().DocTemplate().Documents().front()->Views().front()->State().selection.selectionActive);
}

// A length of 0 puts the end one before the start, which wraps round in 32 bits. The view must cut
// that to the 64 bytes of the file.
TEST(Startup, RangePastTheDataIsCutToIt)
{
    QTemporaryDir dir;
    const QString path = WriteFile(dir, "data.bin", QByteArray(64, 'x'));
    AppSession session({ path, "-L0" }); // 0 to 0xFFFFFFFF
    ASSERT_TRUE(session.started);
    const SelectionState& sel = App().DocTemplate().Documents().front()->Views().front()->State().selection;
    EXPECT_TRUE(sel.selectionActive);
    // The smaller and larger ends are compared because the test does not depend on the direction
    // of the selection.
    EXPECT_EQ(std::min(sel.selStart, sel.selEnd), 0);
    EXPECT_LE(std::max(sel.selStart, sel.selEnd), 64);
}

TEST(Startup, FileThatCannotBeOpenedEndsStartUp)
{
    // Declared before the session, because the message already appears while the session starts.
    ScriptedResponder responder;
    QTemporaryDir dir;
    AppSession session({ dir.filePath("missing.bin") });
    EXPECT_FALSE(session.started);
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_TRUE(responder.messages[0].text.contains("missing.bin"));
    // A start-up that failed still has to be ended, and its result is 1.
    EXPECT_EQ(session.End(), 1);
}

// The same ids are asked before and after a document exists, which shows who answers: Save turns
// on with the document, while Undo stays off because an empty history has nothing to take back.
TEST(Routing, UnhandledCommandsAreDisabled)
{
    AppSession session;
    // Without a document: the application and the frame answer.
    EXPECT_TRUE(Enabled(ID_FILE_NEW));
    EXPECT_TRUE(Enabled(ID_VIEW_OPTIONS));
    EXPECT_TRUE(Enabled(ID_APP_ABOUT));
    EXPECT_FALSE(Enabled(ID_FILE_SAVE));
    EXPECT_FALSE(Enabled(ID_FILE_MRU_FILE1)); // no recent files yet
    EXPECT_FALSE(Enabled(ID_EDIT_UNDO));
    App().OnFileNew();
    EXPECT_TRUE(Enabled(ID_FILE_SAVE)); // the document answers
    EXPECT_TRUE(Enabled(ID_FILE_CLOSE));
    EXPECT_TRUE(Enabled(ID_WINDOW_NEW)); // the main frame answers
    EXPECT_FALSE(Enabled(ID_EDIT_UNDO)); // the view answers: nothing to undo yet
    constexpr int kNobodys = 40169; // a command id no table has
    EXPECT_FALSE(Enabled(kNobodys)); // nobody answers, ever
    // The return value tells whether anyone handled the command, so an unknown id is reported and
    // not just dropped.
    EXPECT_FALSE(Frame().RouteCommand(kNobodys));

    // The menu shows the states when it opens.
    QMenu* edit = Frame().MenuPopups()[1];
    Frame().PrepareMenu(edit);
    // The action's own state is read here, which PrepareMenu brings up to date from the routing.
    EXPECT_FALSE(Frame().CommandAction(ID_EDIT_UNDO)->isEnabled());
    Frame().PrepareMenu(Frame().MenuPopups()[0]);
    EXPECT_TRUE(Frame().CommandAction(ID_FILE_SAVE_AS)->isEnabled());
}

// The same key must work from the frame, when there is no document, and from a view that has the
// focus of typing.
TEST(Routing, KeysOfTheAcceleratorTableSendTheirCommands)
{
    AppSession session;
    QTest::keyClick(&Frame(), Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(App().DocTemplate().Documents().size(), 1u);
    CBynexView* view = App().DocTemplate().Documents().front()->Views().front();
    QTest::keyClick(view, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(App().DocTemplate().Documents().size(), 2u);
    // Undo's and Redo's keys take back and make again the byte typed, and
    // none reaches the view as a key.
    view = App().DocTemplate().Documents().back()->Views().front();
    CBynexDoc& doc = *view->GetDocument();
    // Two hex digits make one byte, 0x41, so the document grows to a size of 1 and not 2.
    QTest::keyClicks(view, "41");
    ASSERT_EQ(doc.Size(), 1);
    // The rows depend on their order, as each starts from the state the one before left: the size
    // goes from 1 to 0, 1, 0 and back to 1.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::int32_t size;
    } keys[] = {
        { Qt::Key_Z, Qt::ControlModifier, 0 },
        { Qt::Key_Y, Qt::ControlModifier, 1 },
        { Qt::Key_Backspace, Qt::AltModifier, 0 },
        { Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, 1 },
    };
    for (const auto& k : keys) {
        QTest::keyClick(view, k.key, k.modifiers);
        EXPECT_EQ(doc.Size(), k.size) << k.key;
    }
    // The size alone would not show that redo restored the right byte.
    EXPECT_EQ(doc.Data().At(0), 0x41);
    EXPECT_EQ(App().DocTemplate().Documents().size(), 2u);
}

// Counts the presses of other keys than modifiers that reach a widget.
class KeyCounter : public QObject {
public:
    int presses = 0;
    // Returns false so that the view still gets every event; the filter only watches. A key taken
    // as a shortcut does not arrive as a KeyPress and so is not counted.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // The comparison adds 1 or 0. Modifiers are left out because QTest::keyClick also
            // sends presses for Ctrl, Shift and Alt themselves.
            presses += key != Qt::Key_Control && key != Qt::Key_Shift && key != Qt::Key_Alt;
        }
        return false;
    }
};

// Dismisses every message box and dialog the commands behind the keys open.
class DismissAll : public ModalResponder {
public:
    // Installs itself and keeps the responder it replaces, so that scopes can nest.
    DismissAll()
        : previous(SetModalResponder(this))
    {
    }
    // Puts the earlier responder back; otherwise later dialogs would call a destroyed object.
    ~DismissAll() override { SetModalResponder(previous); }
    int Message(const MessageRequest&) override { return IDCANCEL; }
    // 0 is QDialog::Rejected. The dialog is never run, so nothing waits for input.
    int Dialog(QDialog&) override { return 0; }
    // An empty name stands for a cancelled file dialog.
    QString FileName(const FileRequest&) override { return {}; }

private:
    // Not owned: kept only to be handed back.
    ModalResponder* previous;
};

TEST(Routing, MenuKeysNeverReachTheViewAsCharacters)
{
    AppSession session;
    // Needed before the keys are sent, since several of them open dialogs that would otherwise
    // block the test.
    DismissAll dismiss;
    App().OnFileNew();
    CBynexView* view = App().DocTemplate().Documents().front()->Views().front();
    KeyCounter counter;
    view->installEventFilter(&counter);
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[]
        = { { Qt::Key_E, Qt::ControlModifier }, { Qt::Key_F, Qt::ControlModifier },
              { Qt::Key_F3, Qt::NoModifier }, { Qt::Key_H, Qt::ControlModifier },
              { Qt::Key_B, Qt::ControlModifier }, { Qt::Key_L, Qt::ControlModifier },
              { Qt::Key_Return, Qt::AltModifier }, { Qt::Key_Insert, Qt::NoModifier },
              { Qt::Key_R, Qt::AltModifier }, { Qt::Key_W, Qt::ControlModifier },
              { Qt::Key_W, Qt::AltModifier }, { Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier },
              { Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier }, { Qt::Key_Delete, Qt::NoModifier },
              { Qt::Key_F6, Qt::NoModifier } };
    for (auto [key, modifiers] : keys)
        QTest::keyClick(view, key, modifiers);
    EXPECT_EQ(counter.presses, 0);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr); // Alt+W is not the Window menu's mnemonic
    // Alt+R switched read-only mode on; off again, so that the view takes typing.
    QTest::keyClick(view, Qt::Key_R, Qt::AltModifier);
    // Keys outside the tables are the view's.
    QTest::keyClick(view, Qt::Key_Q, Qt::ControlModifier);
    // The menu text names TAB for switching between hex and characters, yet this key comes to the
    // view as an ordinary press.
    QTest::keyClick(view, Qt::Key_Tab);
    QTest::keyClick(view, Qt::Key_7);
    // Ctrl+Q, Tab and 7. The second Alt+R went to its command and adds nothing.
    EXPECT_EQ(counter.presses, 3);
}

TEST(Frames, OpenAsksForAFileInTheActiveDocumentsFolder)
{
    QTemporaryDir dir;
    const QString first = WriteFile(dir, "first.bin", "1");
    const QString second = WriteFile(dir, "second.bin", "22");
    AppSession session({ first });
    ScriptedResponder responder;
    // The answer is queued before the command, because RouteCommand returns only after the file
    // has been asked for and opened.
    responder.AnswerFileName(second);
    Frame().RouteCommand(ID_FILE_OPEN);
    ASSERT_EQ(responder.fileRequests.size(), 1u);
    EXPECT_FALSE(responder.fileRequests[0].save);
    EXPECT_EQ(responder.fileRequests[0].caption, "Open");
    // The folder alone is proposed, without the name of the active file.
    EXPECT_EQ(responder.fileRequests[0].proposedName, dir.path());
    ASSERT_EQ(App().DocTemplate().Documents().size(), 2u);
    // Two bytes identify second.bin, as first.bin holds only one.
    EXPECT_EQ(Frame().ActiveChild()->Document()->Size(), 2);
}

TEST(Frames, WindowArrangement)
{
    AppSession session;
    for (int i = 0; i < 3; ++i)
        App().OnFileNew();
    // The list comes in order of creation, so windows[0] stays the first document's window however
    // the windows are later stacked.
    const QList<QMdiSubWindow*> windows = Frame().MdiArea()->subWindowList();
    Frame().RouteCommand(ID_WINDOW_TILE_HORZ);
    EXPECT_FALSE(windows[0]->geometry().intersects(windows[1]->geometry()));
    Frame().RouteCommand(ID_WINDOW_CASCADE);
    EXPECT_NE(windows[0]->pos(), windows[1]->pos());
    for (QMdiSubWindow* w : windows)
        w->showMinimized();
    Frame().RouteCommand(ID_WINDOW_ARRANGE);
    const int bottom = Frame().MdiArea()->viewport()->height();
    // QRect::bottom() is top + height - 1, hence the + 1 to reach the viewport's height. The
    // minimised windows stand in a row along that edge, starting from the left.
    for (QMdiSubWindow* w : windows)
        EXPECT_EQ(w->geometry().bottom() + 1, bottom);
    EXPECT_EQ(windows[0]->x(), 0);
    EXPECT_EQ(windows[1]->x(), windows[0]->width());
}

TEST(Frames, ToolbarAndStatusBarToggleWithCheckMarks)
{
    AppSession session;
    QAction* toolbar = Frame().CommandAction(ID_VIEW_TOOLBAR);
    QAction* status = Frame().CommandAction(ID_VIEW_STATUS_BAR);
    // Check marks change only on preparing the menu, so it is prepared again after the toggles.
    // Without a document, index 1 is View.
    Frame().PrepareMenu(Frame().MenuPopups()[1]);
    EXPECT_TRUE(toolbar->isChecked());
    EXPECT_TRUE(status->isChecked());
    Frame().RouteCommand(ID_VIEW_TOOLBAR);
    Frame().RouteCommand(ID_VIEW_STATUS_BAR);
    EXPECT_FALSE(Frame().ToolBar()->isVisible());
    EXPECT_FALSE(Frame().statusBar()->isVisible());
    Frame().PrepareMenu(Frame().MenuPopups()[1]);
    EXPECT_FALSE(toolbar->isChecked());
    EXPECT_FALSE(status->isChecked());
    Frame().RouteCommand(ID_VIEW_TOOLBAR);
    Frame().RouteCommand(ID_VIEW_STATUS_BAR);
    EXPECT_TRUE(Frame().ToolBar()->isVisible());
    EXPECT_TRUE(Frame().statusBar()->isVisible());

    // The View menu is the one way: a right click on the bars opens no menu.
    bool popupSeen = false;
    // A context menu would run its own event loop and hold up the test. The timer fires inside
    // that loop, notes the popup and closes it.
    QTimer::singleShot(0, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popupSeen = true;
            popup->close();
        }
    });
    QContextMenuEvent click(
        QContextMenuEvent::Mouse, QPoint(5, 5), Frame().ToolBar()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(Frame().ToolBar(), &click);
    // Lets the timer fire even if no menu opened, while popupSeen, which it captures by reference,
    // still exists.
    QCoreApplication::processEvents();
    EXPECT_FALSE(popupSeen);
}

TEST(Frames, StatusBarPromptAndIndicators)
{
    AppSession session;
    EXPECT_EQ(Frame().PromptText(), "Ready");
    // Qt sends this event when an item with a status tip is highlighted; sending it by hand checks
    // the frame's handling without opening a menu.
    QStatusTipEvent tip(Frame().CommandAction(ID_VIEW_OPTIONS)->statusTip());
    QApplication::sendEvent(&Frame(), &tip);
    EXPECT_EQ(Frame().PromptText(), "Edit Options");
    // Braces are needed: with parentheses the line would declare a function. An empty tip brings
    // back the idle prompt.
    QStatusTipEvent idle{ QString() };
    QApplication::sendEvent(&Frame(), &idle);
    EXPECT_EQ(Frame().PromptText(), "Ready");
    // The lock states are unknown on the offscreen platform: blank panes.
    for (int pane = 0; pane < 3; ++pane)
        EXPECT_EQ(Frame().IndicatorText(pane), "");
}

TEST(Frames, HighlightedMenuItemShowsItsPrompt)
{
    AppSession session;
    QMenu* file = Frame().MenuPopups()[0];
    Frame().menuBar()->setActiveAction(file->menuAction());
    // Goes through real menu highlighting, where the previous test sent the event itself.
    file->setActiveAction(Frame().CommandAction(ID_FILE_OPEN));
    EXPECT_EQ(Frame().PromptText(), "Open a file from disk");
    file->hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(Frame().PromptText(), "Ready");

    // An open menu's item without a prompt leaves the pane blank.
    Frame().RouteCommand(ID_FILE_NEW);
    // Fetched again because opening a document exchanges the popups, so the earlier pointer
    // belongs to the other menu.
    file = Frame().MenuPopups()[0];
    file->popup(Frame().mapToGlobal(QPoint(10, 10)));
    // The popup must really be on screen before its items are highlighted.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
    file->setActiveAction(Frame().CommandAction(ID_INSERT_FILE));
    EXPECT_EQ(Frame().PromptText(), "");
    file->setActiveAction(Frame().CommandAction(ID_FILE_SAVE));
    EXPECT_EQ(Frame().PromptText(), "Write the active document to its file");
    file->hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(Frame().PromptText(), "Ready");
}

TEST(Frames, NewWindowNumbersTheCaptionsAndTheWindowList)
{
    QTemporaryDir dir;
    const QString path = WriteFile(dir, "a.bin", "abc");
    AppSession session({ path });
    Frame().RouteCommand(ID_WINDOW_NEW);
    CBynexDoc* doc = App().DocTemplate().Documents().front();
    ASSERT_EQ(doc->Views().size(), 2u);
    const QList<QMdiSubWindow*> windows = Frame().MdiArea()->subWindowList();
    ASSERT_EQ(windows.size(), 2);
    // [*] is Qt's placeholder for the modified mark; windowTitle() returns it unreplaced.
    EXPECT_EQ(windows[0]->windowTitle(), "a.bin:1[*]");
    EXPECT_EQ(windows[1]->windowTitle(), "a.bin:2[*]");

    // Index 5 is Window in the menu with a document. Preparing it adds a separator and one
    // numbered entry per window after the four fixed commands.
    QMenu* window = Frame().MenuPopups()[5];
    Frame().PrepareMenu(window);
    QStringList texts;
    for (QAction* action : window->actions())
        texts << action->text();
    EXPECT_EQ(texts,
        (QStringList{
            "&New Window", "&Cascade", "&Tile", "&Arrange Icons", "", "&1 a.bin:1", "&2 a.bin:2" }));

    // Closing one window keeps the document, and the other loses its number.
    windows[1]->close();
    // The closed window is removed by deferred deletion. Carrying that out now takes its view off
    // the document before the count is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(doc->Views().size(), 1u);
    EXPECT_EQ(Frame().MdiArea()->subWindowList().front()->windowTitle(), "a.bin[*]");
}

TEST(Frames, CaptionCarriesTheModifiedMark)
{
    AppSession session;
    App().OnFileNew();
    App().OnFileNew();
    CBynexDoc* doc = App().DocTemplate().Documents().back();
    // The second new document of the session, hence the 2.
    EXPECT_EQ(doc->GetTitle(), "Bynex2");
    const std::uint8_t typed = 'x';
    // Offset, bytes removed, new bytes, their count: removing 0 and adding 1 inserts a byte, which
    // marks the document as modified.
    ASSERT_TRUE(doc->Replace(0, 0, &typed, 1));
    CChildFrame* frame = Frame().ActiveChild();
    EXPECT_TRUE(frame->isWindowModified());
    EXPECT_EQ(frame->windowTitle(), "Bynex2[*]");
    EXPECT_EQ(Frame().windowTitle(), "Kelvor Software Hex Editor - Bynex2[*]");
}

// One answer to the save question, and whether the document is closed after it.
struct CloseCase {
    int answer;
    bool closed;
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace as
// CloseCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const CloseCase& c, std::ostream* os)
{
    *os << "answer " << c.answer;
}

class CloseModified : public ::testing::TestWithParam<CloseCase> { };

// Runs once for each answer. Only Yes may change the file on disk, and only Cancel may leave the
// document open.
TEST_P(CloseModified, AsksSaveDiscardCancel)
{
    QTemporaryDir dir;
    const QString path = WriteFile(dir, "c.bin", "old");
    AppSession session({ path });
    CBynexDoc* doc = App().DocTemplate().Documents().front();
    const std::uint8_t n = 'n';
    // Replaces one byte in memory, so "old" becomes "nld" there while the file still says "old".
    ASSERT_TRUE(doc->Replace(0, 1, &n, 1));
    ScriptedResponder responder;
    responder.AnswerMessage(GetParam().answer);
    Frame().RouteCommand(ID_FILE_CLOSE);
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_TRUE(responder.messages[0].text.contains("c.bin"));
    EXPECT_EQ(App().DocTemplate().Documents().empty(), GetParam().closed);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), GetParam().answer == IDYES ? "nld" : "old");
}

INSTANTIATE_TEST_SUITE_P(Answers, CloseModified,
    ::testing::Values(CloseCase{ IDYES, true }, CloseCase{ IDNO, true }, CloseCase{ IDCANCEL, false }));

TEST(Frames, ClosingTheLastWindowClosesTheDocument)
{
    AppSession session;
    App().OnFileNew();
    const std::uint8_t typed = 'x';
    ASSERT_TRUE(App().DocTemplate().Documents().front()->Replace(0, 0, &typed, 1));
    ScriptedResponder responder;
    responder.AnswerMessage(IDCANCEL);
    // Cancel makes the window refuse to close, which close() reports as false.
    EXPECT_FALSE(Frame().ActiveChild()->close());
    EXPECT_EQ(App().DocTemplate().Documents().size(), 1u);
    responder.AnswerMessage(IDNO);
    Frame().ActiveChild()->close();
    EXPECT_TRUE(App().DocTemplate().Documents().empty());
    // One question per attempt: the cancelled close must not stop the second from asking again.
    EXPECT_EQ(responder.messages.size(), 2u);
    EXPECT_EQ(Frame().MenuPopups().size(), 3u); // the menu without a document
}

TEST(Frames, ExitAsksForEveryModifiedDocumentAndCanBeCancelled)
{
    AppSession session;
    App().OnFileNew();
    const std::uint8_t typed = 'x';
    ASSERT_TRUE(App().DocTemplate().Documents().front()->Replace(0, 0, &typed, 1));
    ScriptedResponder responder;
    // Cancelling at exit must leave both the window and the document as they were, so that the
    // second exit asks afresh.
    responder.AnswerMessage(IDCANCEL);
    Frame().RouteCommand(ID_APP_EXIT);
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_EQ(App().DocTemplate().Documents().size(), 1u);
    responder.AnswerMessage(IDNO);
    Frame().RouteCommand(ID_APP_EXIT);
    EXPECT_FALSE(Frame().isVisible());
    EXPECT_TRUE(App().DocTemplate().Documents().empty());
}

// With automatic bytes per line the count a document window fits becomes the
// setting, which the Options sheet shows and the profile keeps.
TEST(Frames, FittedBytesPerLineBecomeTheSetting)
{
    AppSession session;
    ASSERT_TRUE(session.started);
    ASSERT_EQ(App().settings.autoBytesPerLine, 1);
    App().OnFileNew();
    CBynexView* view = App().DocTemplate().Documents().front()->Views().front();
    CChildFrame* window = Frame().ActiveChild();
    // The window must not be maximised, or the widths set below would not be its own.
    window->showNormal();
    std::int32_t fitted = 0;
    for (int width : { 700, 350 }) {
        window->resize(width, 300);
        EXPECT_EQ(App().settings.bytesPerLine, view->BytesPerLine()) << width;
        // The first width only has to fit more than 0 bytes; the second, half as wide, must give a
        // different count, so a setting that never changes fails here.
        EXPECT_NE(view->BytesPerLine(), fitted) << width;
        fitted = view->BytesPerLine();
    }
    const QString profile = session.ProfilePath();
    session.End();
    // fitted now holds the count for width 350, the last one set, and that is the one the profile
    // must keep.
    EXPECT_EQ(QSettings(profile, QSettings::IniFormat).value("Settings/Bytes per line").toInt(), fitted);
}

TEST(Frames, AboutBoxPrintSetupAndHelpTopics)
{
    AppSession session;
    ScriptedResponder responder;
    QString version;
    // The answer is a function run on the dialog in place of a user, so the dialog's widgets are
    // read in here while it exists.
    responder.AnswerDialog([&](QDialog& dialog) {
        version = dialog.findChild<QLabel*>("version")->text();
        EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()); // a fixed frame
        return QDialog::Accepted;
    });
    Frame().RouteCommand(ID_APP_ABOUT);
    EXPECT_EQ(responder.dialogTitles, QStringList{ "About Kelvor Software Hex Editor" });
    EXPECT_EQ(version, "Kelvor Software Hex Editor\nVersion 1.0");

    responder.AnswerDialog([](QDialog&) { return QDialog::Rejected; });
    Frame().RouteCommand(ID_FILE_PRINT_SETUP);
    // The titles add up over the test: the about box and then the print setup.
    EXPECT_EQ(responder.dialogTitles.size(), 2);

    Frame().RouteCommand(ID_HELP_FINDER);
    // The help text needs no queued answer: its window stays open after the command returns. It is
    // found by object name among all descendants of the frame.
    auto* help = Frame().findChild<QTextBrowser*>("helpText");
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->window()->isVisible());
    EXPECT_TRUE(help->toPlainText().contains("Ctrl+Shift+W"));
    EXPECT_TRUE(help->toPlainText().contains("View > Inspector"));
    EXPECT_TRUE(help->toPlainText().contains("Edit > Checksums"));
}

TEST(RecentFiles, OpenedFilesAreListedAndKeptInTheProfile)
{
    QTemporaryDir dir;
    QStringList paths;
    for (const char* name : { "1.bin", "2.bin", "3.bin", "4.bin", "5.bin" })
        paths << WriteFile(dir, name, name);
    QString profile;
    {
        AppSession session;
        for (const QString& p : paths)
            ASSERT_NE(App().OpenDocumentFile(p), nullptr);
        // Newest first and four at most, so opening five files drops 1.bin.
        EXPECT_EQ(App().recentFiles.Files(), (QStringList{ paths[4], paths[3], paths[2], paths[1] }));
        QMenu* file = Frame().MenuPopups()[0];
        Frame().PrepareMenu(file);
        // Fifteen rows come before the recent files, so these take indexes 15 to 18, from 5.bin
        // down to 2.bin.
        EXPECT_TRUE(file->actions()[15]->text().endsWith("5.bin"));
        EXPECT_TRUE(file->actions()[18]->text().endsWith("2.bin"));
        // The list reaches the profile when the session ends, so the file is read only after this.
        session.End();
        QSettings stored(session.ProfilePath(), QSettings::IniFormat);
        EXPECT_EQ(stored.value("Recent File List/File1").toString(), paths[4]);
        EXPECT_EQ(stored.value("Recent File List/File4").toString(), paths[1]);
    }
    // A recent file that has gone leaves the list when chosen.
    QTemporaryDir other;
    AppSession session;
    // Added by hand, since a file that was never written could not get onto the list by being
    // opened.
    App().recentFiles.Add(other.filePath("gone.bin"));
    ScriptedResponder responder;
    Frame().RouteCommand(ID_FILE_MRU_FILE1);
    EXPECT_EQ(responder.messages.size(), 1u);
    // Empty also means that this session did not take over the first one's four files.
    EXPECT_TRUE(App().recentFiles.Files().isEmpty());
}
} // namespace
} // namespace tavix
