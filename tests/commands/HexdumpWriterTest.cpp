#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/SettingsRecord.h"
#include "commands/HexdumpWriter.h"
#include "doc/Allocation.h"
#include "res/StringTable.h"

namespace {
std::string Dump(const std::vector<std::uint8_t>& data, HexdumpRange range, LineFormat format = {})
{
    HexdumpWriter writer(format, data.data(), static_cast<std::int32_t>(data.size()), range);
    std::size_t length = 0;
    char* text = ComposeHexdumpText(writer, length);
    EXPECT_NE(text, nullptr);
    std::string s = text ? std::string(text, length) : std::string();
    EXPECT_EQ(text ? text[length] : 1, '\0');
    FreeBlock(text);
    return s;
}

TEST(HexdumpWriterTest, ThreeByteLine)
{
    const std::vector<std::uint8_t> data = { 0x41, 0x42, 0x00 };
    SelectionState selection;
    const HexdumpRange range = ProposeHexdumpRange(selection, 3, 16);
    EXPECT_EQ(range.startOffset, 0);
    EXPECT_EQ(range.endOffset, 0);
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
    for (std::int32_t charSet : { kCharSetAnsi, kCharSetOem }) {
        LineFormat format;
        format.charSetFont = charSet;
        HexdumpWriter writer(format, data.data(), 100, { 0, 96 });
        const std::int32_t length = ComposedLineLength(format);
        ASSERT_EQ(writer.LineSize(), length + 2);
        for (std::int32_t line = 0; line < 7; ++line) {
            std::string screen(static_cast<std::size_t>(length), '?');
            ASSERT_TRUE(ComposeLine(data.data(), 100, line, format, screen.data(), length));
            if (line == 6) // the dump shows no end-of-file cell
                screen.replace(static_cast<std::size_t>(8 + 3 * 4), 2, "  ");
            std::string dump(static_cast<std::size_t>(writer.LineSize()), '?');
            writer.WriteLines(dump.data(), line, 1);
            EXPECT_EQ(dump, screen + "\r\n") << line;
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
        EXPECT_EQ(static_cast<std::uint8_t>(ansi[charStart + b]), ansiShown ? b : '.') << b;
        EXPECT_EQ(static_cast<std::uint8_t>(oem[charStart + b]), b == 0 ? '.' : b) << b;
    }
    EXPECT_EQ(oem[charStart + 0x0a], '\n'); // raw in the OEM dump
    EXPECT_EQ(ansi.substr(8, 12), "00 01 02 03 ");
}

TEST(HexdumpWriterTest, LinesPastTheDataAreBlank)
{
    const std::vector<std::uint8_t> data = { 1, 2, 3, 4, 5 };
    LineFormat format;
    format.bytesPerLine = 4;
    format.offsetLength = 4;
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
    EXPECT_EQ(text, "0  " + bytes + "10 " + bytes + "20 " + bytes);

    // Eight digits in a column of one plus the gap of two: the first three
    // show, and every line keeps the view's length.
    HexdumpWriter far(format, data.data(), 0x30, { 0x7ffffff0 - 32, 0x7ffffff0 });
    EXPECT_EQ(far.LineSize(), 1 + 2 + 48 + 1 + 16 + 2);
    std::string last(static_cast<std::size_t>(far.LineSize()), '?');
    far.WriteLines(last.data(), 2, 1);
    EXPECT_EQ(last.substr(0, 3), "7ff");
    EXPECT_EQ(last.find_first_not_of(' ', 3), last.size() - 2);
}

TEST(HexdumpWriterTest, StreamingGivesTheSameTextInBoundedBlocks)
{
    std::vector<std::uint8_t> data(300000);
    std::uint32_t seed = 12345;
    for (auto& b : data)
        b = static_cast<std::uint8_t>((seed = seed * 1103515245u + 12345u) >> 24);
    LineFormat format;
    format.bytesPerLine = 7;
    // Whole lines, the last partial line and blank lines past the data, over
    // several blocks.
    const HexdumpRange range{ 0, 300000 / 7 * 7 + 7 * 20000 };
    HexdumpWriter writer(format, data.data(), 300000, range);
    std::string streamed;
    std::size_t largest = 0;
    ASSERT_TRUE(StreamHexdump(writer, [&](const char* p, std::size_t n) {
        largest = std::max(largest, n);
        streamed.append(p, n);
        return true;
    }));
    EXPECT_EQ(streamed, Dump(data, range, format));
    EXPECT_LE(largest, std::size_t{ 1 } << 20);
    EXPECT_EQ(streamed.size() % static_cast<std::size_t>(writer.LineSize()), 0u);
}

TEST(HexdumpWriterTest, FailuresAreReported)
{
    const std::vector<std::uint8_t> data = { 1, 2, 3 };
    HexdumpWriter writer({}, data.data(), 3, { 0, 0 });
    EXPECT_FALSE(StreamHexdump(writer, [](const char*, std::size_t) { return false; }));
    const std::vector<std::uint8_t> big(1 << 20);
    HexdumpWriter many({}, big.data(), 1 << 20, { 0, (1 << 20) - 16 });
    int blocks = 0;
    EXPECT_FALSE(StreamHexdump(many, [&](const char*, std::size_t) { return ++blocks < 3; }));
    EXPECT_EQ(blocks, 3);
    AllocationFailureScope noMemory;
    std::size_t length = 0;
    EXPECT_EQ(ComposeHexdumpText(writer, length), nullptr);
    EXPECT_FALSE(StreamHexdump(writer, [](const char*, std::size_t) { return true; }));
    AllocationFailureScope secondBlock(1);
    EXPECT_FALSE(StreamHexdump(writer, [](const char*, std::size_t) { return true; }));
}

TEST(HexdumpRangeTest, ProposalFromTheSelection)
{
    SelectionState selection{ 1, 0x25, 0x12 };
    const HexdumpRange range = ProposeHexdumpRange(selection, 0x100, 16);
    EXPECT_EQ(range.startOffset, 0x10);
    EXPECT_EQ(range.endOffset, 0x20);
    EXPECT_EQ(selection.selStart, 0x12);
    EXPECT_EQ(selection.selEnd, 0x25);

    SelectionState none{ 0, 0x25, 0x12 };
    const HexdumpRange whole = ProposeHexdumpRange(none, 0x100, 16);
    EXPECT_EQ(whole.startOffset, 0);
    EXPECT_EQ(whole.endOffset, 0xf0);
    EXPECT_EQ(none.selStart, 0x25); // an inactive selection is left alone
}

TEST(HexdumpRangeTest, Checks)
{
    EXPECT_EQ(CheckHexdumpOffsets({ 0, 0 }), 0);
    EXPECT_EQ(CheckHexdumpOffsets({ 0x10, 0x1000 }), 0);
    EXPECT_EQ(CheckHexdumpOffsets({ -16, 0 }), IDS_OFFSET_NOT_VALID);
    EXPECT_EQ(CheckHexdumpOffsets({ 0, -16 }), IDS_OFFSET_NOT_VALID);
    EXPECT_EQ(CheckHexdumpOffsets({ 0x20, 0x10 }), IDS_END_BEFORE_START);
    EXPECT_EQ(CheckHexdumpLineStarts({ 0x10, 0x20 }, 16), 0);
    EXPECT_EQ(CheckHexdumpLineStarts({ 0x11, 0x20 }, 16), IDS_HEXDUMP_NOT_MULTIPLE);
    EXPECT_EQ(CheckHexdumpLineStarts({ 0x10, 10 }, 16), IDS_HEXDUMP_NOT_MULTIPLE);
    EXPECT_EQ(CheckHexdumpLineStarts({ 21, 42 }, 7), 0);
}
} // namespace
