#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "AppSession.h"
#include "DocBytes.h"
#include "ScriptedResponder.h"
#include "app/BynexApp.h"
#include "app/MainFrame.h"
#include "core/doc/FileIO.h"
#include "core/res/CommandIds.h"
#include "core/res/StringTable.h"
#include "doc/BynexDoc.h"
#include "platform/LongWork.h"
#include "platform/Modal.h"
#include "view/BynexView.h"

namespace tavix {
// A document's file changed by another program: noticed on activation,
// before saving and by the watch, once per change.
namespace {
// Truncates and rewrites the file in place. The QFile closes when the function returns, so the
// bytes are written out before the caller goes on.
void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

// The main window is activated again, as when the user comes back to it.
void Activate()
{
    // sendEvent delivers the activation directly, without the window system; processEvents then
    // runs what it left queued.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(App().MainFrame(), &activate);
    QCoreApplication::processEvents();
}

class DiskChange : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = dir.filePath("data.bin");
        Write(path, "old");
        doc = App().OpenDocumentFile(path);
        ASSERT_NE(doc, nullptr);
        App().MainFrame()->activateWindow();
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on an
        // open document and an active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(App().MainFrame()));
        view = doc->Views().front();
    }
    // Two hex digits make one byte: 0x41 is "A" and overwrites the first byte at the caret, so
    // "old" becomes "Ald".
    void TypeAByte() { QTest::keyClicks(view, "41"); }

    // Members are destroyed in reverse order: the session ends before the directory with its file
    // is removed. The two pointers at the end are borrowed, not owned.
    QTemporaryDir dir;
    AppSession session;
    ScriptedResponder responder;
    QString path;
    CBynexDoc* doc = nullptr;
    CBynexView* view = nullptr;
};

TEST_F(DiskChange, EachAnswerToTheQuestion)
{
    const struct {
        bool modified;
        int answer;
        const char* bytes; // the document's afterwards
        const char* question;
    } cases[] = {
        { false, IDYES, "newer", "Reload it?" },
        { false, IDNO, "old", "Reload it?" },
        { true, IDYES, "newer", "would be lost" },
        { true, IDNO, "Ald", "would be lost" },
    };
    for (const auto& c : cases) {
        // The trace number is the answer's id, plus 10 when the document had edits.
        SCOPED_TRACE(c.modified * 10 + c.answer);
        // Each case starts from "old" on disk and in the document, so neither a reload nor an edit
        // of the case before carries over.
        Write(path, "old");
        ASSERT_TRUE(doc->LoadFile(path, false));
        doc->MarkClean();
        if (c.modified)
            TypeAByte();
        responder.messages.clear();
        Write(path, "newer");
        responder.AnswerMessage(c.answer);
        Activate();
        ASSERT_EQ(responder.messages.size(), 1u);
        EXPECT_TRUE(responder.messages[0].text.startsWith(path + " has been changed by another program."));
        EXPECT_TRUE(responder.messages[0].text.contains(c.question));
        EXPECT_EQ(DocString(*doc), c.bytes);
        // Only edits that were kept leave the document modified. Declining the reload of an
        // unedited document keeps "old" without marking it, though the disk holds "newer".
        EXPECT_EQ(doc->IsModified(), c.modified && c.answer == IDNO);
        // Asked once per change.
        Activate();
        EXPECT_EQ(responder.messages.size(), 1u);
    }
}

// A program that truncates the file and then writes it (cp) changes it
// twice; what it wrote while the question was open is not asked about again.
TEST_F(DiskChange, ARewriteIsAskedAboutOnce)
{
    Write(path, "");
    responder.AnswerMessage(IDNO, [this] { Write(path, "the rest"); });
    Activate();
    ASSERT_EQ(responder.messages.size(), 1u);
    Activate();
    EXPECT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(DocString(*doc), "old");
}

// A file read on demand that another program writes into: its bytes are
// shown blank at once, the question offers to revert, and saving is refused.
TEST_F(DiskChange, AFileReadOnDemandWrittenIntoShowsBlanksAndOffersRevert)
{
    OnDemandThresholdScope onDemand(0);
    Write(path, QByteArray(1000, 'o'));
    ASSERT_TRUE(doc->LoadFile(path, false));
    doc->MarkClean();
    ASSERT_NE(doc->Data().File(), nullptr);
    ASSERT_EQ(doc->Data().At(10), 'o');
    TypeAByte();

    responder.AnswerMessage(IDNO);
    Write(path, QByteArray(800, 'n')); // cp of a shorter file
    QTRY_COMPARE_WITH_TIMEOUT(responder.messages.size(), 1u, 5000);
    EXPECT_EQ(responder.messages[0].text,
        QString::fromUtf8(LoadString(IDS_DISK_CHANGED_IN_PLACE_MODIFIED))
            .arg(QDir::toNativeSeparators(path)));
    EXPECT_TRUE(doc->SourceChangedInPlace());
    EXPECT_EQ(doc->Data().At(10), std::nullopt);
    EXPECT_EQ(doc->Data().At(0), 'A'); // typed here

    responder.AnswerMessage(IDYES); // overwrite what changed on disk
    EXPECT_FALSE(doc->DoFileSave());
    ASSERT_EQ(responder.messages.size(), 3u);
    EXPECT_EQ(responder.messages[2].text, QString::fromUtf8(LoadString(IDS_SAVE_SOURCE_CHANGED)).arg(path));
    EXPECT_EQ(Read(path), QByteArray(800, 'n'));

    // Save selection as and Export refuse it with the same message.
    const QString other = dir.filePath("part.bin");
    Write(other, "kept");
    responder.AnswerFileName(other);
    view->SelectRange(0, 3);
    ASSERT_TRUE(view->OnCmdMsg(ID_SAVE_SELECTION_AS));
    ASSERT_EQ(responder.messages.size(), 4u);
    EXPECT_EQ(responder.messages[3].text, QString::fromUtf8(LoadString(IDS_SAVE_SOURCE_CHANGED)).arg(other));
    EXPECT_EQ(Read(other), "kept");

    // Reading it again shows the file as it is now.
    ASSERT_TRUE(doc->LoadFile(path, false));
    EXPECT_FALSE(doc->SourceChangedInPlace());
    EXPECT_EQ(doc->Data().At(10), 'n');
}

TEST_F(DiskChange, KeepingTheEditsMakesSaveAskBeforeOverwriting)
{
    TypeAByte();
    Write(path, "newer");
    responder.AnswerMessage(IDNO); // keep the edits
    Activate();
    // Keeping the edits on activation does not settle the save, which asks a question of its own
    // and returns false when that is declined.
    responder.AnswerMessage(IDNO); // do not overwrite
    EXPECT_FALSE(doc->DoFileSave());
    ASSERT_EQ(responder.messages.size(), 2u);
    EXPECT_TRUE(responder.messages[1].text.contains("Overwrite it"));
    EXPECT_EQ(Read(path), "newer");
    EXPECT_TRUE(doc->IsModified());

    responder.AnswerMessage(IDYES);
    EXPECT_TRUE(doc->DoFileSave());
    EXPECT_EQ(Read(path), "Ald");
    EXPECT_FALSE(doc->IsModified());
    // The file is ours again: neither activation nor the next save asks.
    Activate();
    TypeAByte();
    EXPECT_TRUE(doc->DoFileSave());
    // Three in all: the activation, the declined save and the accepted one. The activation and the
    // save after that add none.
    EXPECT_EQ(responder.messages.size(), 3u);
}

TEST_F(DiskChange, SaveAsksAboutAChangeNotNoticedYet)
{
    TypeAByte();
    Write(path, "newer");
    responder.AnswerMessage(IDNO);
    // No activation comes between the write and the save, so the save itself has to find the
    // change.
    EXPECT_FALSE(doc->DoFileSave());
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_TRUE(responder.messages[0].text.contains("Overwrite it"));
    EXPECT_EQ(Read(path), "newer");
    Activate(); // the save's question was the news
    EXPECT_EQ(responder.messages.size(), 1u);
}

TEST_F(DiskChange, ADeletedFileIsReportedOnceAndSavedAnew)
{
    TypeAByte();
    ASSERT_TRUE(QFile::remove(path));
    Activate();
    Activate();
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_TRUE(responder.messages[0].text.contains("deleted or renamed"));
    EXPECT_EQ(DocString(*doc), "Ald");
    // Saving names the path and asks before writing the file anew: its
    // folder or its disk may have gone, and the path lead elsewhere now.
    responder.AnswerMessage(IDNO);
    EXPECT_FALSE(doc->DoFileSave());
    EXPECT_FALSE(QFile::exists(path));
    responder.AnswerMessage(IDYES);
    EXPECT_TRUE(doc->DoFileSave());
    EXPECT_EQ(Read(path), "Ald");
    ASSERT_EQ(responder.messages.size(), 3u);
    EXPECT_EQ(responder.messages[1].text,
        QString::fromUtf8(LoadString(IDS_DISK_SAVE_GONE)).arg(QDir::toNativeSeparators(path)));
    EXPECT_EQ(responder.messages[2].text, responder.messages[1].text);
}

// A folder that went away (renamed, or a disk unmounted under it): the file
// is gone from its path, and Save asks before making it there anew.
TEST_F(DiskChange, SaveAsksBeforeWritingIntoAFolderThatWentAway)
{
    TypeAByte();
    const QString folder = QFileInfo(path).absolutePath();
    ASSERT_TRUE(QDir().rename(folder, folder + ".moved"));
    ASSERT_TRUE(QDir().mkpath(folder)); // what a lazily unmounted disk leaves
    responder.AnswerMessage(IDNO);
    EXPECT_FALSE(doc->DoFileSave());
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_TRUE(responder.messages[0].text.contains("Write it anew"));
    EXPECT_TRUE(doc->IsModified());
    QDir(folder).removeRecursively();
    ASSERT_TRUE(QDir().rename(folder + ".moved", folder));
}

TEST_F(DiskChange, TheWatchNoticesChangesWhileTheWindowIsActiveButNotOurOwnSave)
{
    QSignalSpy seen(doc, &CBynexDoc::diskFileChanged);
    TypeAByte();
    // The save replaces the file by a rename: the new one is watched.
    ASSERT_TRUE(doc->DoFileSave());
    // What the save itself set off is handled first; the other program
    // writes a moment later, not within the file system's clock tick.
    QTest::qWait(50);
    EXPECT_TRUE(responder.messages.empty());

    responder.AnswerMessage(IDYES);
    Write(path, "newer");
    ASSERT_TRUE(seen.wait(5000));
    QTRY_COMPARE_WITH_TIMEOUT(responder.messages.size(), 1u, 5000);
    EXPECT_EQ(DocString(*doc), "newer");
}

TEST_F(DiskChange, TheQuestionWaitsForLongWork)
{
    // Held by pointer so that the work can be ended in the middle of the test. While it lives the
    // check stays silent; after reset the postponed question comes through the event loop.
    auto work = std::make_unique<LongWork>(view, IDS_PROGRESS_SEARCHING);
    Write(path, "newer");
    Activate(); // the check would ask here
    EXPECT_TRUE(responder.messages.empty());
    responder.AnswerMessage(IDYES);
    work.reset();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !responder.messages.empty(); }));
    EXPECT_EQ(DocString(*doc), "newer");
}

TEST_F(DiskChange, TheDocumentsShareOneWatch)
{
    // A second document saved under the first one's name, then closed: the
    // first one's file is still watched.
    CBynexDoc* other = App().OpenDocumentFile(QString());
    ASSERT_NE(other, nullptr);
    responder.AnswerFileName(path);
    // The empty name makes the save ask for one, and the responder gives the first document's
    // path.
    ASSERT_TRUE(other->DoSave(QString()));
    other->OnCloseDocument();
    responder.AnswerMessage(IDNO); // that save changed this document's file
    Activate();
    ASSERT_EQ(responder.messages.size(), 1u);

    responder.AnswerMessage(IDNO);
    // Without an activation only the watch can bring the second question. It would not come if
    // closing the other document had ended the watch on the path both used.
    Write(path, "newest");
    QTRY_COMPARE_WITH_TIMEOUT(responder.messages.size(), 2u, 5000);
}
} // namespace
} // namespace tavix
