#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "AppSession.h"
#include "MemoryFile.h"
#include "ScriptedResponder.h"
#include "ViewTestAccess.h"
#include "app/BynexApp.h"
#include "app/InspectorDock.h"
#include "app/MainFrame.h"
#include "app/StructureDock.h"
#include "core/base/Allocation.h"
#include "core/res/CommandIds.h"
#include "doc/BynexDoc.h"
#include "platform/StatusWindow.h"
#include "view/BynexView.h"

namespace tavix {
namespace {
CMainFrame& Frame()
{
    return *App().MainFrame();
}

CInspectorDock& Dock()
{
    return *Frame().Inspector();
}

// The text of a row once the dock has caught up with the view.
QString Row(InspectorRow row)
{
    while (Dock().RefreshPending())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return Dock().Field(row)->text();
}

// Types `text` into the row and presses Enter.
void Enter(InspectorRow row, const QString& text)
{
    QLineEdit* field = Dock().Field(row);
    field->setFocus();
    field->selectAll();
    // The keyboard of the tests types ASCII; other characters come as one insertion.
    bool ascii = true;
    for (QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii)
        QTest::keyClicks(field, text);
    else
        field->insert(text);
    QTest::keyClick(field, Qt::Key_Return);
}

// A session on a file of `bytes`, with the inspector shown.
class InspectorDockTest : public ::testing::Test {
protected:
    void Open(const QByteArray& bytes)
    {
        const QString path = dir.filePath("data.bin");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        session = std::make_unique<AppSession>(QStringList{ path });
        ASSERT_TRUE(session->started);
        Frame().RouteCommand(ID_VIEW_INSPECTOR);
        doc = App().DocTemplate().Documents().front();
        view = doc->Views().front();
    }
    QByteArray Bytes() const
    {
        QByteArray b(doc->Size(), '\0');
        EXPECT_TRUE(doc->Data().Read(0, b.size(), reinterpret_cast<std::uint8_t*>(b.data())));
        return b;
    }

    QTemporaryDir dir;
    ScriptedResponder responder;
    std::unique_ptr<AppSession> session;
    CBynexDoc* doc = nullptr;
    CBynexView* view = nullptr;
};

TEST(InspectorFrame, ShownAndHiddenFromTheViewMenuAndRemembered)
{
    QString profile;
    {
        AppSession session;
        QAction* item = Frame().CommandAction(ID_VIEW_INSPECTOR);
        EXPECT_TRUE(Dock().isHidden()); // hidden at the first start
        Frame().RouteCommand(ID_VIEW_INSPECTOR);
        Frame().PrepareMenu(Frame().MenuPopups()[1]);
        EXPECT_TRUE(Dock().isVisible());
        EXPECT_TRUE(item->isChecked());
        EXPECT_EQ(item->statusTip(), "Show or hide the data inspector beside the windows");
        session.End();
        EXPECT_EQ(
            QSettings(session.ProfilePath(), QSettings::IniFormat).value("Settings/Show Inspector").toInt(),
            1);
    }
    {
        AppSession session({}, "[Settings]\nShow%20Inspector=1\n");
        EXPECT_TRUE(Dock().isVisible());
        Frame().RouteCommand(ID_VIEW_INSPECTOR);
        EXPECT_TRUE(Dock().isHidden());
        session.End();
        EXPECT_EQ(
            QSettings(session.ProfilePath(), QSettings::IniFormat).value("Settings/Show Inspector").toInt(),
            0);
    }
}

TEST_F(InspectorDockTest, FollowsTheCaretOfTheActiveView)
{
    Open("ABCDEFGH");
    EXPECT_EQ(Dock().View(), view);
    EXPECT_EQ(Row(InspectorRow::UInt16), "16961");
    EXPECT_EQ(Dock().offsetLine->text(), "Offset 0=0x0");
    QTest::keyClick(view, Qt::Key_Right); // to the low digit
    QTest::keyClick(view, Qt::Key_Right);
    EXPECT_EQ(Row(InspectorRow::Ansi), "B");
    EXPECT_EQ(Dock().offsetLine->text(), "Offset 1=0x1");
    EXPECT_EQ(Row(InspectorRow::UInt64), ""); // seven bytes to the end

    // A second window on the document has a caret of its own.
    Frame().RouteCommand(ID_WINDOW_NEW);
    CBynexView* second = doc->Views().back();
    EXPECT_EQ(Dock().View(), second);
    EXPECT_EQ(Row(InspectorRow::Ansi), "A");
    QTest::keyClick(second, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(Row(InspectorRow::Binary), ""); // the end-of-file position
    Frame().MdiArea()->setActiveSubWindow(Frame().MdiArea()->subWindowList().front());
    EXPECT_EQ(Dock().View(), view);
    EXPECT_EQ(Row(InspectorRow::Ansi), "B");

    // A selection is read from its first byte.
    view->SelectRange(6, 3);
    EXPECT_EQ(Row(InspectorRow::Ansi), "D");
    // Every change of the bytes shows, whoever made it.
    const std::uint8_t z = 'Z';
    ASSERT_TRUE(doc->Replace(3, 1, &z, 1, second));
    EXPECT_EQ(Row(InspectorRow::Ansi), "Z");

    // Closing the windows leaves the dock empty.
    responder.AnswerMessage(IDNO);
    Frame().RouteCommand(ID_FILE_CLOSE);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Dock().View(), nullptr);
    EXPECT_EQ(Row(InspectorRow::Ansi), "");
    EXPECT_FALSE(Dock().Field(InspectorRow::Ansi)->isEnabled());
}

TEST_F(InspectorDockTest, BytesThatCannotBeReadShowNoValue)
{
    Open("x");
    // A file read on demand that another program cut two bytes into a block.
    const std::vector<std::uint8_t> bytes(200000, 'A');
    ByteStore cut;
    ASSERT_TRUE(StoreOnFile(bytes.data(), bytes.size(), cut, 65538));
    ASSERT_TRUE(doc->Edit([&](ByteStore& data) -> std::optional<DocChange> {
        const std::int64_t before = data.Size();
        data = cut;
        return DocChange{ 0, before, cut.Size() };
    }));
    ViewTestAccess::State(*view).layout.caretOffset = 65536;
    ViewTestAccess::Repaint(*view, -1);
    // Not even the bytes it still holds: they may have been written anew.
    EXPECT_EQ(Row(InspectorRow::UInt16), "");
    EXPECT_EQ(Row(InspectorRow::UInt32), "");
    EXPECT_EQ(Row(InspectorRow::Double), "");
    QCoreApplication::processEvents(); // the file's own fault message
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_TRUE(responder.messages[0].text.contains("can no longer be read"));
}

TEST_F(InspectorDockTest, ByteOrderChoiceIsTheDocksAlone)
{
    Open("ABCDEFGH");
    EXPECT_EQ(Dock().byteOrder->currentIndex(), 0); // the settings' order
    Dock().byteOrder->setCurrentIndex(1);
    EXPECT_EQ(Row(InspectorRow::UInt16), "16706");
    EXPECT_EQ(App().settings.binaryMode, 0);
    EXPECT_TRUE(ViewTestAccess::StatusBar(*view).PartText(0).endsWith("W:16961,L:1145258561"));
}

TEST_F(InspectorDockTest, EnterWritesTheValueThroughTheEditPath)
{
    Open("ABCDEFGH");
    QTest::keyClick(view, Qt::Key_Right);
    QTest::keyClick(view, Qt::Key_Right);
    Enter(InspectorRow::UInt16, "0x0201");
    EXPECT_EQ(Bytes(),
        "A\x01\x02"
        "DEFGH");
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(Row(InspectorRow::UInt16), "513"); // the row reads the bytes again
    Dock().byteOrder->setCurrentIndex(1);
    Enter(InspectorRow::Float, "1.5");
    EXPECT_EQ(Bytes(),
        QByteArray("A\x3f\xc0\x00\x00"
                   "FGH",
            8));
    Enter(InspectorRow::Utf8, "\xe2\x82\xac");
    EXPECT_EQ(Bytes(),
        QByteArray("A\xe2\x82\xac\x00"
                   "FGH",
            8));
    EXPECT_EQ(view->State().layout.caretOffset, 1); // the caret stays

    // One step each, taken back by Undo.
    Frame().RouteCommand(ID_EDIT_UNDO);
    EXPECT_EQ(Bytes(),
        QByteArray("A\x3f\xc0\x00\x00"
                   "FGH",
            8));
    EXPECT_EQ(Row(InspectorRow::Float), "1.5");
    Frame().RouteCommand(ID_EDIT_UNDO);
    Frame().RouteCommand(ID_EDIT_UNDO);
    EXPECT_EQ(Bytes(), "ABCDEFGH");
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(responder.messages.empty());
}

TEST_F(InspectorDockTest, RefusedEdits)
{
    Open("ABCDEFGH");
    struct Case {
        InspectorRow row;
        QString text;
        QString message;
    };
    const Case cases[] = {
        { InspectorRow::UInt8, "256",
            "8-bit unsigned: \"256\" is not a value of this row.\nPlease enter a whole number from 0 to 255, "
            "decimal or 0x and hexadecimal." },
        { InspectorRow::UnixTime32, "2000-02-30",
            "32-bit Unix time: \"2000-02-30\" is not a value of this row.\nPlease enter a date and time from "
            "1901-12-13 20:45:52 to 2038-01-19 03:14:07, written YYYY-MM-DD HH:MM:SS." },
    };
    for (const Case& c : cases) {
        Enter(c.row, c.text);
        ASSERT_FALSE(responder.messages.empty());
        EXPECT_EQ(responder.messages.back().text, c.message);
        EXPECT_EQ(responder.messages.back().icon, MsgIcon::Warning);
        // The text stays to be mended.
        EXPECT_EQ(Dock().Field(c.row)->text(), c.text);
        EXPECT_EQ(Dock().Field(c.row)->selectedText(), c.text);
    }
    // A message box over the window leaves the typing there; Escape gives
    // it up, and so does going to another widget.
    QLineEdit* field = Dock().Field(InspectorRow::UnixTime32);
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(field, &away);
    EXPECT_EQ(field->text(), "2000-02-30");
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(Row(InspectorRow::UnixTime32), "2006-04-17 07:22:41 UTC");
    Enter(InspectorRow::UInt8, "x");
    QFocusEvent click(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(Dock().Field(InspectorRow::UInt8), &click);
    EXPECT_EQ(Row(InspectorRow::UInt8), "65");

    // No memory for the pieces of the change: told, and the typing stays.
    {
        AllocationFailureScope noMemory;
        Enter(InspectorRow::UInt8, "1");
    }
    EXPECT_EQ(responder.messages.back().text, "Not enough memory");
    EXPECT_EQ(responder.messages.back().icon, MsgIcon::Error);
    EXPECT_EQ(Dock().Field(InspectorRow::UInt8)->text(), "1");
    QTest::keyClick(Dock().Field(InspectorRow::UInt8), Qt::Key_Escape);

    // Past the end of the data.
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_Left);
    Enter(InspectorRow::UInt16, "1");
    EXPECT_EQ(responder.messages.back().text, "Not enough space for overwriting");

    // Read-only mode refuses with the keyboard's message.
    Frame().RouteCommand(ID_READ_ONLY_MODE);
    Enter(InspectorRow::UInt8, "1");
    EXPECT_EQ(responder.messages.back().text, "Can't change file because read-only mode is engaged!");
    EXPECT_EQ(responder.messages.size(), 6u);
    EXPECT_EQ(Bytes(), "ABCDEFGH");
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(InspectorDockTest, EditingKeysStayInTheField)
{
    Open("ABCDEFGH");
    QLineEdit* field = Dock().Field(InspectorRow::Int32);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier); // select all, not the view's bytes
    QTest::keyClick(field, Qt::Key_Delete); // deletes the text, cuts no bytes
    EXPECT_EQ(field->text(), "");
    EXPECT_FALSE(view->State().selection.selectionActive);
    EXPECT_EQ(Bytes(), "ABCDEFGH");
    // The frame's other keys work from the dock as well.
    QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(doc->IsModified());
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(field->text(), "1145258561");
}
TEST_F(InspectorDockTest, F6GoesRoundTheViewAndTheDocksShown)
{
    Open(QByteArray(16, 'A'));
    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    view->setFocus();
    const auto focusAfter = [](int command) {
        EXPECT_TRUE(Frame().RouteCommand(command));
        return QApplication::focusWidget();
    };
    // The inspector takes it at its first control, the byte order.
    QWidget* first = focusAfter(ID_NEXT_PANE);
    EXPECT_TRUE(Dock().isAncestorOf(first));
    EXPECT_EQ(first->accessibleName(), "Byte order");
    // The structure dock is hidden: round to the view again, and back.
    EXPECT_EQ(focusAfter(ID_NEXT_PANE), view);
    EXPECT_EQ(focusAfter(ID_PREV_PANE), first);
    Frame().RouteCommand(ID_VIEW_STRUCTURE);
    EXPECT_TRUE(Frame().Structure()->isAncestorOf(focusAfter(ID_NEXT_PANE)));
    EXPECT_EQ(focusAfter(ID_NEXT_PANE), view);
}
} // namespace
} // namespace tavix
