#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "AppSession.h"
#include "app/BynexApp.h"
#include "app/MainFrame.h"
#include "doc/BynexDoc.h"
#include "platform/Beep.h"
#include "platform/FindReplaceDialog.h"
#include "res/CommandIds.h"
#include "view/BynexView.h"

namespace {
// The keys of the Find, Find Next and Replace commands reach the view's
// handlers through the editor's menus and routing.
TEST(ShellFind, KeysOpenTheDialogsAndRepeatTheSearch)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data.bin");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("ab ab ab");
    file.close();
    AppSession session({ path });
    ASSERT_TRUE(session.started);
    CBynexView* view = App().DocTemplate().Documents().front()->Views().front();
    BeepCounter beeps;
    for (int id : { ID_EDIT_FIND, ID_EDIT_REPLACE, ID_EDIT_REPEAT })
        EXPECT_TRUE(App().MainFrame()->QueryCommand(id).enabled) << id;

    QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier);
    auto* find = qobject_cast<CFindReplaceDialog*>(view->find.findDialog.data());
    ASSERT_NE(find, nullptr);
    EXPECT_TRUE(find->FindOnly());
    QTest::keyClicks(find->findEdit, "ab");
    QTest::mouseClick(find->findNextButton, Qt::LeftButton);
    EXPECT_EQ(view->state.selection.selStart, 3);
    find->close();

    QTest::keyClick(view, Qt::Key_F3);
    EXPECT_EQ(view->state.selection.selStart, 6);
    QTest::keyClick(view, Qt::Key_F3);
    EXPECT_EQ(beeps.count, 1);

    QTest::keyClick(view, Qt::Key_H, Qt::ControlModifier);
    auto* replace = qobject_cast<CFindReplaceDialog*>(view->find.findDialog.data());
    ASSERT_NE(replace, nullptr);
    EXPECT_FALSE(replace->FindOnly());
    EXPECT_EQ(replace->findEdit->text(), "ab"); // the selected bytes
}
} // namespace
