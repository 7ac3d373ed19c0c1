#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "../doc/StoreFixture.h"
#include "core/view/LineComposition.h"

namespace tavix {
namespace {
using Bytes = std::vector<std::uint8_t>;

std::string Compose(const ByteStore& data, std::int64_t line, const LineFormat& format)
{
    std::string out(ComposedLineLength(format), '#');
    if (!ComposeLine(data, line, format, out.data(), static_cast<std::int32_t>(out.size())))
        return "<none>";
    return out;
}

// `size` zero bytes, stored as one zero piece, then `tail`.
ByteStore Zeros(std::int64_t size, const std::string& tail = "")
{
    ByteStore store;
    const std::uint8_t zero = 0;
    EXPECT_TRUE(store.InsertRepeated(0, &zero, 1, size));
    EXPECT_TRUE(store.Insert(
        size, reinterpret_cast<const std::uint8_t*>(tail.data()), static_cast<std::int64_t>(tail.size())));
    return store;
}

TEST(LineComposition, Lines)
{
    const Bytes abc = { 'A', 'b', 0x00, 0xff, 0x91 };
    struct Case {
        const char* name;
        std::size_t size;
        std::int64_t line;
        std::int32_t bytesPerLine, offsetLength;
        std::string expected;
    } cases[] = {
        { "empty file", 0, 0, 4, 6, "000000  __" + std::string(15, ' ') },
        { "partial line", 5, 0, 8, 6, "000000  41 62 00 ff 91 __        Ab.\xff\x91   " },
        { "second line", 5, 1, 4, 4, "0004  91 __        \x91   " },
        { "multiple of the line", 4, 1, 4, 4, "0004  __" + std::string(15, ' ') },
        { "past the end", 4, 2, 4, 4, "<none>" },
        { "negative line", 4, -1, 4, 4, "<none>" },
    };
    for (const Case& c : cases) {
        LineFormat f;
        f.bytesPerLine = c.bytesPerLine;
        f.offsetLength = c.offsetLength;
        const Bytes bytes(abc.begin(), abc.begin() + static_cast<std::ptrdiff_t>(c.size));
        EXPECT_EQ(Compose(OneBytePieces(bytes), c.line, f), c.expected) << c.name;
    }
}

// Every line of a document in one-byte pieces is the line of the same bytes
// in one block, whatever the width and character set.
TEST(LineComposition, FragmentedLinesMatchOneBlock)
{
    std::mt19937 random(5);
    Bytes bytes(203);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(random());
    const ByteStore pieces = OneBytePieces(bytes);
    const ByteStore block = LoadedStore(bytes);
    for (std::int32_t bpl : { 1, 3, 16, 250 })
        for (std::int32_t charSet : { 10, 11 }) {
            const LineFormat f{ bpl, 6, 2, 1, charSet };
            for (std::int64_t line = 0; line <= 203 / bpl; ++line)
                EXPECT_EQ(Compose(pieces, line, f), Compose(block, line, f)) << bpl << " " << line;
        }
}

TEST(LineComposition, WideOffsetsRunIntoTheGap)
{
    // Offset length 4: six digits fill the column and its gap, a seventh is covered by the first pair.
    const ByteStore data = Zeros(0x1000000, " ");
    LineFormat f;
    f.bytesPerLine = 16;
    f.offsetLength = 4;
    std::string six = Compose(data, 0x123450 / 16, f);
    EXPECT_EQ(six.substr(0, 9), "12345000 ");
    std::string seven = Compose(data, 0x1000000 / 16, f);
    EXPECT_EQ(seven.substr(0, 12), "10000020 __ ");
    EXPECT_EQ(seven.size(), 4u + 2 + 48 + 1 + 16);
}

TEST(LineComposition, NarrowOffsetColumnStaysInsideTheBuffer)
{
    // One byte per line, offset length 1: seven offset digits and the gap would run past the line.
    const ByteStore data = Zeros(0x1000000, "A");
    LineFormat f;
    f.bytesPerLine = 1;
    f.offsetLength = 1;
    std::vector<char> out(ComposedLineLength(f) + 1, '#');
    ASSERT_TRUE(ComposeLine(data, 0x1000000, f, out.data(), ComposedLineLength(f)));
    EXPECT_EQ(std::string(out.data(), out.size()), "10041  A#");
    EXPECT_FALSE(ComposeLine(data, 0, f, out.data(), ComposedLineLength(f) - 1));
}

// Lines past 4 GiB: the offset has all its digits, the bytes are read there.
TEST(LineComposition, LinesBeyondFourGiB)
{
    constexpr std::int64_t kFive = std::int64_t{ 5 } << 30;
    const ByteStore data = Zeros(kFive, "AB");
    const LineFormat f{ 4, 9, 2, 1, 11 };
    EXPECT_EQ(Compose(data, kFive / 4, f), "140000000  41 42 __     AB  ");
    EXPECT_EQ(Compose(data, kFive / 4 + 1, f), "<none>");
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
} // namespace tavix
