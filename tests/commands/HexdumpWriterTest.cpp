/*
 * Checks the hexdump text in both forms it can take: one block from ComposeHexdumpText and a run
 * of blocks handed on by StreamHexdump. The Dump overloads lead to the one that takes a writer,
 * and Streamed joins the blocks, so the two forms can be compared with each other, with literal
 * text and with the lines ComposeLine draws. A range names the starts of its first and last lines,
 * so { 0, 0 } is one line. The tests at the end cover how a range is proposed from a selection and
 * checked.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "../doc/StoreFixture.h"
#include "core/app/SettingsRecord.h"
#include "core/base/Allocation.h"
#include "core/commands/HexdumpWriter.h"
#include "core/res/StringTable.h"
#include "core/view/ViewLayout.h"

namespace tavix {
namespace {
// The block belongs to the caller, so its text is copied before FreeBlock. The length leaves out
// the closing zero byte, which is checked separately. If no block comes back, the result is an
// empty string and both expectations fail, the second because 1 stands in for the missing zero.
std::string Dump(const HexdumpWriter& writer)
{
    std::size_t length = 0;
    char* text = ComposeHexdumpText(writer, length);
    EXPECT_NE(text, nullptr);
    std::string s = text ? std::string(text, length) : std::string();
    EXPECT_EQ(text ? text[length] : 1, '\0');
    FreeBlock(text);
    return s;
}

std::string Dump(const ByteStore& store, HexdumpRange range, LineFormat format = {})
{
    return Dump(HexdumpWriter(format, store, range));
}

std::string Dump(const std::vector<std::uint8_t>& data, HexdumpRange range, LineFormat format = {})
{
    return Dump(LoadedStore(data), range, format);
}

// Collects the streamed blocks in order. The callback returns true to ask for the next block;
// false would end the stream and make it fail.
std::string Streamed(const HexdumpWriter& writer)
{
    std::string text;
    EXPECT_TRUE(StreamHexdump(writer, [&](const char* p, std::size_t n) {
        text.append(p, n);
        return true;
    }));
    return text;
}

// Random bytes with runs of zeros.
std::vector<std::uint8_t> SomeBytes(std::size_t size)
{
    std::vector<std::uint8_t> data(size);
    std::uint32_t seed = 12345;
    for (std::size_t i = 0; i < size; ++i) {
        // The seed is fixed, so each run gets the same bytes. The top byte is taken because the
        // low bits of such a generator repeat after short periods.
        seed = seed * 1103515245u + 12345u;
        // One block of 64 in five is zero: bytes 0 to 63, then 320 to 383, and so on.
        data[i] = (i / 64) % 5 == 0 ? 0 : static_cast<std::uint8_t>(seed >> 24);
    }
    return data;
}

TEST(HexdumpWriterTest, ThreeByteLine)
{
    const std::vector<std::uint8_t> data = { 0x41, 0x42, 0x00 };
    SelectionState selection;
    const HexdumpRange range = ProposeHexdumpRange(selection, 3, 16);
    EXPECT_EQ(range.startOffset, 0);
    EXPECT_EQ(range.endOffset, 0);
    // The 73 characters are 6 for the offset, 2 for the gap, 16 * 3 for the pairs, 1 blank and 16
    // for the character column. Missing bytes are padded with blanks in both columns.
    const std::string line = "000000  41 42 00 " + std::string(13 * 3, ' ') + " AB." + std::string(13, ' ');
    ASSERT_EQ(line.size(), 73u);
    const std::string text = Dump(data, range);
    EXPECT_EQ(text, line + "\r\n"); // 75 characters, 76 with the zero byte
}

TEST(HexdumpWriterTest, LinesAreTheScreenLines)
{
    std::vector<std::uint8_t> data(100);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>(i * 37 + 5);
    const ByteStore store = FragmentedStore(data, 20);
    for (std::int32_t charSet : { kCharSetAnsi, kCharSetOem }) {
        LineFormat format;
        format.charSetFont = charSet;
        const std::int32_t length = ComposedLineLength(format);
        ASSERT_EQ(HexdumpWriter(format, store, { 0, 96 }).LineSize(), length + 2);
        for (std::int32_t line = 0; line < 7; ++line) {
            // The filler makes any character that ComposeLine leaves unwritten show up as a
            // difference.
            std::string screen(static_cast<std::size_t>(length), '?');
            ASSERT_TRUE(ComposeLine(store, line, format, screen.data(), length));
            // Bytes 96 to 99 fill four pairs, so the cell after them starts at column 8 + 3 * 4 =
            // 20.
            if (line == 6) // the dump shows no end-of-file cell
                screen.replace(static_cast<std::size_t>(8 + 3 * 4), 2, "  ");
            EXPECT_EQ(Dump(store, { 16 * line, 16 * line }, format), screen + "\r\n") << line;
        }
    }
}

TEST(HexdumpWriterTest, CharacterColumnFollowsTheCharacterSet)
{
    std::vector<std::uint8_t> data(256);
    for (int i = 0; i < 256; ++i)
        data[i] = static_cast<std::uint8_t>(i);
    LineFormat format;
    format.bytesPerLine = 256;
    format.charSetFont = kCharSetAnsi;
    const std::string ansi = Dump(data, { 0, 0 }, format);
    format.charSetFont = kCharSetOem;
    const std::string oem = Dump(data, { 0, 0 }, format);
    const std::size_t charStart = 6 + 2 + 3 * 256 + 1;
    for (int b = 0; b < 256; ++b) {
        const bool ansiShown = (b >= 0x20 && b <= 0x7e) || b == 0x91 || b == 0x92 || b >= 0xa0;
        // The cast is needed where char is signed: a byte such as 0xa0 would otherwise compare as
        // a negative number.
        EXPECT_EQ(static_cast<std::uint8_t>(ansi[charStart + b]), ansiShown ? b : '.') << b;
        EXPECT_EQ(static_cast<std::uint8_t>(oem[charStart + b]), b == 0 ? '.' : b) << b;
    }
    // A line of the OEM dump can thus hold a line feed of its own, so lines have to be found by
    // their fixed size and not by searching for line ends.
    EXPECT_EQ(oem[charStart + 0x0a], '\n'); // raw in the OEM dump
    EXPECT_EQ(ansi.substr(8, 12), "00 01 02 03 ");
}

TEST(HexdumpWriterTest, LinesPastTheDataAreBlank)
{
    const std::vector<std::uint8_t> data = { 1, 2, 3, 4, 5 };
    LineFormat format;
    format.bytesPerLine = 4;
    format.offsetLength = 4;
    // The line at 4 has one byte left, and its three missing pairs make nine blanks. The line at 8
    // keeps its offset, followed by 2 + 12 + 1 + 4 = 19 blanks.
    const std::string text = Dump(data, { 4, 8 }, format);
    EXPECT_EQ(text, "0004  05 " + std::string(9, ' ') + " .   \r\n" + "0008" + std::string(19, ' ') + "\r\n");
}

TEST(HexdumpWriterTest, LongOffsetsRunIntoTheGapAndUnderThePairs)
{
    const std::vector<std::uint8_t> data(0x30, 0x41);
    LineFormat format;
    format.bytesPerLine = 16;
    format.offsetLength = 1;
    const std::string text = Dump(data, { 0x00, 0x20 }, format);
    const std::string bytes = "41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41  AAAAAAAAAAAAAAAA\r\n";
    // Offset column and gap share three characters, so a second digit takes one of the gap's
    // blanks and the pairs stay in place.
    EXPECT_EQ(text, "0  " + bytes + "10 " + bytes + "20 " + bytes);

    // Eight digits in a column of one plus the gap of two: the first three
    // show, and every line keeps the view's length.
    const std::string last = Dump(data, { 0x7ffffff0, 0x7ffffff0 }, format);
    EXPECT_EQ(last.size(), std::size_t{ 1 + 2 + 48 + 1 + 16 + 2 });
    EXPECT_EQ(last.substr(0, 3), "7ff");
    // This line lies far past the 0x30 bytes of data, so the next character after the digits that
    // is not blank is the carriage return.
    EXPECT_EQ(last.find_first_not_of(' ', 3), last.size() - 2);
}

// The export's offset column grows for a last line whose offset would leave
// no blank before the pairs; every line takes the wider column.
TEST(HexdumpWriterTest, OffsetColumnGrowsAt256MiB)
{
    constexpr std::int64_t k256M = std::int64_t{ 1 } << 28;
    const std::string zeros = "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00  ................\r\n";
    struct Case {
        std::int64_t size;
        const char* lastLine; // the whole data's last line, its offset and what follows
    } cases[] = {
        { k256M - 1, "ffffff0 00 00 " }, // seven digits and the gap's blank
        { k256M, "ffffff0 00 00 " },
        { k256M + 1, "10000000 00    " }, // eight in a column grown to seven, one byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        ByteStore store;
        const std::uint8_t zero = 0;
        ASSERT_TRUE(store.InsertRepeated(0, &zero, 1, c.size));
        SelectionState none;
        const HexdumpRange whole = ProposeHexdumpRange(none, c.size, 16);
        LineFormat format; // offset length 6, gap 2
        // Column and gap give 8 characters. The offset ffffff0 has seven digits and leaves one
        // blank, so the column stays at 6; 10000000 has eight and would leave none, so it grows to
        // 7.
        format.offsetLength = OffsetColumnLength(format.offsetLength, format.offsetGap, whole.endOffset);
        // The tail is two lines of equal length, which is why half the text is one line.
        const HexdumpRange tail{ whole.endOffset - 16, whole.endOffset };
        const std::string text = Dump(store, tail, format);
        const std::size_t lineSize = text.size() / 2;
        EXPECT_EQ(lineSize, std::size_t(format.offsetLength + 2 + 48 + 1 + 16 + 2));
        const std::string last = text.substr(lineSize);
        EXPECT_EQ(last.substr(0, std::strlen(c.lastLine)), c.lastLine);
        EXPECT_EQ(text.substr(0, lineSize), c.size > k256M ? "ffffff0  " + zeros : "fffffe0 " + zeros);
    }
}

TEST(HexdumpWriterTest, StreamingGivesTheSameTextInBoundedBlocks)
{
    const std::vector<std::uint8_t> data = SomeBytes(300000);
    LineFormat format;
    format.bytesPerLine = 7;
    // Whole lines, the last partial line and blank lines past the data, over
    // several blocks.
    const HexdumpRange range{ 0, 300000 / 7 * 7 + 7 * 20000 };
    // The store is a temporary that ends with this statement, so the writer must keep hold of the
    // bytes by itself.
    HexdumpWriter writer(format, LoadedStore(data), range);
    std::string streamed;
    std::size_t largest = 0;
    ASSERT_TRUE(StreamHexdump(writer, [&](const char* p, std::size_t n) {
        largest = std::max(largest, n);
        streamed.append(p, n);
        return true;
    }));
    EXPECT_EQ(streamed, Dump(data, range, format));
    // With 7 bytes a line there are 42858 lines up to the last byte and 20000 blank ones, at 39
    // characters each. That is about 2.4 million characters, so at least three blocks are needed
    // to stay within this limit.
    EXPECT_LE(largest, std::size_t{ 1 } << 20);
    EXPECT_EQ(streamed.size() % static_cast<std::size_t>(writer.LineSize()), 0u);
}

// A store in thousands of pieces, of every source, dumps as the same bytes
// in one piece do, streamed or in one text, from the first line or not.
TEST(HexdumpWriterTest, FragmentedStoreGivesTheSameDump)
{
    const std::vector<std::uint8_t> data = SomeBytes(300000);
    const ByteStore fragmented = FragmentedStore(data, 20000);
    // Without this many pieces the comparison below would say little about fragmented stores.
    ASSERT_GT(fragmented.PieceCount(), 20000);
    for (const std::int32_t bytesPerLine : { 16, 7 }) {
        LineFormat format;
        format.bytesPerLine = bytesPerLine;
        // For 16 this is 300000, a blank line right after the data; for 7 it is 299999, a line
        // with one byte.
        const std::int32_t last = 300000 / bytesPerLine * bytesPerLine;
        for (const HexdumpRange range :
            { HexdumpRange{ 0, last }, HexdumpRange{ 50 * bytesPerLine, last + 500 * bytesPerLine } }) {
            SCOPED_TRACE(testing::Message() << bytesPerLine << " from " << range.startOffset);
            const std::string expected = Dump(data, range, format);
            const HexdumpWriter writer(format, fragmented, range);
            // Comparing inside EXPECT_TRUE keeps a mismatch from printing texts of more than a
            // million characters.
            EXPECT_TRUE(Dump(writer) == expected);
            EXPECT_TRUE(Streamed(writer) == expected);
        }
    }
}

// The writer holds the version it was made from.
TEST(HexdumpWriterTest, EditsAfterwardsDoNotChangeTheDump)
{
    const std::vector<std::uint8_t> data = SomeBytes(100000);
    ByteStore store = FragmentedStore(data, 100);
    const HexdumpWriter writer({}, store, { 0, 99984 });
    const std::string expected = Dump(data, { 0, 99984 });
    // These edits shift and replace bytes inside the dumped range, so a writer that read the live
    // store would give another text.
    ASSERT_TRUE(store.Remove(0, 50000));
    ASSERT_TRUE(store.Insert(0, data.data() + 1, 1000));
    EXPECT_TRUE(Streamed(writer) == expected);
    // Now the store's whole content is dropped, and the writer has to manage with what it holds.
    store = ByteStore();
    EXPECT_TRUE(Dump(writer) == expected);
}

TEST(HexdumpWriterTest, FailuresAreReported)
{
    const std::vector<std::uint8_t> big(1 << 20);
    const HexdumpWriter fromStore({}, FragmentedStore(big, 1000), { 0, (1 << 20) - 16 });
    int blocks = 0;
    // The callback refuses the third block. The dump has 65536 lines of 75 characters, too many
    // for three blocks, so a count of exactly 3 shows that the stream stopped at once.
    EXPECT_FALSE(StreamHexdump(fromStore, [&](const char*, std::size_t) { return ++blocks < 3; }));
    EXPECT_EQ(blocks, 3);
    // Every block the dump needs may fail, in either form: the text blocks,
    // and the scratch blocks for the bytes of a store's lines. Once all are
    // there, the dump is whole.
    const HexdumpWriter fromBlock({}, LoadedStore(big), { 0, (1 << 20) - 16 });
    const std::string expected = Dump(fromBlock);
    for (const HexdumpWriter* writer : { &fromBlock, &fromStore }) {
        // Each round lets one more allocation succeed before they fail, until the dump gets
        // through. The bound of 20 turns a dump that never succeeds into a failure instead of an
        // endless loop.
        for (long successes = 0;; ++successes) {
            ASSERT_LT(successes, 20);
            AllocationFailureScope noMemory(successes);
            std::string streamed;
            if (StreamHexdump(*writer, [&](const char* p, std::size_t n) {
                    streamed.append(p, n);
                    return true;
                })) {
                EXPECT_TRUE(streamed == expected);
                break;
            }
            // A failed round must have handed on nothing, so the memory has to be obtained before
            // the first block goes out.
            EXPECT_EQ(streamed, "");
        }
        for (long successes = 0;; ++successes) {
            ASSERT_LT(successes, 20);
            AllocationFailureScope noMemory(successes);
            std::size_t length = 0;
            // Failure is a null result, which leaves nothing to free; a block that does come back
            // is freed here.
            if (char* text = ComposeHexdumpText(*writer, length)) {
                EXPECT_TRUE(std::string(text, length) == expected);
                FreeBlock(text);
                break;
            }
        }
    }
}

TEST(HexdumpWriterTest, BytesThatCannotBeReadFailTheDump)
{
    // A file read on demand, cut under the dump: none of its text is handed on.
    const std::vector<std::uint8_t> bytes = SomeBytes(300000);
    ByteStore store;
    ASSERT_TRUE(StoreOnFile(bytes.data(), bytes.size(), store, 65536));
    const HexdumpWriter writer({}, store, { 0, 300000 - 16 });
    std::size_t handed = 0;
    EXPECT_FALSE(StreamHexdump(writer, [&](const char*, std::size_t n) {
        handed += n;
        return true;
    }));
    EXPECT_EQ(handed, 0u);
    // StreamHexdump returns false for a refusing callback and for lack of memory too, so the
    // writer is asked whether reading was the cause.
    EXPECT_TRUE(writer.ReadFailed());
    std::size_t length = 0;
    EXPECT_EQ(ComposeHexdumpText(writer, length), nullptr);
}

TEST(HexdumpRangeTest, ProposalFromTheSelection)
{
    // The selection runs backwards, from 0x25 to 0x12. The proposal puts its ends in order in the
    // caller's object, then rounds both down to line starts: 0x12 to 0x10 and 0x25 to 0x20.
    SelectionState selection{ 1, 0x25, 0x12 };
    const HexdumpRange range = ProposeHexdumpRange(selection, 0x100, 16);
    EXPECT_EQ(range.startOffset, 0x10);
    EXPECT_EQ(range.endOffset, 0x20);
    EXPECT_EQ(selection.selStart, 0x12);
    EXPECT_EQ(selection.selEnd, 0x25);

    SelectionState none{ 0, 0x25, 0x12 };
    const HexdumpRange whole = ProposeHexdumpRange(none, 0x100, 16);
    EXPECT_EQ(whole.startOffset, 0);
    // The last of 0x100 bytes is at 0xff, on the line that starts at 0xf0.
    EXPECT_EQ(whole.endOffset, 0xf0);
    EXPECT_EQ(none.selStart, 0x25); // an inactive selection is left alone
}

TEST(HexdumpRangeTest, Checks)
{
    // A result of 0 means the range passes; otherwise it is the id of the message to show.
    EXPECT_EQ(CheckHexdumpOffsets({ 0, 0 }), 0);
    EXPECT_EQ(CheckHexdumpOffsets({ 0x10, 0x1000 }), 0);
    EXPECT_EQ(CheckHexdumpOffsets({ -16, 0 }), IDS_OFFSET_NOT_VALID);
    EXPECT_EQ(CheckHexdumpOffsets({ 0, -16 }), IDS_OFFSET_NOT_VALID);
    EXPECT_EQ(CheckHexdumpOffsets({ 0x20, 0x10 }), IDS_END_BEFORE_START);
    EXPECT_EQ(CheckHexdumpLineStarts({ 0x10, 0x20 }, 16), 0);
    EXPECT_EQ(CheckHexdumpLineStarts({ 0x11, 0x20 }, 16), IDS_HEXDUMP_NOT_MULTIPLE);
    // The end lies before the start here, but this check looks at multiples alone; the order of
    // the ends is left to CheckHexdumpOffsets.
    EXPECT_EQ(CheckHexdumpLineStarts({ 0x10, 10 }, 16), IDS_HEXDUMP_NOT_MULTIPLE);
    EXPECT_EQ(CheckHexdumpLineStarts({ 21, 42 }, 7), 0);
}
} // namespace
} // namespace tavix
