/*
 * Checks the checksums of a stretch of a document at two levels. The first tests call
 * ComputeChecksums on stores cut into pieces, compare with published vectors, zlib and the
 * command-line tools, and watch progress and cancelling. The later ones run the command through
 * the view, with a scripted answer that inspects the open dialog and clicks its copy buttons.
 * Between them ChecksumRangeOf is checked, which turns a selection into the position and count to
 * scan. The five sums are compared in one fixed order: CRC-32, MD5, SHA-1, SHA-256, SHA-512.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

#include <zlib.h>

#include <cstdio>
#include <random>

#include "CommandFixture.h"
#include "MemoryFile.h"
#include "ViewTestAccess.h"
#include "commands/ChecksumsDlg.h"
#include "core/commands/ChecksumScan.h"
#include "core/commands/Checksums.h"
#include "core/res/CommandIds.h"
#include "platform/Clipboard.h"

namespace tavix {
namespace {
// The five checksums, in the order of the box.
std::vector<QString> Checksums(const ByteStore& data, std::int64_t pos, std::int64_t count)
{
    // Stays empty when the scan gives no result, so a comparison with five expected sums then
    // fails instead of reading a missing value.
    std::vector<QString> hex;
    if (const auto results = ComputeChecksums(data, pos, count, AllChecksumKinds()))
        for (const ChecksumResult& r : *results)
            hex.push_back(QString::fromStdString(r.hex));
    return hex;
}

// A store holding `text` in pieces of at most `piece` bytes, added back to front.
ByteStore InPieces(const std::string& text, std::size_t piece)
{
    ByteStore store;
    // Inserting at 0 pushes the earlier pieces back, and the short piece ends up first: xxabcxx in
    // pieces of 2 becomes x, xa, bc, xx. Empty text skips the loop and leaves an empty store.
    for (std::size_t end = text.size(); end > 0;) {
        const std::size_t start = end > piece ? end - piece : 0;
        EXPECT_TRUE(store.Insert(0, reinterpret_cast<const std::uint8_t*>(text.data()) + start,
            static_cast<std::int64_t>(end - start)));
        end = start;
    }
    return store;
}

TEST(Checksums, KnownVectors)
{
    struct Case {
        std::string text;
        std::vector<QString> hex;
    };
    const std::vector<Case> cases = {
        { "",
            { "00000000", "d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709",
                "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
                "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce47d0d13c5d85f2b0ff8318d2877e"
                "ec2f63b931"
                "bd47417a81a538327af927da3e" } },
        { "abc",
            { "352441c2", "900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d",
                "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
                "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3fe"
                "ebbd454d"
                "4423643ce80e2a9ac94fa54ca49f" } },
        { std::string(1000000, 'a'),
            { "dc25bfbc", "7707d6ae4e027c70eea2a935c2296f21", "34aa973cd4c4daa4f61eeb2bdbad27316534016f",
                "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0",
                "e718483d0ce769644e2e42c7bc15b4638e1f98b13b2044285632a803afa973ebde0ff244877ea60a4cb0432ce577"
                "c31beb00"
                "9c5c2c49aa2e4eadb217ad8cc09b" } },
    };
    for (const Case& c : cases) {
        const auto size = static_cast<std::int64_t>(c.text.size());
        // A limit of 1048576 takes the million bytes in one insert; 997 cuts them into 1004, the
        // first of 9 bytes, so the sums must carry over from piece to piece.
        EXPECT_EQ(Checksums(InPieces(c.text, 1 << 20), 0, size), c.hex) << size;
        EXPECT_EQ(Checksums(InPieces(c.text, 997), 0, size), c.hex) << size << " in small pieces";
    }
    // A stretch in the middle of the data.
    EXPECT_EQ(Checksums(InPieces("xxabcxx", 2), 2, 3), cases[1].hex);
    EXPECT_FALSE(ComputeChecksums(InPieces("abc", 2), 1, 3, AllChecksumKinds()));
}

// A long slice's CRC-32 is taken in two halves side by side and joined:
// the same as one pass, alone or beside the digests.
TEST(Checksums, LongSlicesJoinTheirHalves)
{
    std::mt19937 random(5);
    std::string bytes((std::size_t{ 9 } << 20) + 17, '\0');
    for (char& b : bytes)
        b = static_cast<char>(random());
    char expected[9];
    // zlib's single pass over the whole text is the reference. The format pads to eight lower-case
    // digits, which with the closing zero fill the nine characters.
    std::snprintf(expected, sizeof expected, "%08lx",
        crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
    const auto size = static_cast<std::int64_t>(bytes.size());
    const ByteStore store = InPieces(bytes, 3 << 20);
    const auto alone = ComputeChecksums(store, 0, size, { ChecksumKind::Crc32 });
    // Results come in the order asked for, so the CRC-32 is at index 1 here and at 0 above.
    const auto beside = ComputeChecksums(store, 0, size, { ChecksumKind::Sha1, ChecksumKind::Crc32 });
    ASSERT_TRUE(alone && beside);
    EXPECT_EQ((*alone)[0].hex, expected);
    EXPECT_EQ((*beside)[1].hex, expected);
}

TEST(Checksums, MatchTheCommandLineToolsOnAFile)
{
    QTemporaryDir dir;
    std::mt19937 random(21);
    std::string bytes(300000, '\0');
    for (char& b : bytes)
        b = static_cast<char>(random());
    // The document holds the bytes in many pieces of the file and of edits.
    CBynexDoc doc;
    // The first 200000 bytes go in at once and the rest as 100 inserts of 1000; a Replace of 0
    // bytes at the end only adds.
    ASSERT_TRUE(SetDocBytes(doc, reinterpret_cast<const std::uint8_t*>(bytes.data()), 200000));
    for (std::size_t at = 200000; at < bytes.size(); at += 1000)
        ASSERT_TRUE(doc.Replace(static_cast<std::int64_t>(at), 0,
            reinterpret_cast<const std::uint8_t*>(bytes.data()) + at, 1000));
    const QString path = dir.filePath("data.bin");
    ASSERT_TRUE(doc.OnSaveDocument(path));

    std::vector<QString> tools;
    for (const char* tool : { "crc32", "md5sum", "sha1sum", "sha256sum", "sha512sum" }) {
        QProcess process;
        process.start(QString::fromLatin1(tool), { path });
        ASSERT_TRUE(process.waitForFinished()) << tool;
        // The sum is the first field before a blank; the trim takes off the line end when a tool
        // prints no file name.
        tools.push_back(
            QString::fromLatin1(process.readAllStandardOutput()).section(QLatin1Char(' '), 0, 0).trimmed());
    }
    EXPECT_EQ(Checksums(doc.Data(), 0, doc.Size()), tools);
}

// Counts the steps of the work and what they said; stops it at step `stop`.
class StepCounter : public Progress {
public:
    explicit StepCounter(int stop)
        : stop(stop)
    {
    }
    std::vector<std::int64_t> done;
    std::int64_t total = 0;

protected:
    // The step is recorded before the answer is given, so a stop of 2 lets the first step go on (1
    // < 2) and ends the work at the second (2 < 2 is false).
    bool Step(std::int64_t d, std::int64_t t) override
    {
        done.push_back(d);
        total = t;
        return static_cast<int>(done.size()) < stop;
    }

private:
    const int stop;
};

TEST(Checksums, LongScansReportProgressAndCancel)
{
    // A short piece and a long one, so that the long one is counted as it
    // goes: a step once every stride.
    const std::int64_t size = 3 * kProgressStride + 5;
    // The store is a piece of 7 bytes and then one of 3 strides less 2. Steps are due after one
    // and two strides of the long piece, 7 bytes further on in the whole count; the last stretch
    // falls 2 bytes short of a stride and reports nothing.
    const ByteStore store
        = InPieces(std::string(static_cast<std::size_t>(size), 'q'), static_cast<std::size_t>(size - 7));
    StepCounter all(1000);
    ASSERT_TRUE(ComputeChecksums(store, 0, size, { ChecksumKind::Sha256 }, &all));
    EXPECT_EQ(all.done, (std::vector<std::int64_t>{ kProgressStride + 7, 2 * kProgressStride + 7 }));
    EXPECT_EQ(all.total, size);

    StepCounter stopped(2);
    EXPECT_FALSE(ComputeChecksums(store, 0, size, AllChecksumKinds(), &stopped));
    EXPECT_TRUE(stopped.Stopped());
    EXPECT_EQ(stopped.done.size(), 2u);
}

TEST(Checksums, RangeIsTheSelectionCutToTheDataOrTheWholeDocument)
{
    struct Case {
        SelectionState selection;
        std::int64_t size;
        ChecksumRange range;
    };
    // Both ends belong to the selection, in either order: 9 and 5 give position 5 and 5 bytes. In
    // 100 bytes, 90 to 120 leaves 90 to 99, and -4 to 2 leaves 0 to 2. A selection wholly past the
    // data gives 0 bytes at 100 and not the whole document, which these cases take only for an
    // inactive selection.
    for (const Case& c :
        { Case{ { 0, 5, 9 }, 100, { 0, 100, true } }, Case{ { 1, 9, 5 }, 100, { 5, 5, false } },
            Case{ { 1, 90, 120 }, 100, { 90, 10, false } }, Case{ { 1, -4, 2 }, 100, { 0, 3, false } },
            Case{ { 1, 120, 130 }, 100, { 100, 0, false } }, Case{ { 0, 0, 0 }, 0, { 0, 0, true } } }) {
        const ChecksumRange r = ChecksumRangeOf(c.selection, c.size);
        EXPECT_EQ(r.pos, c.range.pos) << c.selection.selStart;
        EXPECT_EQ(r.count, c.range.count) << c.selection.selStart;
        EXPECT_EQ(r.whole, c.range.whole) << c.selection.selStart;
    }
}

class ChecksumCommandTest : public CommandFixture { };

TEST_F(ChecksumCommandTest, BoxShowsTheSelectionsChecksumsWithCopyButtons)
{
    SetData("xxabcxx");
    view.SelectRange(4, 2);
    QGuiApplication::clipboard()->setText("before");
    // Runs while the command has the dialog open, so its fields and buttons can be used before
    // Rejected ends it. The cast to a reference throws if another dialog came up.
    responder.AnswerDialog([](QDialog& d) {
        auto& dialog = dynamic_cast<CChecksumsDlg&>(d);
        EXPECT_EQ(dialog.windowTitle(), "Checksums");
        QStringList labels;
        for (QLabel* label : dialog.findChildren<QLabel*>())
            labels << label->text();
        EXPECT_EQ(labels,
            (QStringList{ "The selection, offsets 0x2 to 0x4: 3 bytes", "CRC-32", "MD5", "SHA-1", "SHA-256",
                "SHA-512" }));
        EXPECT_EQ(dialog.fields.size(), 5u);
        EXPECT_EQ(
            dialog.fields[3]->text(), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
        dialog.copyButtons[0]->click();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "352441c2");
        dialog.copyButtons[3]->click();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), dialog.fields[3]->text());
        return static_cast<int>(QDialog::Rejected);
    });
    view.OnCmdMsg(ID_CHECKSUMS);
    EXPECT_EQ(responder.dialogTitles, QStringList{ "Checksums" });
    EXPECT_EQ(Data(), "xxabcxx");
    EXPECT_FALSE(doc.IsModified());

    // Only the flag is cleared; the ends still mark the three bytes, so the flag alone decides
    // that the whole document is taken.
    ViewTestAccess::State(view).selection.selectionActive = false;
    responder.AnswerDialog([](QDialog& d) {
        auto& dialog = dynamic_cast<CChecksumsDlg&>(d);
        EXPECT_TRUE(dialog.findChildren<QLabel*>()[0]->text() == "The whole document: 7 bytes");
        EXPECT_EQ(dialog.fields[0]->text(), "634ed062");
        return static_cast<int>(QDialog::Rejected);
    });
    view.OnCmdMsg(ID_CHECKSUMS);
}

TEST_F(ChecksumCommandTest, CopyTellsWhenTheClipboardCannotBeOpened)
{
    SetData("abc");
    responder.AnswerDialog([](QDialog& d) {
        ClipboardUnavailableScope unavailable;
        dynamic_cast<CChecksumsDlg&>(d).copyButtons[1]->click();
        return static_cast<int>(QDialog::Rejected);
    });
    view.OnCmdMsg(ID_CHECKSUMS);
    EXPECT_EQ(MessageIds(), std::vector<int>{ IDS_NO_CLIPBOARD_ACCESS });
}

TEST_F(ChecksumCommandTest, BytesThatCannotBeReadGiveNoChecksums)
{
    SetCutFile();
    view.OnCmdMsg(ID_CHECKSUMS);
    QCoreApplication::processEvents(); // the file's own fault message
    // The command's own message comes first; the one about the file follows once events are
    // processed.
    ASSERT_EQ(responder.messages.size(), 2u);
    EXPECT_EQ(responder.messages[0].text, LoadString(IDS_CHECKSUMS_NOT_READ));
    EXPECT_EQ(responder.messages[0].icon, MsgIcon::Error);
    EXPECT_TRUE(responder.messages[1].text.contains("can no longer be read"));
    EXPECT_TRUE(responder.dialogTitles.isEmpty());
}
} // namespace
} // namespace tavix
