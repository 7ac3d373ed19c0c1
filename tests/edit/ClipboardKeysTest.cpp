/*
 * Sends key presses to the main window and a view and checks by their effect that they reach the
 * clipboard commands. The test is one sequence on a six-byte document: each step starts from the
 * bytes, caret and clipboard the step before it left, so steps can't be moved or dropped alone.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

#include "AppSession.h"
#include "DocBytes.h"
#include "ScriptedResponder.h"
#include "ViewTestAccess.h"
#include "app/BynexApp.h"
#include "app/DocTemplate.h"
#include "app/MainFrame.h"
#include "core/res/StringTable.h"
#include "doc/BynexDoc.h"
#include "view/BynexView.h"

namespace tavix {
namespace {
// The keys of the clipboard commands, through the main frame's accelerators.
TEST(ClipboardKeys, KeysSendTheirCommands)
{
    AppSession session;
    ScriptedResponder responder;
    QTest::keyClick(App().MainFrame(), Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(App().DocTemplate().Documents().size(), 1u);
    CBynexDoc& doc = *App().DocTemplate().Documents().front();
    CBynexView* view = doc.Views().front();
    ASSERT_TRUE(SetDocBytes(doc, { 'a', 'b', 'c', 'd', 'e', 'f' }));
    auto contents = [&doc] { return DocString(doc); };

    ViewTestAccess::State(*view).layout.caretOffset = 1;
    // The caret stays at 1, so this removes "b" and the next key removes "c".
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(contents(), "acdef");
    QTest::keyClick(view, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(contents(), "adef");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "c");

    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier); // copies "d"
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "d");
    // In "adef" offset 3 is the "f", the last byte.
    ViewTestAccess::State(*view).layout.caretOffset = 3;
    QTest::keyClick(view, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "f");
    QTest::keyClick(view, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(contents(), "ade");
    EXPECT_EQ(view->State().layout.caretOffset, 2); // the tail was cut

    // Yes inserts the "f" in front of the "e" at caret 2.
    responder.AnswerMessage(IDYES);
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(contents(), "adfe");
    // No overwrites instead: the "f" replaces the "a" at offset 0 and the length stays four.
    responder.AnswerMessage(IDNO);
    ViewTestAccess::State(*view).layout.caretOffset = 0;
    QTest::keyClick(view, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(contents(), "fdfe");

    // Delete with nothing to cut.
    ViewTestAccess::State(*view).layout.caretOffset = 4;
    QTest::keyClick(view, Qt::Key_Delete);
    // The two paste questions come first, so the message about the cut is the third.
    ASSERT_EQ(responder.messages.size(), 3u);
    EXPECT_EQ(responder.messages[2].text.toStdString(), LoadString(IDS_CUT_PAST_END));
}
} // namespace
} // namespace tavix
