/*
 * Plays drags onto the main window and a document window and checks which documents open, which
 * window becomes active and which messages appear. Drop sends the enter and drop events in Qt's
 * order, and OpenTitles reads the result from the session's document list.
 */
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMdiArea>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include "AppSession.h"
#include "ScriptedResponder.h"
#include "TestFiles.h"
#include "app/BynexApp.h"
#include "app/ChildFrame.h"
#include "app/MainFrame.h"
#include "doc/BynexDoc.h"

namespace tavix {
// Files dropped on the main window or a document window open as with File Open.
namespace {
// Drags `paths` over `target` and drops them there; true when the drop was taken.
bool Drop(QWidget* target, const QStringList& paths)
{
    // The events keep only a pointer to this object, so it has to outlive both of them.
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& p : paths)
        urls << QUrl::fromLocalFile(p);
    mime.setUrls(urls);
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    // A widget that refuses the enter event gets no drop from Qt, so none is sent here either.
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    QCoreApplication::processEvents();
    return drop.isAccepted();
}

// Titles come in the order of the template's list, so comparing them also checks the order of
// opening.
QStringList OpenTitles()
{
    QStringList titles;
    for (CBynexDoc* doc : App().DocTemplate().Documents())
        titles << doc->GetTitle();
    return titles;
}

TEST(FileDrop, OpensEachFileOnceInItsOwnWindow)
{
    QTemporaryDir dir;
    const QString a = WriteFile(dir, "a.bin", "aaaa");
    const QString b = WriteFile(dir, "b.bin", "bb");
    AppSession session;
    ScriptedResponder responder;
    EXPECT_TRUE(Drop(App().MainFrame(), { a, b }));
    EXPECT_EQ(OpenTitles(), QStringList({ "a.bin", "b.bin" }));
    // The files open in the order dropped, which leaves the last one active.
    EXPECT_EQ(App().MainFrame()->ActiveChild()->Document()->GetTitle(), "b.bin");

    // On a document window: a file already open switches to its window.
    CChildFrame* window = App().MainFrame()->ActiveChild();
    EXPECT_TRUE(Drop(window, { a }));
    EXPECT_EQ(OpenTitles(), QStringList({ "a.bin", "b.bin" }));
    EXPECT_EQ(App().MainFrame()->ActiveChild()->Document()->GetTitle(), "a.bin");
    // The title list alone would not show a second window on the same document; the window count
    // does.
    EXPECT_EQ(App().MainFrame()->MdiArea()->subWindowList().size(), 2);
    EXPECT_TRUE(responder.messages.empty());
}

TEST(FileDrop, AFolderOrAMissingFileGetsTheMessageOfOpen)
{
    QTemporaryDir dir;
    AppSession session;
    ScriptedResponder responder;
    const QString missing = dir.filePath("missing.bin");
    // The drop counts as taken although nothing opens. Each path gets its own message in the order
    // dropped, so the folder's failure does not stop the missing file from being tried.
    EXPECT_TRUE(Drop(App().MainFrame(), { dir.path(), missing }));
    EXPECT_TRUE(App().DocTemplate().Documents().empty());
    ASSERT_EQ(responder.messages.size(), 2u);
    EXPECT_EQ(responder.messages[0].text,
        QString("The file %1 could not be opened:\nIs a directory.").arg(QDir(dir.path()).absolutePath()));
    // Only the beginning is compared, leaving the wording of the reason open.
    EXPECT_TRUE(
        responder.messages[1].text.startsWith(QString("The file %1 could not be opened:").arg(missing)));
}

TEST(FileDrop, ADragWithoutFilesIsRefused)
{
    AppSession session;
    QMimeData text;
    text.setText("not a file");
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    // Plain text carries no file URLs, and the refusal already comes at the enter event.
    QCoreApplication::sendEvent(App().MainFrame(), &enter);
    EXPECT_FALSE(enter.isAccepted());
}
} // namespace
} // namespace tavix
