#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "view/LineComposition.h"

namespace {
std::string Compose(
    const std::vector<std::uint8_t>& data, std::int32_t size, std::int32_t line, const LineFormat& format)
{
    std::string out(ComposedLineLength(format), '#');
    if (!ComposeLine(data.data(), size, line, format, out.data(), static_cast<std::int32_t>(out.size())))
        return "<none>";
    return out;
}

TEST(LineComposition, Lines)
{
    const std::vector<std::uint8_t> abc = { 'A', 'b', 0x00, 0xff, 0x91 };
    struct Case {
        const char* name;
        std::int32_t size, line, bytesPerLine, offsetLength;
        std::string expected;
    } cases[] = {
        { "empty file", 0, 0, 4, 6, "000000  __" + std::string(15, ' ') },
        { "partial line", 5, 0, 8, 6, "000000  41 62 00 ff 91 __        Ab.\xff\x91   " },
        { "second line", 5, 1, 4, 4, "0004  91 __        \x91   " },
        { "multiple of the line", 4, 1, 4, 4, "0004  __" + std::string(15, ' ') },
        { "past the end", 4, 2, 4, 4, "<none>" },
    };
    for (const Case& c : cases) {
        LineFormat f;
        f.bytesPerLine = c.bytesPerLine;
        f.offsetLength = c.offsetLength;
        EXPECT_EQ(Compose(abc, c.size, c.line, f), c.expected) << c.name;
    }
}

TEST(LineComposition, WideOffsetsRunIntoTheGap)
{
    // Offset length 4: six digits fill the column and its gap, a seventh is covered by the first pair.
    const std::vector<std::uint8_t> data(0x1000001, 0x20);
    LineFormat f;
    f.bytesPerLine = 16;
    f.offsetLength = 4;
    std::string six = Compose(data, 0x1000001, 0x123450 / 16, f);
    EXPECT_EQ(six.substr(0, 9), "12345020 ");
    std::string seven = Compose(data, 0x1000001, 0x1000000 / 16, f);
    EXPECT_EQ(seven.substr(0, 12), "10000020 __ ");
    EXPECT_EQ(seven.size(), 4u + 2 + 48 + 1 + 16);
}

TEST(LineComposition, NarrowOffsetColumnStaysInsideTheBuffer)
{
    // One byte per line, offset length 1: seven offset digits and the gap would run past the line.
    std::vector<std::uint8_t> data(0x1000001, 0x41);
    LineFormat f;
    f.bytesPerLine = 1;
    f.offsetLength = 1;
    std::vector<char> out(ComposedLineLength(f) + 1, '#');
    ASSERT_TRUE(ComposeLine(data.data(), 0x1000001, 0x1000000, f, out.data(), ComposedLineLength(f)));
    EXPECT_EQ(std::string(out.data(), out.size()), "10041  A#");
    EXPECT_FALSE(ComposeLine(data.data(), 1, 0, f, out.data(), ComposedLineLength(f) - 1));
}

TEST(LineComposition, DisplayBytes)
{
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<std::uint8_t>(b);
        const bool ansiShown = (b >= 0x20 && b <= 0x7E) || b == 0x91 || b == 0x92 || b >= 0xA0;
        EXPECT_EQ(DisplayByte(byte, 11), ansiShown ? byte : '.') << b;
        EXPECT_EQ(DisplayByte(byte, 10), b == 0 ? '.' : byte) << b;
    }
    EXPECT_EQ(DisplayByte(0x90, 11), '.');
    EXPECT_EQ(DisplayByte(0x93, 11), '.');
    EXPECT_EQ(DisplayGlyph(0x91, 11), u'\u2018');
    EXPECT_EQ(DisplayGlyph(0x01, 10), u'\u263A');
    EXPECT_EQ(DisplayGlyph(0xB3, 10), u'\u2502');
    // Any other set is shown with the ANSI rule in the OEM font.
    EXPECT_EQ(DisplayByte(0x01, 5), '.');
    EXPECT_EQ(DisplayGlyph(0xE1, 5), u'\u00DF');
}
} // namespace
