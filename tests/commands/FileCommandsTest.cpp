/*
 * Drives the commands that move bytes between a document and the disk, and the one that appends
 * zero bytes. A test sets the caret or selection in the view's state, queues the answers to the
 * dialogs and questions to come, and runs the command, directly or by its id. It then reads the
 * document, the files in the scratch folder and the messages shown. For failures, scope objects
 * make allocations or single file steps fail, and the tests check that the document, or the file
 * already there, is unchanged.
 */
#include <QDir>
#include <QLineEdit>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <future>
#include <thread>

#include "CommandFixture.h"
#include "DialogButtons.h"
#include "MemoryFile.h"
#include "QtPrinters.h"
#include "ViewTestAccess.h"
#include "app/ViewCommands.h"
#include "commands/AppendDlg.h"
#include "commands/DataCommands.h"
#include "core/base/Allocation.h"
#include "core/doc/FileIO.h"
#include "core/res/CommandIds.h"

namespace tavix {
namespace {
class FileCommandsTest : public CommandFixture {
protected:
    void SetUp() override { SetData("ABCD"); }
    // Queues an answer that first checks the proposed count of 1; the new count is captured by
    // copy since the answer runs later.
    void AnswerAppend(const QString& count)
    {
        responder.AnswerDialog([=](QDialog& d) {
            auto& dialog = dynamic_cast<CAppendDlg&>(d);
            EXPECT_EQ(dialog.windowTitle(), "Append");
            EXPECT_EQ(dialog.countEdit->text(), "1");
            dialog.countEdit->setText(count);
            return PressOk(dialog);
        });
    }
};

TEST_F(FileCommandsTest, InsertFileAtTheCaret)
{
    ViewTestAccess::State(view).layout.caretOffset = 2;
    // The selection is inactive and reaches across the caret, to show that the insert goes in at
    // the caret and replaces nothing.
    ViewTestAccess::State(view).selection = { 0, 1, 3 };
    responder.AnswerFileName(WriteFile("in.bin", "12"));
    OnInsertFile(view);
    EXPECT_EQ(Data(), "AB12CD");
    EXPECT_EQ(view.State().layout.caretOffset, 2);
    EXPECT_EQ(view.State().selection.selStart, 1);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(view.WindowText(), "[Untitled *] - tavix");
    ASSERT_EQ(responder.fileRequests.size(), 1u);
    EXPECT_FALSE(responder.fileRequests[0].save);

    ViewTestAccess::State(view).layout.caretOffset = 6; // the end-of-file position appends
    responder.AnswerFileName(WriteFile("tail.bin", "xyz"));
    view.OnCmdMsg(ID_INSERT_FILE);
    EXPECT_EQ(Data(), "AB12CDxyz");

    SetData({});
    ViewTestAccess::State(view).layout.caretOffset = 0;
    responder.AnswerFileName(dir.filePath("tail.bin"));
    view.OnCmdMsg(ID_INSERT_FILE);
    EXPECT_EQ(Data(), "xyz");
    EXPECT_TRUE(responder.messages.empty());
}

TEST_F(FileCommandsTest, InsertFileRefusalsLeaveTheDocument)
{
    const OnDemandThresholdScope whole(kOnDemandThreshold); // the refusals of reading a file whole
    doc.pathName = WriteFile("self.bin", "ABCD");
    responder.AnswerFileName(doc.pathName);
    view.OnCmdMsg(ID_INSERT_FILE);
    responder.AnswerFileName(dir.filePath("missing.bin"));
    view.OnCmdMsg(ID_INSERT_FILE);
    // An empty file and a cancelled dialog insert nothing and say nothing, so the eight attempts
    // leave six messages.
    responder.AnswerFileName(WriteFile("empty.bin", {}));
    view.OnCmdMsg(ID_INSERT_FILE);
    responder.AnswerFileName({});
    view.OnCmdMsg(ID_INSERT_FILE);
    const QString big = WriteFile("big.bin", QByteArray(4096, 'b'));
    {
        AllocationFailureScope noMemory;
        responder.AnswerFileName(big);
        view.OnCmdMsg(ID_INSERT_FILE);
    }
    {
        // The count of 1 lets one allocation through: reading the file works and enlarging the
        // document fails, which has another message than the case above.
        AllocationFailureScope blockOnly(1); // the block, not the growth
        responder.AnswerFileName(big);
        view.OnCmdMsg(ID_INSERT_FILE);
    }
    // Failing to find the size and failing to read are told apart by their messages; each fault
    // lasts for one round of the loop.
    for (const FileStep step : { FileStep::Stat, FileStep::Read }) {
        FileFailureScope failing(step, EIO);
        responder.AnswerFileName(big);
        view.OnCmdMsg(ID_INSERT_FILE);
    }
    EXPECT_EQ(MessageIds(),
        (std::vector<int>{ IDS_INSERT_INTO_ITSELF, IDS_OPEN_FAILED, IDS_NO_MEMORY_FOR_READ, IDS_INSERT_FAILED,
            IDS_FILE_SIZE_FAILED, IDS_READ_FAILED }));
    EXPECT_EQ(Data(), "ABCD");
    EXPECT_FALSE(doc.IsModified());

    // The same file by another spelling is not recognised.
    responder.AnswerFileName(dir.path() + "/./self.bin");
    view.OnCmdMsg(ID_INSERT_FILE);
    EXPECT_EQ(Data(), "ABCDABCD");
}

// A file above the on-demand threshold is read where it lies, and so is
// every other one inserted; saving copies their bytes. One that another
// program writes into makes the document unsaveable, and the message names it.
TEST_F(FileCommandsTest, LargeInsertedFilesAreReadOnDemand)
{
    OnDemandThresholdScope small(4);
    const QString one = WriteFile("one.bin", "12345678");
    ViewTestAccess::State(view).layout.caretOffset = 2;
    responder.AnswerFileName(one);
    view.OnCmdMsg(ID_INSERT_FILE);
    ViewTestAccess::State(view).layout.caretOffset = 0;
    responder.AnswerFileName(WriteFile("two.bin", "abcdefghij"));
    view.OnCmdMsg(ID_INSERT_FILE);
    EXPECT_EQ(Data(), "abcdefghijAB12345678CD");
    EXPECT_TRUE(doc.Data().ReadsFiles());
    EXPECT_EQ(doc.Data().File() != nullptr, TestOnFileSource()); // the document's own file
    EXPECT_TRUE(doc.Data().Valid());

    const QString saved = dir.filePath("saved.bin");
    ASSERT_TRUE(doc.OnSaveDocument(saved));
    EXPECT_EQ(ReadFile(saved), "abcdefghijAB12345678CD");
    EXPECT_TRUE(responder.messages.empty());

    ViewTestAccess::State(view).layout.caretOffset = 0;
    responder.AnswerFileName(one);
    view.OnCmdMsg(ID_INSERT_FILE);
    {
        // ReadWrite does not truncate, so the file keeps its 8 bytes and only their content
        // changes; the block closes it before the save.
        QFile rewrite(one);
        ASSERT_TRUE(rewrite.open(QIODevice::ReadWrite));
        rewrite.write("87654321");
    }
    EXPECT_FALSE(doc.OnSaveDocument(saved));
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_TRUE(responder.messages[0].text.contains(QDir::toNativeSeparators(one)))
        << responder.messages[0].text.toStdString();
    EXPECT_EQ(ReadFile(saved), "abcdefghijAB12345678CD");
}

// A named pipe or a device inserts nothing and never waits for a writer; a
// folder cannot be opened.
TEST_F(FileCommandsTest, InsertFileOfPipesDevicesAndFolders)
{
    const QByteArray pipe = QFile::encodeName(dir.filePath("pipe"));
    ASSERT_EQ(::mkfifo(pipe.constData(), 0644), 0);
    // Should the insert wait on the pipe, its writing end is opened after a
    // while, so that the test fails instead of hanging.
    std::promise<void> finished;
    std::atomic<bool> rescued = false;
    // Waits up to 10 seconds for the insert to finish. If it does not, opening the pipe for
    // writing frees a reader stuck in its open, and closing it again gives that reader the end of
    // the data. O_NONBLOCK keeps this thread from hanging in turn: with no reader the open fails
    // at once.
    std::thread rescue([&, done = finished.get_future()] {
        if (done.wait_for(std::chrono::seconds(10)) == std::future_status::ready)
            return;
        rescued = true;
        const int fd = ::open(pipe.constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    });
    responder.AnswerFileName(QFile::decodeName(pipe));
    view.OnCmdMsg(ID_INSERT_FILE);
    // Must come before the join: otherwise the thread would sit out its 10 seconds and set
    // rescued.
    finished.set_value();
    rescue.join();
    EXPECT_FALSE(rescued) << "the insert waited for a writer";

    // The single message expected below is the folder's; the pipe and the device are passed over
    // without one.
    responder.AnswerFileName("/dev/zero");
    view.OnCmdMsg(ID_INSERT_FILE);
    responder.AnswerFileName(dir.path());
    view.OnCmdMsg(ID_INSERT_FILE);
    EXPECT_EQ(MessageIds(), std::vector<int>{ IDS_OPEN_FAILED });
    EXPECT_EQ(Data(), "ABCD");
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(FileCommandsTest, SaveSelectionWritesTheSortedRange)
{
    // Byte i holds i, so the saved stretch shows where it came from. Both ends count: 0x12 to 0x25
    // is 37 - 18 + 1 = 20 bytes.
    QByteArray bytes(0x40, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i);
    SetData(bytes);
    ViewTestAccess::State(view).selection = { 1, 0x25, 0x12 };
    const QString path = dir.filePath("part.bin");
    responder.AnswerFileName(path);
    responder.AnswerMessage(IDYES); // create it
    OnSaveSelectionAs(view);
    EXPECT_EQ(ReadFile(path), bytes.mid(0x12, 20));
    EXPECT_EQ(view.State().selection.selStart, 0x12);
    EXPECT_EQ(view.State().selection.selEnd, 0x25);
    ASSERT_EQ(responder.fileRequests.size(), 1u);
    EXPECT_TRUE(responder.fileRequests[0].save);
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0].text,
        "The file " + QDir::toNativeSeparators(path) + " does not exist.\nDo you want to create it?");
    EXPECT_EQ(responder.messages[0].buttons, MsgButtons::YesNo);

    // No goes back to the dialog; Cancel there writes nothing.
    const QString other = dir.filePath("other.bin");
    // The answers are used in this order: the name, No, then Cancel in the reopened dialog, which
    // proposes the refused name.
    responder.AnswerFileName(other);
    responder.AnswerMessage(IDNO);
    responder.AnswerFileName({});
    view.OnCmdMsg(ID_SAVE_SELECTION_AS);
    EXPECT_FALSE(QFile::exists(other));
    ASSERT_EQ(responder.fileRequests.size(), 3u);
    EXPECT_EQ(responder.fileRequests[2].proposedName, other);
    EXPECT_EQ(responder.messages.size(), 2u);
}

TEST_F(FileCommandsTest, SaveSelectionRangesAreCutToTheData)
{
    CBynexView fresh(&doc, settings, ViewCommandMaps()); // a new view: both ends 0, no selection
    responder.AnswerFileName(dir.filePath("one.bin"));
    responder.AnswerMessage(IDYES);
    fresh.OnCmdMsg(ID_SAVE_SELECTION_AS);
    // With both ends at 0 the one byte at offset 0 is saved, even though the selection is
    // inactive.
    EXPECT_EQ(ReadFile(dir.filePath("one.bin")), "A");

    // The end 0x30 is cut to the last byte at 3, which leaves offsets 2 and 3.
    ViewTestAccess::State(view).selection = { 1, 2, 0x30 }; // left past the end by a cut
    responder.AnswerFileName(dir.filePath("cut.bin"));
    responder.AnswerMessage(IDYES);
    view.OnCmdMsg(ID_SAVE_SELECTION_AS);
    EXPECT_EQ(ReadFile(dir.filePath("cut.bin")), "CD");

    SetData({});
    responder.AnswerFileName(dir.filePath("none.bin"));
    responder.AnswerMessage(IDYES);
    view.OnCmdMsg(ID_SAVE_SELECTION_AS);
    // ReadFile returns a marker text for a file that cannot be opened, so the empty result shows
    // that an empty file was really created.
    EXPECT_EQ(ReadFile(dir.filePath("none.bin")), "");

    responder.AnswerFileName(dir.filePath("no/such/folder.bin"));
    responder.AnswerMessage(IDYES);
    view.OnCmdMsg(ID_SAVE_SELECTION_AS);
    EXPECT_EQ(MessageIds(), std::vector<int>{ IDS_SAVE_SELECTION_FAILED });
}

TEST_F(FileCommandsTest, FailedSaveSelectionKeepsTheFileThere)
{
    const QString path = WriteFile("kept.bin", "old content");
    ViewTestAccess::State(view).selection = { 1, 0, 1 };
    // Three points at which a save can fail: writing, syncing and renaming. The target exists, so
    // no question is asked; after the three rounds it still has its old content and no temporary
    // file lies beside it.
    for (const FileStep step : { FileStep::Write, FileStep::Sync, FileStep::Rename }) {
        FileFailureScope failing(step, ENOSPC);
        responder.AnswerFileName(path);
        view.OnCmdMsg(ID_SAVE_SELECTION_AS);
    }
    EXPECT_EQ(MessageIds(), std::vector<int>(3, IDS_SAVE_SELECTION_FAILED));
    EXPECT_EQ(ReadFile(path), "old content");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    responder.AnswerFileName(path);
    view.OnCmdMsg(ID_SAVE_SELECTION_AS);
    EXPECT_EQ(ReadFile(path), "AB");
}

TEST_F(FileCommandsTest, AppendZeroBytes)
{
    SetData("AB");
    // The caret sits inside the data to show that the zeros go to the end and leave it where it
    // was.
    ViewTestAccess::State(view).layout.caretOffset = 1;
    AnswerAppend("3");
    OnAppend(view);
    EXPECT_EQ(Data(), QByteArray("AB\0\0\0", 5));
    EXPECT_EQ(view.State().layout.caretOffset, 1);
    EXPECT_TRUE(doc.IsModified());

    SetData({});
    AnswerAppend("2");
    view.OnCmdMsg(ID_APPEND);
    EXPECT_EQ(Data(), QByteArray(2, '\0'));
    EXPECT_TRUE(responder.messages.empty());
}

TEST_F(FileCommandsTest, AppendRefusals)
{
    responder.AnswerDialog([](QDialog& d) {
        auto& dialog = dynamic_cast<CAppendDlg&>(d);
        // Just below and just above the range, nothing typed, and a number too big for 32 bits. A
        // refused count keeps the dialog open for the next one.
        for (const char* count : { "0", "1000001", "", "99999999999" }) {
            dialog.countEdit->setText(count);
            EXPECT_EQ(PressOk(dialog), QDialog::Rejected) << count;
        }
        dialog.countEdit->setText("1000000");
        return PressCancel(dialog);
    });
    view.OnCmdMsg(ID_APPEND);
    ASSERT_EQ(responder.messages.size(), 4u);
    EXPECT_EQ(responder.messages[0].text, "Please enter an integer between 1 and 1000000.");
    EXPECT_EQ(responder.messages[1].text, "Please enter an integer between 1 and 1000000.");
    EXPECT_EQ(responder.messages[2].text, "Please enter an integer.");
    EXPECT_EQ(Data(), "ABCD");

    AllocationFailureScope noMemory;
    // 1000000 is the largest count the dialog takes, so this gets past it and fails on memory. The
    // four earlier refusals are missing from MessageIds, which finds only texts equal to strings
    // 2002 to 2052.
    AnswerAppend("1000000");
    view.OnCmdMsg(ID_APPEND);
    EXPECT_EQ(MessageIds(), std::vector<int>{ IDS_NO_MEMORY_FOR_APPEND });
    EXPECT_EQ(Data(), "ABCD");
    EXPECT_FALSE(doc.IsModified());
}
} // namespace
} // namespace tavix
