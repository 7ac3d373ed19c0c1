#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "AppSession.h"
#include "app/BynexApp.h"
#include "app/MainFrame.h"
#include "core/res/CommandIds.h"
#include "doc/BynexDoc.h"
#include "platform/Beep.h"
#include "platform/FindReplaceDialog.h"
#include "search/FindController.h"
#include "view/BynexView.h"

namespace tavix {
namespace {
// A file holding "ab ab ab" in `dir`.
QString WriteData(const QTemporaryDir& dir)
{
    const QString path = dir.filePath("data.bin");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("ab ab ab");
    return path;
}

// The keys of the Find, Find Next and Replace commands reach the view's
// handlers through the editor's menus and routing.
TEST(ShellFind, KeysOpenTheDialogsAndRepeatTheSearch)
{
    QTemporaryDir dir;
    AppSession session({ WriteData(dir) });
    ASSERT_TRUE(session.started);
    CBynexView* view = App().DocTemplate().Documents().front()->Views().front();
    BeepCounter beeps;
    for (int id : { ID_EDIT_FIND, ID_EDIT_REPLACE, ID_EDIT_REPEAT })
        EXPECT_TRUE(App().MainFrame()->QueryCommand(id).enabled) << id;

    QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier);
    auto* find = qobject_cast<CFindReplaceDialog*>(FindController::Of(*view).state.findDialog.data());
    ASSERT_NE(find, nullptr);
    EXPECT_TRUE(find->FindOnly());
    QTest::keyClicks(find->findEdit, "ab");
    QTest::mouseClick(find->findNextButton, Qt::LeftButton);
    EXPECT_EQ(view->State().selection.selStart, 3);
    find->close();

    QTest::keyClick(view, Qt::Key_F3);
    EXPECT_EQ(view->State().selection.selStart, 6);
    QTest::keyClick(view, Qt::Key_F3);
    EXPECT_EQ(beeps.count, 1);

    QTest::keyClick(view, Qt::Key_H, Qt::ControlModifier);
    auto* replace = qobject_cast<CFindReplaceDialog*>(FindController::Of(*view).state.findDialog.data());
    ASSERT_NE(replace, nullptr);
    EXPECT_FALSE(replace->FindOnly());
    EXPECT_EQ(replace->findEdit->text(), "ab"); // the selected bytes
}
// A search that finds nothing beeps and says so in the prompt pane, with
// the text as typed, until the next command or menu prompt.
TEST(ShellFind, NotFoundIsShownInThePromptPane)
{
    QTemporaryDir dir;
    AppSession session({ WriteData(dir) });
    ASSERT_TRUE(session.started);
    CMainFrame& frame = *App().MainFrame();
    CBynexView* view = App().DocTemplate().Documents().front()->Views().front();
    BeepCounter beeps;

    QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier);
    auto* find = qobject_cast<CFindReplaceDialog*>(FindController::Of(*view).state.findDialog.data());
    ASSERT_NE(find, nullptr);
    find->findEdit->setText(QString::fromUtf8("z\xC3\xA9"));
    QTest::mouseClick(find->findNextButton, Qt::LeftButton);
    EXPECT_EQ(beeps.count, 1);
    EXPECT_EQ(frame.PromptText(), QString::fromUtf8("Not found: z\xC3\xA9"));
    // The next search is the next command.
    find->findEdit->setText("ab");
    QTest::mouseClick(find->findNextButton, Qt::LeftButton);
    EXPECT_EQ(view->State().selection.selStart, 3);
    EXPECT_EQ(frame.PromptText(), "Ready");
    find->close();

    QTest::keyClick(view, Qt::Key_F3);
    EXPECT_EQ(frame.PromptText(), "Ready");
    QTest::keyClick(view, Qt::Key_F3);
    EXPECT_EQ(beeps.count, 2);
    EXPECT_EQ(frame.PromptText(), "Not found: ab");

    // From the menu too; a menu item's prompt replaces it, and so does the
    // next command.
    frame.RouteCommand(ID_EDIT_REPEAT);
    EXPECT_EQ(beeps.count, 3);
    EXPECT_EQ(frame.PromptText(), "Not found: ab");
    QStatusTipEvent tip(frame.CommandAction(ID_EDIT_FIND)->statusTip());
    QApplication::sendEvent(&frame, &tip);
    EXPECT_EQ(frame.PromptText(), "Search for bytes or text");
    frame.RouteCommand(ID_EDIT_REPEAT);
    EXPECT_EQ(frame.PromptText(), "Not found: ab");
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(frame.PromptText(), "Ready");

    // Replace All ends with the beep; only when it replaced nothing is
    // anything missing.
    QTest::keyClick(view, Qt::Key_H, Qt::ControlModifier);
    auto* replace = qobject_cast<CFindReplaceDialog*>(FindController::Of(*view).state.findDialog.data());
    ASSERT_NE(replace, nullptr);
    replace->findEdit->setText("ab");
    replace->replaceEdit->setText("cd");
    QTest::mouseClick(replace->replaceAllButton, Qt::LeftButton);
    EXPECT_EQ(beeps.count, 5);
    EXPECT_EQ(frame.PromptText(), "Ready");
    QTest::mouseClick(replace->replaceAllButton, Qt::LeftButton);
    EXPECT_EQ(beeps.count, 6);
    EXPECT_EQ(frame.PromptText(), "Not found: ab");
}
} // namespace
} // namespace tavix
