/*
 * Presses eight menu shortcuts on a real view and checks which dialogs and messages they bring up.
 * Scripted answers are queued first, because each command asks its question while the key press is
 * still being handled. The responder then holds the dialog titles and the messages as two separate
 * lists, each in the order of appearance.
 */
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "AppSession.h"
#include "DocBytes.h"
#include "QtPrinters.h"
#include "ScriptedResponder.h"
#include "app/BynexApp.h"
#include "doc/BynexDoc.h"
#include "view/BynexView.h"

namespace tavix {
// The keys written in the menus run the bookmark, inspection and Go To commands.
namespace {
TEST(CommandKeys, MenuKeysRunTheirCommands)
{
    AppSession session;
    QTemporaryDir dir;
    const QString path = dir.filePath("keys.bin");
    {
        // The inner block closes the file, so its bytes are written out before the document opens
        // it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(64, 'k'));
    }
    CBynexDoc* doc = App().OpenDocumentFile(path);
    ASSERT_NE(doc, nullptr);
    CBynexView* view = doc->Views().front();

    ScriptedResponder responder;
    // Rejecting the dialogs means no bookmark is added, as the "No bookmarks to remove." message
    // requires.
    for (int i = 0; i < 4; ++i)
        responder.AnswerDialog([](QDialog&) { return QDialog::Rejected; });
    responder.AnswerMessage(IDOK); // no bookmarks to remove
    responder.AnswerMessage(IDNO); // clear all bookmarks?
    responder.AnswerMessage(IDNO); // copy the float values?
    responder.AnswerMessage(IDNO); // copy the file properties?
    QTest::keyClick(view, Qt::Key_W, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_W, Qt::AltModifier);
    QTest::keyClick(view, Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_E, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_G, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_L, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(
        responder.dialogTitles, QStringList({ "Add bookmark", "Select Block", "Go To", "Manipulate bits" }));
    EXPECT_EQ(DocBytes(*doc), std::vector<std::uint8_t>(64, 'k')); // Ctrl+G typed no control code
    // Must stop the test on a wrong count, since the lines below index four messages.
    ASSERT_EQ(responder.messages.size(), 4u);
    EXPECT_EQ(responder.messages[0].text, "No bookmarks to remove.");
    EXPECT_EQ(responder.messages[1].text, "Are you sure you want to clear all bookmarks?");
    EXPECT_EQ(responder.messages[2].caption, "Floating point values");
    EXPECT_EQ(responder.messages[3].caption, "File properties");
}
} // namespace
} // namespace tavix
