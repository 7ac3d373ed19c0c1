/*
 * Pins the exact wording and number formats of the bit, float and file property texts. The float
 * cases share one parameterized body: each FloatCase supplies bytes, a caret and a byte order, and
 * the single text they yield is compared whole. The other two tests call the text functions
 * directly with literal arguments.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "../doc/StoreFixture.h"
#include "core/commands/InspectionTexts.h"

namespace tavix {
namespace {
TEST(InspectionTextsTest, BitsLines)
{
    EXPECT_EQ(BitsOffsetLine(31), "Manipulate bits at offset 0x1f=31");
    // 2^32 + 3 needs more than 32 bits, so an offset narrowed to 32 bits would show as 3.
    EXPECT_EQ(BitsOffsetLine(0x100000003), "Manipulate bits at offset 0x100000003=4294967299");
    // The signed reading takes 256 off from 0x80 up: 129 - 256 = -127.
    EXPECT_EQ(BitsValueLine(0x81), "Value: 0x81 , -127 signed, 129 unsigned.");
    EXPECT_EQ(BitsValueLine(0x01), "Value: 0x1 , 1 signed, 1 unsigned.");
    EXPECT_EQ(BitsValueLine(0x00), "Value: 0x0 , 0 signed, 0 unsigned.");
    EXPECT_EQ(BitsValueLine(0xff), "Value: 0xff , -1 signed, 255 unsigned.");
}

struct FloatCase {
    std::vector<std::uint8_t> data;
    // May lie at the end of the data or before its start; both give the "Not enough space" texts.
    std::int64_t caret;
    // 0 reads little-endian, 1 big-endian.
    std::int32_t binaryMode;
    const char* text;
};

class FloatValueTest : public ::testing::TestWithParam<FloatCase> { };

TEST_P(FloatValueTest, Text)
{
    const FloatCase& c = GetParam();
    EXPECT_EQ(FloatValueText(OneBytePieces(c.data), c.caret, c.binaryMode), c.text);
}

// Float needs four bytes from the caret and double eight, each judged separately. Nine bytes with
// the caret at 1 leave exactly eight: the first four are zero, so the float is 0, while the double
// is 1.5.
INSTANTIATE_TEST_SUITE_P(Cases, FloatValueTest,
    ::testing::Values(FloatCase{ { 0x00, 0x00, 0xc0, 0x3f }, 0, 0,
                          "float size value:\n1.500000\n\nNot enough space for double size value.\n" },
        // The same bytes big-endian are 3F C0 00 00 reversed: a tiny number.
        FloatCase{ { 0x00, 0x00, 0xc0, 0x3f }, 0, 1,
            "float size value:\n0.000000\n\nNot enough space for double size value.\n" },
        FloatCase{ { 0x3f, 0xc0, 0x00, 0x00 }, 0, 1,
            "float size value:\n1.500000\n\nNot enough space for double size value.\n" },
        FloatCase{ { 0x11, 0, 0, 0, 0, 0, 0, 0xf8, 0x3f }, 1, 0,
            "float size value:\n0.000000\n\ndouble size value:\n1.5\n" },
        FloatCase{ { 0x40, 0x09, 0x21, 0xfb, 0x54, 0x44, 0x2d, 0x18 }, 0, 1,
            "float size value:\n2.142699\n\ndouble size value:\n3.14159\n" },
        FloatCase{ { 1, 2, 3, 4, 5 }, 2, 0,
            "Not enough space for float size value.\n\nNot enough space for double size value.\n" },
        FloatCase{ { 1, 2, 3 }, 3, 0,
            "Not enough space for float size value.\n\nNot enough space for double size value.\n" },
        FloatCase{ { 0x00, 0x00, 0xc0, 0x3f }, -1, 0,
            "Not enough space for float size value.\n\nNot enough space for double size value.\n" }));

TEST(InspectionTextsTest, FileProperties)
{
    // Kilobytes are whole units of 1024, rounded down: 1500 / 1024 gives 1.
    EXPECT_EQ(FilePropertiesText("/tmp/data.bin", 1500, 94),
        "File name and path: /tmp/data.bin\nFile size: 1500 bytes = 1 kilobytes.\n"
        "\nNumber of hexdump lines: 94.\n");
    EXPECT_EQ(FilePropertiesText("/x", 0, 1),
        "File name and path: /x\nFile size: 0 bytes = 0 kilobytes.\n\nNumber of hexdump lines: 1.\n");
    EXPECT_EQ(FilePropertiesText("/big", std::int64_t{ 5 } << 30, (std::int64_t{ 5 } << 26) + 1),
        "File name and path: /big\nFile size: 5368709120 bytes = 5242880 kilobytes.\n"
        "\nNumber of hexdump lines: 335544321.\n");
}
} // namespace
} // namespace tavix
