/*
 * Drives the hexdump export from the command to the finished text. A scripted dialog answer fills
 * in the offsets and picks clipboard or file; for a file, a name for the save dialog follows and,
 * when the file is new, the answer to a question. The answers are queued before the command runs,
 * since it asks for them on its way. Afterwards the tests compare the clipboard or the file with
 * the expected lines and look at which messages were shown.
 */
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRadioButton>

#include "CommandFixture.h"
#include "DialogButtons.h"
#include "QtPrinters.h"
#include "ViewTestAccess.h"
#include "ZeroDocument.h"
#include "commands/DataCommands.h"
#include "commands/ExportHexdumpDlg.h"
#include "core/base/Allocation.h"
#include "core/res/CommandIds.h"
#include "platform/Clipboard.h"

namespace tavix {
namespace {
class ExportHexdumpTest : public CommandFixture {
protected:
    // The length is given because the third byte is zero, at which a plain string would end.
    void SetUp() override { SetData(QByteArray("AB\0", 3)); }
    // Queues the dialog's answer. A null offset leaves what the dialog proposes, so the default
    // arguments export the proposed lines; the captures are copies because the answer runs after
    // this call has returned.
    void AnswerExport(bool toFile, const QString& start = {}, const QString& end = {})
    {
        responder.AnswerDialog([=](QDialog& d) {
            auto& dialog = dynamic_cast<CExportHexdumpDlg&>(d);
            if (!start.isNull())
                dialog.startEdit->setText(start);
            if (!end.isNull())
                dialog.endEdit->setText(end);
            (toFile ? dialog.toFile : dialog.toClipboard)->setChecked(true);
            return PressOk(dialog);
        });
    }
    // A line of 16 bytes takes 75 characters: 8 for the offset, 48 for the pairs, a blank, 16
    // characters and the line end. Three bytes fill 9 of the 48, so 39 blanks follow, and 13 of
    // the 16 characters stay blank.
    const QString line = "000000  41 42 00 " + QString(39, ' ') + " AB." + QString(13, ' ') + "\r\n";
};

TEST_F(ExportHexdumpTest, ThreeBytesToTheClipboard)
{
    QGuiApplication::clipboard()->setText("before");
    responder.AnswerDialog([](QDialog& d) {
        auto& dialog = dynamic_cast<CExportHexdumpDlg&>(d);
        EXPECT_EQ(dialog.windowTitle(), "Export hexdump");
        EXPECT_EQ(dialog.startEdit->text(), "x0");
        EXPECT_EQ(dialog.endEdit->text(), "x0");
        EXPECT_TRUE(dialog.toClipboard->isChecked());
        return PressOk(dialog);
    });
    ASSERT_TRUE(view.OnCmdMsg(ID_EXPORT_HEXDUMP));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), line);
    EXPECT_EQ(line.size(), 75);
    EXPECT_TRUE(responder.messages.empty());
}

TEST_F(ExportHexdumpTest, ThreeBytesToAFile)
{
    AnswerExport(true);
    const QString path = dir.filePath("dump.txt");
    responder.AnswerFileName(path);
    responder.AnswerMessage(IDYES); // create it
    OnExportHexdump(view);
    ASSERT_EQ(responder.fileRequests.size(), 1u);
    EXPECT_TRUE(responder.fileRequests[0].save);
    EXPECT_EQ(responder.fileRequests[0].proposedName, "hexdump.txt");
    EXPECT_EQ(ReadFile(path), line.toLatin1()); // 75 bytes, no zero byte
    EXPECT_EQ(MessageIds(), std::vector<int>{ IDS_HEXDUMP_SAVED });

    AnswerExport(true);
    // Cancelling says nothing: the list below gains only the failure of the third export. The
    // question about creating the file is not in it either, as its text with the path matches no
    // string of the table.
    responder.AnswerFileName({}); // Cancel in the save dialog
    OnExportHexdump(view);
    AnswerExport(true);
    responder.AnswerFileName(dir.filePath("no/such/folder/dump.txt"));
    responder.AnswerMessage(IDYES);
    view.OnCmdMsg(ID_EXPORT_HEXDUMP);
    EXPECT_EQ(MessageIds(), (std::vector<int>{ IDS_HEXDUMP_SAVED, IDS_HEXDUMP_NOT_SAVED }));
}

TEST_F(ExportHexdumpTest, AsksBeforeCreatingAFile)
{
    const QString path = dir.filePath("new.txt");
    AnswerExport(true);
    responder.AnswerFileName(path);
    responder.AnswerMessage(IDNO); // back to the save dialog
    responder.AnswerFileName({});
    view.OnCmdMsg(ID_EXPORT_HEXDUMP);
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0].text,
        "The file " + QDir::toNativeSeparators(path) + " does not exist.\nDo you want to create it?");
    EXPECT_EQ(responder.messages[0].buttons, MsgButtons::YesNo);
    ASSERT_EQ(responder.fileRequests.size(), 2u);
    EXPECT_EQ(responder.fileRequests[1].proposedName, path);

    // An existing file is replaced; the save dialog asks that itself.
    const QString old = WriteFile("old.txt", "old dump");
    AnswerExport(true);
    responder.AnswerFileName(old);
    view.OnCmdMsg(ID_EXPORT_HEXDUMP);
    EXPECT_EQ(ReadFile(old), line.toLatin1());
    EXPECT_EQ(MessageIds(), std::vector<int>{ IDS_HEXDUMP_SAVED });
    EXPECT_EQ(responder.messages.size(), 2u);
}

TEST_F(ExportHexdumpTest, FailedExportKeepsTheFileThere)
{
    const QString path = WriteFile("dump.txt", "old dump");
    AnswerExport(true);
    responder.AnswerFileName(path);
    {
        AllocationFailureScope noMemory; // no block to compose the lines in
        view.OnCmdMsg(ID_EXPORT_HEXDUMP);
    }
    EXPECT_EQ(MessageIds(), std::vector<int>{ IDS_HEXDUMP_NOT_SAVED });
    EXPECT_EQ(ReadFile(path), "old dump");
    // Hidden files count too, so a temporary file left by the failed export would show as a second
    // entry.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(ExportHexdumpTest, ProposesTheSelectedLinesAndSortsTheSelection)
{
    SetData(QByteArray(0x40, 'z'));
    ViewTestAccess::State(view).selection = { 1, 0x25, 0x12 };
    responder.AnswerDialog([](QDialog& d) {
        auto& dialog = dynamic_cast<CExportHexdumpDlg&>(d);
        EXPECT_EQ(dialog.startEdit->text(), "x10");
        EXPECT_EQ(dialog.endEdit->text(), "x20");
        return PressOk(dialog);
    });
    view.OnCmdMsg(ID_EXPORT_HEXDUMP);
    EXPECT_EQ(view.State().selection.selStart, 0x12);
    EXPECT_EQ(view.State().selection.selEnd, 0x25);
    const QString text = QGuiApplication::clipboard()->text();
    EXPECT_EQ(text.size(), 2 * 75);
    EXPECT_TRUE(text.startsWith("000010  7a"));
    EXPECT_EQ(text.mid(75, 6), "000020");
}

TEST_F(ExportHexdumpTest, RefusesBadOffsets)
{
    responder.AnswerDialog([](QDialog& d) {
        auto& dialog = dynamic_cast<CExportHexdumpDlg&>(d);
        // Refused input keeps the dialog open, so the three pairs can be tried one after another:
        // not a number, negative, and end before start.
        for (auto [start, end] :
            { std::pair{ "zz", "x0" }, std::pair{ "-16", "x0" }, std::pair{ "x20", "x10" } }) {
            dialog.startEdit->setText(start);
            dialog.endEdit->setText(end);
            EXPECT_EQ(PressOk(dialog), QDialog::Rejected) << start;
        }
        // 0x11 is 17, a valid offset in the right order but no multiple of the 16 bytes per line,
        // which has a message of its own.
        dialog.startEdit->setText("x11");
        dialog.endEdit->setText("x20");
        return PressOk(dialog);
    });
    view.OnCmdMsg(ID_EXPORT_HEXDUMP);
    EXPECT_EQ(MessageIds(),
        (std::vector<int>{
            IDS_OFFSET_NOT_VALID, IDS_OFFSET_NOT_VALID, IDS_END_BEFORE_START, IDS_HEXDUMP_NOT_MULTIPLE }));
    EXPECT_EQ(responder.messages.back().text, "Offsets must be multiples of\nthe number of bytes per line.");
}

TEST_F(ExportHexdumpTest, OffsetsWithoutPrefixAreHexadecimal)
{
    // The dialog says "Use hexadecimal notation without prefix.": "10" is
    // the line at 0x10, not at 10.
    SetData(QByteArray(0x30, 'z'));
    AnswerExport(false, "10", "0x20");
    view.OnCmdMsg(ID_EXPORT_HEXDUMP);
    const QString text = QGuiApplication::clipboard()->text();
    EXPECT_EQ(text.size(), 2 * 75);
    EXPECT_TRUE(text.startsWith("000010  7a"));
    EXPECT_EQ(text.mid(75, 8), "000020  ");
    EXPECT_TRUE(responder.messages.empty());
}

TEST_F(ExportHexdumpTest, LinesPastTheDataAndTheCharacterSet)
{
    SetData(QByteArray("\x0a\x41", 2));
    settings.charSetFont = kCharSetOem;
    // Two bytes of data end in the first line, so the line at 0x10 holds its offset and blanks: 6
    // + 67 and the line end make the usual 75. Column 57 is where the characters start.
    AnswerExport(false, "x0", "x10");
    view.OnCmdMsg(ID_EXPORT_HEXDUMP);
    settings.charSetFont = kCharSetAnsi;
    const QString text = QGuiApplication::clipboard()->text();
    EXPECT_EQ(text.mid(57, 2), "\nA"); // OEM writes 0A raw
    EXPECT_EQ(text.mid(75), "000010" + QString(67, ' ') + "\r\n");

    AnswerExport(false, "x0", "x0");
    view.OnCmdMsg(ID_EXPORT_HEXDUMP);
    EXPECT_EQ(QGuiApplication::clipboard()->text().mid(57, 2), ".A");
}

TEST_F(ExportHexdumpTest, ClipboardFailures)
{
    {
        // The scopes end with their blocks, so the two faults do not overlap and each export meets
        // just one.
        ClipboardUnavailableScope closed;
        AnswerExport(false);
        view.OnCmdMsg(ID_EXPORT_HEXDUMP);
    }
    {
        AllocationFailureScope noMemory;
        AnswerExport(false);
        view.OnCmdMsg(ID_EXPORT_HEXDUMP);
    }
    EXPECT_EQ(MessageIds(), (std::vector<int>{ IDS_NO_CLIPBOARD_ACCESS, IDS_NO_MEMORY_FOR_CLIPBOARD }));
}

TEST_F(ExportHexdumpTest, EmptyDocumentAndCancel)
{
    responder.AnswerDialog(PressCancel);
    OnExportHexdump(view);
    EXPECT_TRUE(responder.fileRequests.empty());
    SetData({});
    view.OnCmdMsg(ID_EXPORT_HEXDUMP); // no dialog
    EXPECT_EQ(MessageIds(), std::vector<int>{ IDS_HEXDUMP_EMPTY_FILE });
}

// The last lines of a document past 4 GiB: the offset column grows for the
// nine digits of the last line's offset, keeping a blank before the pairs,
// and every line takes it.
TEST_F(ExportHexdumpTest, OffsetColumnGrowsPastFourGiB)
{
    constexpr std::int64_t k4G = std::int64_t{ 1 } << 32;
    ASSERT_TRUE(SetZeroDocument(doc, k4G + 1, { { k4G, 'Z' } }));
    AnswerExport(false, "xfffffff0", "x100000000");
    ASSERT_TRUE(view.OnCmdMsg(ID_EXPORT_HEXDUMP));
    const QString zeros = "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00  ................\r\n";
    // The column is 10 wide: eight digits and two blanks, or nine digits and one. The last line
    // has one pair, then 45 blanks for the 15 others and 2 before the characters, which puts Z
    // under the first dot.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
        "fffffff0  " + zeros + "100000000 5a" + QString(47, ' ') + "Z" + QString(15, ' ') + "\r\n");
    EXPECT_TRUE(responder.messages.empty());
}
} // namespace
} // namespace tavix
