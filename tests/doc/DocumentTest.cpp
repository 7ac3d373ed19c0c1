/*
 * Opens, edits and saves documents through the application, on real files in a temporary folder,
 * and checks the bytes on disk, the document's state and the messages shown. A ScriptedResponder
 * stands in for the dialogs: it records messages and file requests and gives the answers queued
 * beforehand, so an answer must be set before the command that asks for it. Failure scopes make
 * single steps of file or memory work fail while they live, which is why many sit in blocks of
 * their own. The tests with OnDemandDocument use a threshold of 0, so that their files stay the
 * source of the unchanged bytes instead of being read whole.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <vector>

#include "AppSession.h"
#include "DocBytes.h"
#include "LoopDevice.h"
#include "ScriptedResponder.h"
#include "app/BynexApp.h"
#include "app/MainFrame.h"
#include "app/ViewCommands.h"
#include "core/base/Allocation.h"
#include "core/doc/FileIO.h"
#include "core/platform/FileReader.h"
#include "core/res/CommandIds.h"
#include "core/res/StringTable.h"
#include "core/view/LineComposition.h"
#include "doc/BynexDoc.h"
#include "view/BynexView.h"

namespace tavix {
namespace {
// Writes `c` at `pos` through the edit path; at the end it appends.
bool Put(CBynexDoc& doc, std::int32_t pos, char c)
{
    const auto byte = static_cast<std::uint8_t>(c);
    // Replacing no bytes inserts, so at pos == Size() the byte is appended: in a document of 9
    // bytes, Put(9, '!') makes it 10.
    return doc.Replace(pos, pos < doc.Size() ? 1 : 0, &byte, 1);
}

class Document : public ::testing::Test {
public:
    // Returns the path even if the file could not be written; the test then fails when it loads or
    // reads it.
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }
    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        // The marker keeps a file that cannot be opened apart from an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Hidden files are listed too, so a temporary file left behind by a save is noticed.
    QStringList Entries() const
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    // Tells whether a path still names the same file. A save that replaces the file by a new one
    // changes the number, a save in place keeps it.
    static ino_t Inode(const QString& path)
    {
        struct stat st { };
        ::stat(QFile::encodeName(path).constData(), &st);
        return st.st_ino;
    }
    static std::size_t OpenDocuments() { return App().DocTemplate().Documents().size(); }

    // Members are destroyed in reverse order, so the folder outlives the session that has its
    // files open.
    QTemporaryDir dir;
    AppSession session;
    ScriptedResponder responder;
};

TEST_F(Document, LoadsAFileWhole)
{
    // Set before opening, as the document takes its read-only state from the settings when it
    // loads.
    App().settings.openReadOnly = 1;
    CBynexDoc* doc = App().OpenDocumentFile(Write("a.bin", "hello"));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(QByteArray::fromStdString(DocString(*doc)), "hello");
    EXPECT_EQ(doc->Data().PieceCount(), 1); // the block read, taken as it is
    EXPECT_TRUE(doc->readOnly);
    EXPECT_FALSE(doc->untitled);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->pathName, dir.filePath("a.bin"));
    // The view laid out after the load and rebuilt its window text.
    ASSERT_EQ(doc->Views().size(), 1u);
    EXPECT_EQ(doc->Views().front()->WindowText(), "[" + dir.filePath("a.bin") + "] - tavix");
    EXPECT_EQ(doc->GetTitle(), "a.bin");
    EXPECT_TRUE(responder.messages.empty());
    // The same file again activates the open document.
    EXPECT_EQ(App().OpenDocumentFile(dir.filePath("a.bin")), doc);
    // Opening the path again must not add a second document.
    EXPECT_EQ(OpenDocuments(), 1u);
}

TEST_F(Document, EmptyFileLoads)
{
    CBynexDoc* doc = App().OpenDocumentFile(Write("empty", ""));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->Size(), 0);
    // A file without bytes still has a name, so it must not be taken for a new document.
    EXPECT_FALSE(doc->untitled);
    EXPECT_FALSE(doc->IsModified());
}

struct LoadFailure {
    const char* name;
    // Gives an empty path if the failure cannot be set up on this machine, and the case is then
    // skipped.
    std::function<QString(Document&, QTemporaryDir&)> make; // the path to open
    QString caption;
    QString text; // %1: the path
};

// GoogleTest finds this by its name and prints the case's name with it, instead of the raw bytes
// of the struct.
void PrintTo(const LoadFailure& c, std::ostream* os)
{
    *os << c.name;
}

class LoadFailures : public Document, public ::testing::WithParamInterface<LoadFailure> { };

TEST_P(LoadFailures, TellTheUserAndOpenNothing)
{
    const LoadFailure& c = GetParam();
    const QString path = c.make(*this, dir);
    if (path.isEmpty())
        GTEST_SKIP() << "cannot be provoked here";
    EXPECT_EQ(App().OpenDocumentFile(path), nullptr);
    // A document begun for the failed load must be gone again, not left open and empty.
    EXPECT_EQ(OpenDocuments(), 0u);
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0].caption, c.caption);
    // QString::arg warns about a text without a place marker, so it is called only where the text
    // has one.
    EXPECT_EQ(responder.messages[0].text, c.text.contains("%1") ? c.text.arg(path) : c.text);
    EXPECT_EQ(responder.messages[0].icon, MsgIcon::Error);
}

// Caption of the failures found before loading begins; those that come up during the load use
// kLoad.
const QString kApp = "Kelvor Software Hex Editor";
const QString kLoad = "Load error";

INSTANTIATE_TEST_SUITE_P(Cases, LoadFailures,
    ::testing::Values(
        LoadFailure{ "Missing", [](Document&, QTemporaryDir& d) { return d.filePath("missing"); }, kApp,
            "The file %1 could not be opened:\nNo such file or directory." },
        LoadFailure{ "Folder", [](Document&, QTemporaryDir& d) { return d.path(); }, kApp,
            "The file %1 could not be opened:\nIs a directory." },
        LoadFailure{ "NoReadPermission",
            [](Document& t, QTemporaryDir&) {
                const QString p = t.Write("secret", "x");
                QFile::setPermissions(p, QFileDevice::WriteOwner);
                // Root can read the file whatever its mode says, so the mode alone does not prove
                // that opening will fail.
                return ::access(QFile::encodeName(p).constData(), R_OK) == 0 ? QString() : p;
            },
            kApp, "The file %1 could not be opened:\nPermission denied." },
        // Neither a file nor a disk: nothing of it is opened, or read.
        LoadFailure{ "Pipe",
            [](Document&, QTemporaryDir& d) {
                // An ordinary open for reading would wait for a writer, and there is none: if the
                // kind were not checked first, the test would hang.
                const QString p = d.filePath("pipe");
                return ::mkfifo(QFile::encodeName(p).constData(), 0644) == 0 ? p : QString();
            },
            kApp,
            "%1 could not be opened:\nit is a named pipe, not a file or a disk, and a document cannot be "
            "read "
            "from it." },
        LoadFailure{ "CharacterDevice", [](Document&, QTemporaryDir&) { return QString("/dev/null"); }, kApp,
            "%1 could not be opened:\nit is a character device, not a file or a disk, and a document cannot "
            "be read from it." }),
    [](const auto& info) { return std::string(info.param.name); });

// A disk opens read on demand and read-only; once the user turns that off,
// overwritten bytes are saved to it in place, and the versions before, whose
// bytes the disk no longer holds, are no longer undone.
TEST_F(Document, ADiskOpensReadOnlyAndSavesInPlace)
{
    const QString image = Write("disk.img", QByteArray(1 << 20, 'd'));
    const LoopDevice loop(QFile::encodeName(image).toStdString());
    // Setting up a loop device usually takes rights that a test run does not have.
    if (loop.Path().empty())
        GTEST_SKIP() << "no loop device to be had";
    CBynexDoc* doc = App().OpenDocumentFile(QString::fromStdString(loop.Path()));
    ASSERT_NE(doc, nullptr);
    // A reader is set only when bytes are fetched on demand, so this tells that the disk was not
    // read whole.
    ASSERT_NE(doc->Data().File(), nullptr);
    EXPECT_TRUE(doc->readOnly);
    EXPECT_EQ(doc->Size(), 1 << 20);
    doc->SetReadOnly(false);
    // Overwriting keeps the length, which a disk cannot change.
    ASSERT_TRUE(doc->Overwrite(10, reinterpret_cast<const std::uint8_t*>("new"), 3));
    ASSERT_TRUE(doc->DoFileSave());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_FALSE(doc->CanUndo());
    EXPECT_EQ(doc->Data().At(10), 'n');
    EXPECT_TRUE(responder.messages.empty());
}

TEST_F(Document, AFileOfMoreThanFourGiBOpensAtOnce)
{
    const QString path = dir.filePath("sparse");
    // 4294967297 bytes: cut to 32 bits this would be 1, so a size held too narrowly anywhere on
    // the way shows up.
    const std::int64_t size = (std::int64_t{ 1 } << 32) + 1;
    const int fd = ::open(QFile::encodeName(path).constData(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    // The file is stretched without writing its blocks, and only the last byte is stored. That
    // byte lies at offset 2^32, which cut to 32 bits would be 0 and would read as zero instead of
    // 'z'.
    const bool sized = ::ftruncate(fd, size) == 0 && ::pwrite(fd, "z", 1, size - 1) == 1;
    ::close(fd);
    if (!sized)
        GTEST_SKIP() << "no sparse file of 4 GiB here";
    CBynexDoc* doc = App().OpenDocumentFile(path);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->Size(), size);
    EXPECT_EQ(doc->Data().At(size - 1), std::optional<std::uint8_t>('z'));
    EXPECT_TRUE(responder.messages.empty());
}

TEST_F(Document, FileVanishingBetweenTheOpens)
{
    const QString path = Write("v.bin", "abc");
    // The file is opened more than once on its way in. It is there for the first open and gone for
    // the next, so this failure takes another path than a file that never existed.
    BetweenOpensScope vanish([&] { QFile::remove(path); });
    EXPECT_EQ(App().OpenDocumentFile(path), nullptr);
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0].caption, kLoad);
    // Code 0x2 is ENOENT, no such file.
    EXPECT_EQ(responder.messages[0].text, QString("Error code 0x2 occured while opening file %1.").arg(path));
    EXPECT_EQ(OpenDocuments(), 0u);
}

TEST_F(Document, NoMemoryAndReadErrorLeaveTheBytesAsTheyWere)
{
    // The file is read whole, on either source of the tests.
    const OnDemandThresholdScope whole(kOnDemandThreshold);
    const QString path = Write("r.bin", "0123456789");
    CBynexDoc* doc = App().OpenDocumentFile(path);
    ASSERT_NE(doc, nullptr);
    {
        // The block ends the failure before the bytes are compared, as building the strings for
        // that needs memory itself.
        AllocationFailureScope noMemory;
        EXPECT_FALSE(doc->LoadFile(path, false));
    }
    EXPECT_EQ(QByteArray::fromStdString(DocString(*doc)), "0123456789");
    {
        FileFailureScope failing(FileStep::Read, EIO, 4);
        EXPECT_FALSE(doc->LoadFile(path, false));
    }
    // The load failed while reading, so the bytes read so far must not have taken the place of the
    // document's own.
    EXPECT_EQ(QByteArray::fromStdString(DocString(*doc)), "0123456789");
    ASSERT_EQ(responder.messages.size(), 2u);
    EXPECT_EQ(responder.messages[0].text, "Not enough memory to load file.");
    EXPECT_EQ(responder.messages[1].text, "Error while reading from file.");
    EXPECT_EQ(responder.messages[1].caption, kLoad);
    // A failed first open says nothing and leaves the bytes alone.
    ASSERT_TRUE(doc->LoadFile(path, false));
    // Still two messages afterwards: LoadFile leaves it to its caller to tell of a failed first
    // open.
    EXPECT_FALSE(doc->LoadFile(dir.filePath("gone"), false));
    EXPECT_EQ(doc->Size(), 10);
    EXPECT_EQ(responder.messages.size(), 2u);
}

TEST_F(Document, FailedSaveKeepsTheFileAndTellsTheUser)
{
    const QString path = Write("s.bin", "old bytes");
    CBynexDoc* doc = App().OpenDocumentFile(path);
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(Put(*doc, 0, 'N'));
    {
        // Ends with the block, so that the second save below meets no failure.
        FileFailureScope diskFull(FileStep::Write, ENOSPC, 3);
        App().MainFrame()->RouteCommand(ID_FILE_SAVE);
    }
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0].text,
        QString("The file %1 could not be saved:\nNo space left on device.\nThe file on disk has not been "
                "changed.")
            .arg(path));
    EXPECT_EQ(Read(path), "old bytes");
    // The file begun for the failed save must have been removed, hidden or not.
    EXPECT_EQ(Entries(), QStringList{ "s.bin" });
    // The edit is not on disk yet. If the mark were cleared, the user could close the document and
    // lose it.
    EXPECT_TRUE(doc->IsModified());

    App().MainFrame()->RouteCommand(ID_FILE_SAVE);
    EXPECT_EQ(Read(path), "Nld bytes");
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(Document, SaveAsMovesTheTitleButNotTheLoadPath)
{
    const QString path = Write("orig.bin", "abc");
    CBynexDoc* doc = App().OpenDocumentFile(path);
    const QString copy = dir.filePath("copy.bin");
    // Queued first, as the command asks for the name while it runs.
    responder.AnswerFileName(copy);
    App().MainFrame()->RouteCommand(ID_FILE_SAVE_AS);
    ASSERT_EQ(responder.fileRequests.size(), 1u);
    EXPECT_TRUE(responder.fileRequests[0].save);
    EXPECT_EQ(responder.fileRequests[0].caption, "Save As");
    EXPECT_EQ(Read(copy), "abc");
    EXPECT_EQ(doc->GetTitle(), "copy.bin");
    // The document now has two paths: GetPathName is where the next save goes, pathName the file
    // it was loaded from.
    EXPECT_EQ(doc->GetPathName(), copy);
    EXPECT_EQ(doc->pathName, path); // revert reloads the file last loaded

    responder.AnswerFileName(QString()); // cancelled: nothing written
    App().MainFrame()->RouteCommand(ID_FILE_SAVE_AS);
    EXPECT_EQ(doc->GetPathName(), copy);
}

TEST_F(Document, UntitledDocumentIsSavedUnderAName)
{
    App().OnFileNew();
    CBynexDoc* doc = App().DocTemplate().Documents().front();
    // Until it has a file, the document's pathName is a fixed word, while the title carries a
    // counted name that the save dialog then proposes.
    EXPECT_EQ(doc->pathName, "Untitled");
    EXPECT_TRUE(doc->untitled);
    EXPECT_EQ(doc->GetTitle(), "Bynex1");
    // The new document is empty, so position 0 is its end and the byte is appended.
    ASSERT_TRUE(Put(*doc, 0, 'z'));
    const QString path = dir.filePath("named.bin");
    responder.AnswerFileName(path);
    App().MainFrame()->RouteCommand(ID_FILE_SAVE); // asks for a name first
    ASSERT_EQ(responder.fileRequests.size(), 1u);
    EXPECT_EQ(responder.fileRequests[0].proposedName, "Bynex1");
    EXPECT_EQ(Read(path), "z");
    EXPECT_FALSE(doc->untitled);
    // Here pathName moves along, unlike in the test above: there was no loaded file to go back to.
    EXPECT_EQ(doc->pathName, path);
    EXPECT_EQ(doc->GetTitle(), "named.bin");
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(App().recentFiles.Files().value(0), path);
    EXPECT_TRUE(responder.messages.empty());
}

TEST_F(Document, SavingIntoAReadOnlyFolderWritesTheFileInPlace)
{
    const QString folder = dir.filePath("locked");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString path = folder + "/f.bin";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old");
    file.close();
    // Done after the file was made, as from now on the folder takes no new entries. The file
    // itself can still be written, which is what saving in place needs.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (::access(QFile::encodeName(folder).constData(), W_OK) == 0)
        GTEST_SKIP() << "root may write anywhere";
    CBynexDoc* doc = App().OpenDocumentFile(path);
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(Put(*doc, 3, '!'));
    EXPECT_TRUE(doc->OnSaveDocument(path));
    EXPECT_TRUE(responder.messages.empty());
    EXPECT_EQ(Read(path), "old!");
    // Nothing but the file may be left, so any copy or temporary file would fail here.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{ "f.bin" });

    // A new file cannot be made there.
    EXPECT_FALSE(doc->OnSaveDocument(folder + "/new.bin"));
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_TRUE(responder.messages[0].text.contains("Permission denied"));
    // Gives the write permission back, without which the temporary folder could not remove the
    // file in it.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// The seam makes the temporary file's creation fail as a read-only folder
// does, so that saving in place runs for root too.
TEST_F(Document, SavingInPlaceTellsWhatFailed)
{
    // Only a document that does not read the file on demand is saved in place.
    const OnDemandThresholdScope whole(kOnDemandThreshold);
    const QString path = Write("p.bin", "old bytes");
    // Kept to show at the end that the path still names the same file.
    const ino_t inode = Inode(path);
    CBynexDoc* doc = App().OpenDocumentFile(path);
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(Put(*doc, 9, '!'));
    const QString copies = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    ASSERT_FALSE(copies.isEmpty());
    // Lives to the end of the test, so all three saves below go the way in place. The scopes
    // inside the blocks add a further failure to one save each.
    FileFailureScope noTemporary(FileStep::CreateTemp, EACCES);
    {
        // The copy is made before the file is touched, so this failure can truthfully say that the
        // file has not been changed.
        FileFailureScope noCopy(FileStep::Copy, ENOSPC);
        App().MainFrame()->RouteCommand(ID_FILE_SAVE);
    }
    {
        FileFailureScope writeFails(FileStep::Write, EIO, 2);
        // Two failures in a row: the write breaks off with the file partly overwritten, and
        // putting the old bytes back fails too. The copy is then the only whole version of the old
        // contents, so it is kept and named in the message.
        FileFailureScope putBackFails(FileStep::Restore, ENOSPC);
        App().MainFrame()->RouteCommand(ID_FILE_SAVE);
    }
    ASSERT_EQ(responder.messages.size(), 2u);
    EXPECT_EQ(responder.messages[0].text,
        QString(
            "The file %1 could not be saved:\nits folder takes no new files, so it is saved in place, and "
            "that needs a copy of its old contents in %2, which could not be made:\nNo space left on "
            "device.\nThe file on disk has not been changed.")
            .arg(path, copies));
    const QStringList kept = QDir(copies).entryList(QDir::Files);
    // Exactly one: the first attempt, which could not make its copy, may not leave a partial one
    // behind.
    ASSERT_EQ(kept.size(), 1);
    const QString copy = copies + "/" + kept[0];
    EXPECT_EQ(responder.messages[1].text,
        QString(
            "The file %1 could not be saved:\nInput/output error.\nIts old contents could not be put back "
            "either; a copy of them is kept in %2.")
            .arg(path, copy));
    EXPECT_EQ(Read(copy), "old bytes");
    EXPECT_TRUE(doc->IsModified());
    // Cleared away so that the check for an empty folder below speaks of the last save alone.
    ASSERT_TRUE(QFile::remove(copy));

    App().MainFrame()->RouteCommand(ID_FILE_SAVE);
    EXPECT_EQ(Read(path), "old bytes!");
    EXPECT_EQ(Inode(path), inode); // the same file, written in place
    EXPECT_FALSE(doc->IsModified());
    // Once the save has succeeded the copy is no longer needed and must be gone.
    EXPECT_TRUE(QDir(copies).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(responder.messages.size(), 2u);
}

// An edit that changes nothing leaves the document as it was and tells no
// one: no change signal, no modified mark.
TEST(DocumentEdit, AFailedEditChangesNothingAndTellsNoOne)
{
    CBynexDoc doc;
    ASSERT_TRUE(SetDocBytes(doc, { 1, 2, 3 }));
    const SettingsRecord settings;
    CBynexView view(&doc, settings, ViewCommandMaps());
    int changes = 0;
    int modified = 0;
    // Connected after the bytes were set, so that only the edits below are counted.
    QObject::connect(&doc, &CBynexDoc::bytesChanged, [&] { ++changes; });
    QObject::connect(&doc, &CBynexDoc::modifiedChanged, [&] { ++modified; });
    const std::vector<std::uint8_t> many(1000, 9);
    // Each edit breaks one rule for a document of 3 bytes. Position 4 is one past the last
    // allowed, as 3 would append; removing 2 at offset 2 would reach to 4. The last case is a
    // valid insertion for which only the memory is refused.
    const struct {
        const char* name;
        std::function<bool()> edit;
    } cases[] = {
        { "apply reports no change",
            [&] { return doc.Edit([](ByteStore&) { return std::optional<DocChange>(); }); } },
        { "position past the end", [&] { return doc.Replace(4, 0, many.data(), 1); } },
        { "negative position", [&] { return doc.Replace(-1, 1, many.data(), 1); } },
        { "removal past the end", [&] { return doc.Replace(2, 2, nullptr, 0); } },
        { "negative count", [&] { return doc.Replace(0, -1, many.data(), 1); } },
        { "no memory",
            [&] {
                // Lives only inside the edit, so the comparison after it can allocate again.
                AllocationFailureScope noMemory;
                return doc.Replace(0, 0, many.data(), 1000);
            } },
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(c.edit()) << c.name;
        EXPECT_EQ(DocBytes(doc), (std::vector<std::uint8_t>{ 1, 2, 3 })) << c.name;
    }
    // Checked once after the loop, so a signal from any of the cases shows here.
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(modified, 0);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(view.WindowText(), "[Untitled] - tavix");
}
// Documents of files read on demand.
class OnDemandDocument : public Document {
public:
    // A file of `size` bytes, byte i holding i % 251, opened on demand.
    CBynexDoc* OpenOnDemand(const QString& name, int size)
    {
        // 251 does not divide a power of two, so blocks do not look alike: offset 0 holds 0 and
        // offset 65536 holds 25. Bytes fetched from the wrong block are noticed.
        QByteArray bytes(size, '\0');
        for (int i = 0; i < size; ++i)
            bytes[i] = static_cast<char>(i % 251);
        original = bytes;
        path = Write(name, bytes);
        CBynexDoc* doc = App().OpenDocumentFile(path);
        // EXPECT and not ASSERT, as ASSERT cannot be used in a function that returns a value. The
        // tests check the result for null themselves.
        EXPECT_TRUE(doc && doc->Data().File());
        return doc;
    }
    static std::string Line(const CBynexDoc& doc, std::int64_t line)
    {
        const LineFormat format;
        // Filled with '?' so that a place the composition does not write stands out in the text.
        std::string text(static_cast<std::size_t>(ComposedLineLength(format)), '?');
        EXPECT_TRUE(
            ComposeLine(doc.Data(), line, format, text.data(), static_cast<std::int32_t>(text.size())));
        return text;
    }

    // With a threshold of 0 the files of these tests are read on demand. It is set when the
    // fixture is built, and so before a test opens its file.
    const OnDemandThresholdScope onDemand{ 0 };
    QByteArray original;
    QString path;
};

TEST_F(OnDemandDocument, SavingReadsTheNewFileAndUndoStillWorks)
{
    CBynexDoc* doc = OpenOnDemand("big.bin", 300000);
    ASSERT_NE(doc, nullptr);
    // Kept only to be compared with the reader after the save.
    const FileReader* opened = doc->Data().File();
    ASSERT_TRUE(Put(*doc, 200000, '!'));
    App().MainFrame()->RouteCommand(ID_FILE_SAVE);
    QByteArray saved = original;
    saved[200000] = '!';
    EXPECT_EQ(Read(path), saved);
    EXPECT_EQ(Entries(), QStringList{ "big.bin" });
    EXPECT_FALSE(doc->IsModified());
    ASSERT_NE(doc->Data().File(), nullptr);
    EXPECT_NE(doc->Data().File(), opened); // the file just written
    // The edit had split the document into several pieces. Now the new file holds all its bytes,
    // and one piece covers them.
    EXPECT_EQ(doc->Data().PieceCount(), 1);
    EXPECT_EQ(QByteArray::fromStdString(DocString(*doc)), saved);
    // The version before the save still reads the old file.
    ASSERT_TRUE(doc->Undo(nullptr));
    EXPECT_EQ(QByteArray::fromStdString(DocString(*doc)), original);
    // Going back behind the save makes the document differ from the file again.
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(responder.messages.empty());
}

TEST_F(OnDemandDocument, ACutFileShowsNoGarbageTellsOnceAndSavesNothing)
{
    CBynexDoc* doc = OpenOnDemand("cut.bin", 200000);
    ASSERT_NE(doc, nullptr);
    // Reads the first line while the file is still whole, so that the later check covers a line
    // whose bytes had been read already.
    EXPECT_EQ(Line(*doc, 0).substr(0, 16), "000000  00 01 02");
    ASSERT_EQ(::truncate(QFile::encodeName(path).constData(), 65536 + 8), 0);
    // The line across the new end shows blanks, even for the bytes still
    // there, which another program may have written anew; so does the first
    // line, read before.
    const std::string across = Line(*doc, 65536 / 16);
    // 8 characters for the offset and its gap, then 16 cells of 3 characters each, all blank: 8 +
    // 48 = 56.
    EXPECT_EQ(across.substr(0, 56), "010000  " + std::string(48, ' '));
    EXPECT_EQ(across.find('_'), std::string::npos);
    EXPECT_EQ(Line(*doc, 0).substr(0, 16), "000000          ");
    const std::string past = Line(*doc, 100000 / 16);
    EXPECT_EQ(past.substr(8, 48), std::string(48, ' '));
    EXPECT_EQ(past.find('_'), std::string::npos);
    (void)Line(*doc, 190000 / 16);
    // Lets queued events run before counting, so that a second message for the later lines would
    // be seen.
    QCoreApplication::processEvents();
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0].text,
        QString("The file %1 can no longer be read:\nInput/output error.\nThe bytes that cannot be read are "
                "shown "
                "blank, and the document cannot be saved while they are missing.")
            .arg(path));

    // Saving asks first, as the file changed on disk; the save then fails.
    ASSERT_TRUE(Put(*doc, 0, 'x'));
    responder.AnswerMessage(IDYES);
    App().MainFrame()->RouteCommand(ID_FILE_SAVE);
    QCoreApplication::processEvents();
    // The message from above comes first, then the question whether to save, then the failure.
    ASSERT_EQ(responder.messages.size(), 3u);
    EXPECT_EQ(responder.messages[2].text, QString::fromUtf8(LoadString(IDS_SAVE_SOURCE_CHANGED)).arg(path));
    // The file keeps its cut length of 65544 bytes: the failed save neither changed nor replaced
    // it.
    EXPECT_EQ(Read(path), original.left(65536 + 8));
    EXPECT_EQ(Entries(), QStringList{ "cut.bin" });
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(OnDemandDocument, AFileWrittenIntoWhileOpenIsNotSavedFrom)
{
    CBynexDoc* doc = OpenOnDemand("written.bin", 200000);
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(Put(*doc, 0, 'x'));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(150000));
    // The write keeps the file's length, so its size gives no hint that it changed.
    ASSERT_EQ(file.write("new", 3), 3);
    // Moves the time well ahead, as a write right after the opening could otherwise carry the same
    // time stamp where the file system keeps coarse times.
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    file.close();
    // What the other program left behind, which the refused save must not overwrite.
    const QByteArray changed = Read(path);
    // Saving asks first, as the file changed on disk; the save is refused
    // under any name, as the document may hold old and new bytes mixed.
    responder.AnswerMessage(IDYES);
    App().MainFrame()->RouteCommand(ID_FILE_SAVE);
    // The first message is the question answered with yes, the second the refusal.
    ASSERT_EQ(responder.messages.size(), 2u);
    EXPECT_EQ(responder.messages[1].text,
        QString("The file %1 could not be saved:\nthe file this document reads its unchanged bytes from was "
                "changed by another program while it was open, so they may be a mix of old and new "
                "bytes.\nRevert the document to read the file as it is now. The file on disk has not been "
                "changed.")
            .arg(path));
    EXPECT_EQ(Read(path), changed);
    EXPECT_EQ(Entries(), QStringList{ "written.bin" });
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(OnDemandDocument, IsNotSavedInPlaceOverTheFileItReads)
{
    CBynexDoc* doc = OpenOnDemand("here.bin", 1000);
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(Put(*doc, 0, 'x'));
    // Without a temporary file only writing in place is left. That would overwrite bytes the
    // document has yet to read from the same file, so the save must refuse instead of falling
    // back.
    FileFailureScope noTemporary(FileStep::CreateTemp, EACCES);
    App().MainFrame()->RouteCommand(ID_FILE_SAVE);
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0].text,
        QString(
            "The file %1 could not be saved:\nits folder takes no new files, so it would have to be written "
            "in place, but its bytes are still read from it.\nSave it in another folder. The file on disk "
            "has not been changed.")
            .arg(path));
    EXPECT_EQ(Read(path), original);
    // The edit is still held only by the document, which can be saved in another folder.
    EXPECT_TRUE(doc->IsModified());
}
} // namespace
} // namespace tavix
