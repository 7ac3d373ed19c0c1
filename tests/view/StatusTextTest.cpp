/*
 * Compares the status line's texts as whole strings, tabs and spacing included. The caret text
 * runs over small stores, a store longer than 4 GiB and a store whose file was cut short. The
 * selection, mode, size and title texts are checked from plain arguments, without a store.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../doc/StoreFixture.h"
#include "core/view/StatusText.h"

namespace tavix {
namespace {
// W needs two bytes from the caret on and L four, and a value is left out when fewer remain: of
// 100 bytes, offset 96 still shows L, offset 99 only B. At the size or past it the text is END.
TEST(StatusText, CaretTexts)
{
    std::vector<std::uint8_t> bytes(100, 0);
    bytes[0] = 0x41, bytes[1] = 0x42, bytes[2] = 0x43, bytes[3] = 0x44;
    const ByteStore abcd = OneBytePieces(bytes);
    const ByteStore ff7f = OneBytePieces({ 0xFF, 0x7F, 0x01 });
    // Past 4 GiB the caret's offset is shown whole.
    ByteStore large = ff7f;
    const std::uint8_t zero = 0;
    // The zeros go in front, so FF moves to offset 2^32 and 7F to the one after it, where W reads
    // 7F 01 as 0x017F = 383.
    ASSERT_TRUE(large.InsertRepeated(0, &zero, 1, std::int64_t{ 1 } << 32));
    struct Case {
        const ByteStore* data;
        std::int64_t caret;
        // Mode 0 takes the low byte first, so 41 42 is 0x4241 = 16961. Modes 1 and 2 take the high
        // byte first: 0x4142 = 16706.
        std::int32_t showUnsigned, binaryMode;
        const char* expected;
    } cases[] = {
        { &abcd, 0, 1, 0, "Offset 0=0x0   Bits=01000001\t\tUnsigned: B:65,W:16961,L:1145258561" },
        { &abcd, 0, 1, 1, "Offset 0=0x0   Bits=01000001\t\tUnsigned: B:65,W:16706,L:1094861636" },
        { &abcd, 0, 1, 2, "Offset 0=0x0   Bits=01000001\t\tUnsigned: B:65,W:16706,L:1094861636" },
        { &abcd, 100, 1, 0, "Offset 100=0x64\t\tEND" },
        { &abcd, 100, 0, 0, "Offset 100=0x64\t\tEND" },
        { &ff7f, 0, 0, 0, "Offset 0=0x0   Bits=11111111\t\tSigned: B:-1,W:32767" },
        { &ff7f, 0, 0, 1, "Offset 0=0x0   Bits=11111111\t\tSigned: B:-1,W:-129" },
        { &ff7f, 1, 1, 0, "Offset 1=0x1   Bits=01111111\t\tUnsigned: B:127,W:383" },
        { &ff7f, 2, 1, 0, "Offset 2=0x2   Bits=00000001\t\tUnsigned: B:1" },
        { &abcd, 96, 0, 0, "Offset 96=0x60   Bits=00000000\t\tSigned: B:0,W:0,L:0" },
        { &abcd, 99, 1, 0, "Offset 99=0x63   Bits=00000000\t\tUnsigned: B:0" },
        { &ff7f, 4, 1, 0, "Offset 4=0x4\t\tEND" },
        { &large, (std::int64_t{ 1 } << 32) + 1, 1, 0,
            "Offset 4294967297=0x100000001   Bits=01111111\t\tUnsigned: B:127,W:383" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CaretStatusText(*c.data, c.caret, c.showUnsigned, c.binaryMode), c.expected);
}

TEST(StatusText, BytesThatCannotBeReadShowNoValue)
{
    // A file read on demand, cut two bytes into its second block: nothing
    // of it reads any more, what it still holds included.
    const std::vector<std::uint8_t> bytes(200000, 0x41);
    ByteStore store;
    ASSERT_TRUE(StoreOnFile(bytes.data(), bytes.size(), store, 65538));
    // The text stops after one tab, with neither bits nor END, so a failed read can be told from
    // the end of the data.
    EXPECT_EQ(CaretStatusText(store, 70000, 1, 0), "Offset 70000=0x11170\t");
    EXPECT_EQ(CaretStatusText(store, 65536, 1, 0), "Offset 65536=0x10000\t");
}

TEST(StatusText, SelectionModeSizeAndTitle)
{
    // The ends may come in either order. The lower is shown first and both are counted: 20 - 10 +
    // 1 = 11.
    EXPECT_EQ(SelectionStatusText(20, 10), "Selected: Offset 10=0xa to 20=0x14 (11 byte(s))");
    EXPECT_EQ(SelectionStatusText(5, 5), "Selected: Offset 5=0x5 to 5=0x5 (1 byte(s))");
    EXPECT_EQ(SelectionStatusText(0x400000000, 0),
        "Selected: Offset 0=0x0 to 17179869184=0x400000000 (17179869185 byte(s))");
    EXPECT_EQ(ModeStatusText(11, false, false, 0), "\tANSI / OVR / L");
    EXPECT_EQ(ModeStatusText(10, false, true, 1), "\tOEM / INS / B");
    EXPECT_EQ(ModeStatusText(11, true, true, 2), "\tANSI / READ");
    EXPECT_EQ(ModeStatusText(12, false, false, 0), " / OVR / L");
    EXPECT_EQ(SizeStatusText(100), "\tSize: 100");
    EXPECT_EQ(SizeStatusText(std::int64_t{ 5 } << 30), "\tSize: 5368709120");
    EXPECT_EQ(ViewWindowText("/tmp/a.bin", true), "[/tmp/a.bin *] - tavix");
    EXPECT_EQ(ViewWindowText("Untitled", false), "[Untitled] - tavix");
}
} // namespace
} // namespace tavix
