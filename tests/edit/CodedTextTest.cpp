/*
 * Checks the text form of binary data in both directions: bytes to text, where unprintable bytes
 * become codes such as <bh:00>, and text back to bytes. The helpers Encode and Decode do more than
 * convert. They size their blocks from the counting pass and check that the writing pass agrees,
 * so each test that goes through them also tests that agreement. Encode further compares a store
 * in one-byte pieces with the same bytes loaded in one piece. The decoding tables give the
 * expected bytes for both byte orders.
 */
#include "core/edit/CodedText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../doc/StoreFixture.h"
#include "core/app/SettingsRecord.h"
#include "core/base/Allocation.h"
#include "core/platform/CodePage.h"

namespace tavix {
namespace {
using Bytes = std::vector<std::uint8_t>;

// The coded text of bytes [pos, pos + n) of a store, in a block of exactly
// the size announced, so that a write past it is caught under the address
// sanitizer.
std::string Encode(const ByteStore& data, std::int64_t pos, std::int64_t n)
{
    // The announced size includes the closing zero, so the returned length is one less and the
    // character at that index must be 0.
    const std::int64_t size = EncodedTextSize(data, pos, n);
    auto block = std::make_unique<char[]>(static_cast<std::size_t>(size));
    const std::int64_t length = EncodeCodedText(data, pos, n, block.get());
    EXPECT_EQ(length, size - 1);
    EXPECT_EQ(block[static_cast<std::size_t>(length)], 0);
    return std::string(block.get(), static_cast<std::size_t>(length));
}

// The coded text of the bytes, from a store in one-byte pieces, which must
// be that of the same bytes in one piece.
std::string Encode(const Bytes& bytes)
{
    // The range overload does the work here; the two calls differ only in how the store is cut
    // into pieces, which must not show in the text.
    const auto n = static_cast<std::int64_t>(bytes.size());
    const std::string text = Encode(OneBytePieces(bytes), 0, n);
    EXPECT_EQ(text, Encode(LoadedStore(bytes), 0, n));
    return text;
}

// Decodes through the two passes, into a block of exactly the counted size.
Bytes Decode(const std::string& text, bool bigEndian = false, int charSet = kCharSetAnsi)
{
    // A copy of exactly the text's length: reading past it is caught.
    auto copy = std::make_unique<char[]>(text.size());
    std::memcpy(copy.get(), text.data(), text.size());
    const auto length = static_cast<std::int64_t>(text.size());
    // The first pass only counts, and its result sizes the output. The second pass must return the
    // same number, or it has written too much or left bytes at the end unset.
    const std::int64_t size = DecodedSize(copy.get(), length);
    Bytes out(static_cast<std::size_t>(size));
    EXPECT_EQ(TranslateCodedText(out.data(), copy.get(), length, charSet, bigEndian), size);
    return out;
}

// The characters as bytes: the expected result for text that is no valid code and so decodes to
// itself.
Bytes Plain(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

TEST(CodedTextEncode, EveryByteValueInOrder)
{
    // All 256 values in one run, so that each kind of byte also meets its neighbours in the order
    // of their values.
    Bytes all(256);
    for (int b = 0; b < 256; ++b)
        all[b] = static_cast<std::uint8_t>(b);
    // Line feed and carriage return stay as they are while tab becomes a code. '<' and the
    // backslash each get a backslash in front, so the text cannot be mistaken for a code or an
    // escape when it is read back. 7f and everything from 80 up are coded, with lower-case digits.
    const std::string expected = "<bh:00><bh:01><bh:02><bh:03><bh:04><bh:05><bh:06><bh:07><bh:08><bh:09>\n<"
                                 "bh:0b><bh:0c>\r<bh:0e><bh:0f>"
                                 "<bh:10><bh:11><bh:12><bh:13><bh:14><bh:15><bh:16><bh:17><bh:18><bh:19><bh:"
                                 "1a><bh:1b><bh:1c><bh:1d><bh:1e><bh:1f>"
                                 " !\"#$%&'()*+,-./"
                                 "0123456789:;\\<=>?"
                                 "@ABCDEFGHIJKLMNO"
                                 "PQRSTUVWXYZ[\\\\]^_"
                                 "`abcdefghijklmno"
                                 "pqrstuvwxyz{|}~<bh:7f>"
                                 "<bh:80><bh:81><bh:82><bh:83><bh:84><bh:85><bh:86><bh:87><bh:88><bh:89><bh:"
                                 "8a><bh:8b><bh:8c><bh:8d><bh:8e><bh:8f>"
                                 "<bh:90><bh:91><bh:92><bh:93><bh:94><bh:95><bh:96><bh:97><bh:98><bh:99><bh:"
                                 "9a><bh:9b><bh:9c><bh:9d><bh:9e><bh:9f>"
                                 "<bh:a0><bh:a1><bh:a2><bh:a3><bh:a4><bh:a5><bh:a6><bh:a7><bh:a8><bh:a9><bh:"
                                 "aa><bh:ab><bh:ac><bh:ad><bh:ae><bh:af>"
                                 "<bh:b0><bh:b1><bh:b2><bh:b3><bh:b4><bh:b5><bh:b6><bh:b7><bh:b8><bh:b9><bh:"
                                 "ba><bh:bb><bh:bc><bh:bd><bh:be><bh:bf>"
                                 "<bh:c0><bh:c1><bh:c2><bh:c3><bh:c4><bh:c5><bh:c6><bh:c7><bh:c8><bh:c9><bh:"
                                 "ca><bh:cb><bh:cc><bh:cd><bh:ce><bh:cf>"
                                 "<bh:d0><bh:d1><bh:d2><bh:d3><bh:d4><bh:d5><bh:d6><bh:d7><bh:d8><bh:d9><bh:"
                                 "da><bh:db><bh:dc><bh:dd><bh:de><bh:df>"
                                 "<bh:e0><bh:e1><bh:e2><bh:e3><bh:e4><bh:e5><bh:e6><bh:e7><bh:e8><bh:e9><bh:"
                                 "ea><bh:eb><bh:ec><bh:ed><bh:ee><bh:ef>"
                                 "<bh:f0><bh:f1><bh:f2><bh:f3><bh:f4><bh:f5><bh:f6><bh:f7><bh:f8><bh:f9><bh:"
                                 "fa><bh:fb><bh:fc><bh:fd><bh:fe><bh:ff>";
    EXPECT_EQ(Encode(all), expected);
    // Each byte alone, and at every distance from the end of a longer run
    // (the encoder copies whole words away from the end).
    std::string oneByOne;
    for (int b = 0; b < 256; ++b) {
        // A single byte may be coded without regard to its neighbours, which is why the pieces
        // joined in oneByOne must equal the text of the whole run.
        const std::string one = Encode({ static_cast<std::uint8_t>(b) });
        oneByOne += one;
        for (std::size_t run = 1; run < 12; ++run) {
            Bytes bytes(run, 'A');
            bytes[run - 1] = static_cast<std::uint8_t>(b);
            EXPECT_EQ(Encode(bytes), std::string(run - 1, 'A') + one);
        }
    }
    EXPECT_EQ(oneByOne, expected);
}

TEST(CodedTextEncode, SixByteExampleAndEmpty)
{
    // The size is 1 for A, 7 for <bh:00>, 2 for the escaped '<', 2 for the doubled backslash, 1
    // for the carriage return and 7 for <bh:ff>: 20 characters and the closing zero make 21. Empty
    // data still needs 1.
    const Bytes six = { 0x41, 0x00, 0x3C, 0x5C, 0x0D, 0xFF };
    EXPECT_EQ(EncodedTextSize(OneBytePieces(six), 0, 6), 21);
    EXPECT_EQ(Encode(six), "A<bh:00>\\<\\\\\r<bh:ff>");
    EXPECT_EQ(EncodedTextSize(ByteStore(), 0, 0), 1);
    EXPECT_EQ(Encode({}), "");
}

// Any range of a store in pieces: the text of its bytes alone; a range
// outside the data has no text.
TEST(CodedTextEncode, RangesOfAStore)
{
    const Bytes bytes = { 'a', 0x00, '<', 0xFF, '\\', 'z', 0x0D, 0x7F, 'q', 0x01, '>' };
    const auto size = static_cast<std::int64_t>(bytes.size());
    const ByteStore pieces = OneBytePieces(bytes);
    // Covers empty ranges too, including the one at pos 11, just behind the last byte, which is
    // valid and gives an empty text.
    for (std::int64_t pos = 0; pos <= size; ++pos)
        for (std::int64_t n = 0; pos + n <= size; ++n)
            EXPECT_EQ(Encode(pieces, pos, n), Encode(Bytes(bytes.begin() + pos, bytes.begin() + pos + n)))
                << pos << " " << n;
    char text[8] = {};
    // The store holds 11 bytes, so 10 + 2 reaches one past the end. Position 12 is refused even
    // with a count of 0.
    EXPECT_EQ(EncodedTextSize(pieces, 10, 2), -1);
    EXPECT_EQ(EncodedTextSize(pieces, -1, 1), -1);
    EXPECT_EQ(EncodeCodedText(pieces, 12, 0, text), -1);
    EXPECT_EQ(text[0], 0);
}

TEST(CodedTextEncode, EveryByteValueDecodesBack)
{
    Bytes all(256);
    for (int b = 0; b < 256; ++b)
        all[b] = static_cast<std::uint8_t>(255 - b);
    for (bool bigEndian : { false, true })
        EXPECT_EQ(Decode(Encode(all), bigEndian), all);
    // A fixed seed gives the same bytes on each run, so a failure can be repeated. About one byte
    // in six is drawn from the characters that make up codes and escapes; purely random bytes
    // would seldom put these side by side.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        Bytes bytes(random() % 40);
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(random() % 6 == 0 ? "<\\bh:>"[random() % 6] : random());
        EXPECT_EQ(Decode(Encode(bytes)), bytes);
    }
}

// One text with the bytes expected from it in little-endian and in big-endian order. Rows for
// single bytes and plain text repeat the same bytes, as the order must not matter there.
struct DecodeCase {
    std::string text;
    Bytes little;
    Bytes big;
};

TEST(CodedTextDecode, Table)
{
    // The first letter of a code sets the width and the second the notation. A value too large for
    // its type keeps the low bytes: 300 is 12C hex, so <bd:300> gives 2C. In <wd:258> the value is
    // 0102 hex, stored as 02 01 or 01 02. Text that misses the form in any detail stays plain:
    // capitals, an empty value, a missing '>', a '+' or a space. Number reading stops where the
    // number ends, so <bd:1-2> gives 1.
    const DecodeCase cases[] = {
        { "A<bh:00>B", { 0x41, 0x00, 0x42 }, { 0x41, 0x00, 0x42 } },
        { "<bd:-1>", { 0xFF }, { 0xFF } },
        { "<bd:300>", { 0x2C }, { 0x2C } },
        { "<wd:258>", { 0x02, 0x01 }, { 0x01, 0x02 } },
        { "<lh:12345678>", { 0x78, 0x56, 0x34, 0x12 }, { 0x12, 0x34, 0x56, 0x78 } },
        { "<wh:1ff>", { 0xFF, 0x01 }, { 0x01, 0xFF } },
        { "<fl:1.5>", { 0x00, 0x00, 0xC0, 0x3F }, { 0x3F, 0xC0, 0x00, 0x00 } },
        { "<do:-2>", { 0, 0, 0, 0, 0, 0, 0, 0xC0 }, { 0xC0, 0, 0, 0, 0, 0, 0, 0 } },
        { "<do:1e5>", { 0, 0, 0, 0, 0, 0x6A, 0xF8, 0x40 }, { 0x40, 0xF8, 0x6A, 0, 0, 0, 0, 0 } },
        { "\\<bh:41>", Plain("<bh:41>"), Plain("<bh:41>") },
        { "\\\\", { 0x5C }, { 0x5C } },
        { "\\x", { 0x5C, 0x78 }, { 0x5C, 0x78 } },
        { "a\\", { 0x61, 0x5C }, { 0x61, 0x5C } },
        { "<bh:4A>", Plain("<bh:4A>"), Plain("<bh:4A>") },
        { "<BH:41>", Plain("<BH:41>"), Plain("<BH:41>") },
        { "<bh:>", Plain("<bh:>"), Plain("<bh:>") },
        { "<bh:41", Plain("<bh:41"), Plain("<bh:41") },
        { "<do:1e+5>", Plain("<do:1e+5>"), Plain("<do:1e+5>") },
        { "<bd:1-2>", { 0x01 }, { 0x01 } },
        { "<bh:4G>", Plain("<bh:4G>"), Plain("<bh:4G>") },
        { "<bh:0x41>", Plain("<bh:0x41>"), Plain("<bh:0x41>") },
        { "<bd: 1>", Plain("<bd: 1>"), Plain("<bd: 1>") },
        { "<bh:41>>", { 0x41, '>' }, { 0x41, '>' } },
        { "<<bh:41>", { '<', 0x41 }, { '<', 0x41 } },
        { "\\\\<bh:41>", { 0x5C, 0x41 }, { 0x5C, 0x41 } },
        { "<lh:ffffffff>", { 0xFF, 0xFF, 0xFF, 0xFF }, { 0xFF, 0xFF, 0xFF, 0xFF } },
        { "<ld:-2147483648>", { 0, 0, 0, 0x80 }, { 0x80, 0, 0, 0 } },
        { "<fl:-0>", { 0, 0, 0, 0x80 }, { 0x80, 0, 0, 0 } },
        { "<bd:7><bd:8>", { 7, 8 }, { 7, 8 } },
        { "", {}, {} },
    };
    for (const DecodeCase& c : cases) {
        // Every row is decoded twice, since a value written in the wrong order would pass
        // unnoticed if only one order were tried.
        EXPECT_EQ(Decode(c.text, false), c.little) << c.text;
        EXPECT_EQ(Decode(c.text, true), c.big) << c.text;
    }
}

// Where the value text does not give a value of the type directly.
TEST(CodedTextDecode, ValuesConvertedToTheType)
{
    // Real values going into integers lose their fraction toward zero: 65.9 gives 65 and -1.5
    // gives -1. Then the low bytes are kept, so 4294967297, which is 2^32 + 1, gives 1. Hex digits
    // going into a real count as unsigned: 80000000 becomes +2147483648.0. A code whose characters
    // are allowed but give no number still takes up its full width, in zeros.
    const DecodeCase cases[] = {
        // A notation that does not suit the type: the value converted.
        { "<bl:65.9>", { 0x41 }, { 0x41 } },
        { "<wo:-1.5>", { 0xFF, 0xFF }, { 0xFF, 0xFF } },
        { "<lo:4294967297>", { 1, 0, 0, 0 }, { 0, 0, 0, 1 } },
        { "<fd:-2>", { 0, 0, 0, 0xC0 }, { 0xC0, 0, 0, 0 } },
        { "<fh:2>", { 0, 0, 0, 0x40 }, { 0x40, 0, 0, 0 } },
        { "<fo:1.5>", { 0x00, 0x00, 0xC0, 0x3F }, { 0x3F, 0xC0, 0x00, 0x00 } },
        { "<fo:1e300>", { 0, 0, 0x80, 0x7F }, { 0x7F, 0x80, 0, 0 } },
        { "<dd:-2>", { 0, 0, 0, 0, 0, 0, 0, 0xC0 }, { 0xC0, 0, 0, 0, 0, 0, 0, 0 } },
        { "<dl:1.5>", { 0, 0, 0, 0, 0, 0, 0xF8, 0x3F }, { 0x3F, 0xF8, 0, 0, 0, 0, 0, 0 } },
        { "<dh:80000000>", { 0, 0, 0, 0, 0, 0, 0xE0, 0x41 }, { 0x41, 0xE0, 0, 0, 0, 0, 0, 0 } },
        // No number at the start of the value text: zero bytes.
        { "<bd:->", { 0 }, { 0 } },
        { "<wd:--1>", { 0, 0 }, { 0, 0 } },
        { "<fl:.>", { 0, 0, 0, 0 }, { 0, 0, 0, 0 } },
        { "<do:e5>", Bytes(8, 0), Bytes(8, 0) },
        { "<lo:->", { 0, 0, 0, 0 }, { 0, 0, 0, 0 } },
        // Integers beyond 32 bits: their low 32 bits.
        { "<ld:4294967298>", { 2, 0, 0, 0 }, { 0, 0, 0, 2 } },
        { "<ld:-4294967298>", { 0xFE, 0xFF, 0xFF, 0xFF }, { 0xFF, 0xFF, 0xFF, 0xFE } },
        { "<lh:123456789>", { 0x89, 0x67, 0x45, 0x23 }, { 0x23, 0x45, 0x67, 0x89 } },
        // Reals out of range: infinity or zero, with the sign.
        { "<fl:1e39>", { 0, 0, 0x80, 0x7F }, { 0x7F, 0x80, 0, 0 } },
        { "<fl:-1e39>", { 0, 0, 0x80, 0xFF }, { 0xFF, 0x80, 0, 0 } },
        { "<fl:1e-50>", { 0, 0, 0, 0 }, { 0, 0, 0, 0 } },
        { "<fl:-0.0000001e-50>", { 0, 0, 0, 0x80 }, { 0x80, 0, 0, 0 } },
        { "<do:1e999>", { 0, 0, 0, 0, 0, 0, 0xF0, 0x7F }, { 0x7F, 0xF0, 0, 0, 0, 0, 0, 0 } },
        { "<do:1e-999>", Bytes(8, 0), Bytes(8, 0) },
        { "<bo:1e999>", { 0 }, { 0 } },
    };
    for (const DecodeCase& c : cases) {
        EXPECT_EQ(Decode(c.text, false), c.little) << c.text;
        EXPECT_EQ(Decode(c.text, true), c.big) << c.text;
    }
}

TEST(CodedTextDecode, LongValueTextsAreReadWhole)
{
    // 60 zeros, then the value: the whole value text counts.
    EXPECT_EQ(Decode("<bd:" + std::string(60, '0') + "65>"), Bytes{ 0x41 });
    // The digits that matter come last, so a reader with a short fixed buffer would see zeros only
    // and return 0.
    EXPECT_EQ(Decode("<bh:" + std::string(60, '0') + "41>"), Bytes{ 0x41 });
    EXPECT_EQ(Decode("<fl:" + std::string(60, '0') + "1.5>"), (Bytes{ 0x00, 0x00, 0xC0, 0x3F }));
    // The 1 stands at the 61st decimal place, and the exponent 61 brings it back to exactly 1.0,
    // which is 3F800000 as a float.
    EXPECT_EQ(Decode("<fl:0." + std::string(60, '0') + "1e61>"), (Bytes{ 0x00, 0x00, 0x80, 0x3F }));
    // 400 nines are beyond the largest double, so the result is infinity, not an error.
    EXPECT_EQ(Decode("<do:" + std::string(400, '9') + ">"), (Bytes{ 0, 0, 0, 0, 0, 0, 0xF0, 0x7F }));
}

TEST(CodedTextDecode, CodeWidthStopsAtTheGivenLength)
{
    const std::string code = "<do:1.5e3>";
    EXPECT_EQ(CodeWidth(code.data(), static_cast<std::int64_t>(code.size())), 8);
    // Every prefix from 0 to 9 characters lacks the closing '>' and so is no code. The length
    // passed in must end the search, as there is no terminator to rely on.
    for (std::size_t r = 0; r < code.size(); ++r) {
        auto prefix = std::make_unique<char[]>(r + 1); // never empty for make_unique
        std::memcpy(prefix.get(), code.data(), r);
        EXPECT_EQ(CodeWidth(prefix.get(), static_cast<std::int64_t>(r)), 0) << r;
    }
    // Widths follow the type letter alone, whatever the notation. The zero rows each break one
    // part of the form: type letter, notation letter, colon, opening '<', and a digit that does
    // not suit the notation.
    const struct {
        const char* text;
        int width;
    } widths[] = { { "<bh:1>", 1 }, { "<wd:1>", 2 }, { "<ll:1>", 4 }, { "<fh:1>", 4 }, { "<dd:1>", 8 },
        { "<xh:1>", 0 }, { "<bx:1>", 0 }, { "<bh;1>", 0 }, { "bh:1>", 0 }, { "<bd:a>", 0 } };
    for (const auto& w : widths)
        EXPECT_EQ(CodeWidth(w.text, static_cast<std::int64_t>(std::strlen(w.text))), w.width) << w.text;
}

TEST(CodedTextDecode, OemConvertsPlainCharactersOnly)
{
    std::string thousand;
    Bytes expected;
    for (int i = 0; i < 1000; ++i) {
        // Runs through 20 to FF hex over and over. '<' and the backslash are left out because they
        // may start a code or an escape, so the text ends up with 990 characters, not 1000.
        const auto c = static_cast<std::uint8_t>(0x20 + i % 224);
        if (c == '<' || c == '\\')
            continue;
        thousand += static_cast<char>(c);
        // The expected byte comes from the same conversion table the program uses, so this checks
        // where the conversion is applied, not the table.
        expected.push_back(AnsiToOem(c));
    }
    EXPECT_EQ(Decode(thousand, false, kCharSetOem), expected);
    EXPECT_EQ(Decode(thousand, false, kCharSetAnsi), Plain(thousand));
    // Escapes, lone backslashes and codes are never converted; "\xE9" is e
    // acute in ANSI and 82 in OEM.
    EXPECT_EQ(
        Decode("\\<\\\\\\x<bh:e9>\xE9", false, kCharSetOem), (Bytes{ '<', '\\', '\\', 'x', 0xE9, 0x82 }));
}

TEST(CodedTextDecode, PassesAgreeOnRandomTexts)
{
    std::mt19937 random(11);
    // Made of the characters that codes and escapes consist of, plus a few that break them, so
    // that short random texts often come close to a valid code.
    const std::string alphabet = "<>\\:-.eEbwlfdhox019af ";
    for (int round = 0; round < 5000; ++round) {
        std::string text(random() % 30, ' ');
        for (char& c : text)
            c = alphabet[random() % alphabet.size()];
        // The result is dropped on purpose; the check is the comparison of the two passes inside
        // Decode. Over six rounds the two remainders bring up every pairing of byte order and
        // character set.
        Decode(text, round % 2 == 1, round % 3 == 0 ? kCharSetOem : kCharSetAnsi);
    }
}

TEST(CodedTextDecode, DecodeHandsBackABlock)
{
    // Starts as a non-null value that must not be used, to prove that an empty result sets the
    // pointer to null and does not just leave it alone.
    std::uint8_t* block = reinterpret_cast<std::uint8_t*>(1);
    EXPECT_EQ(DecodeCodedText("", 0, kCharSetAnsi, false, &block), 0);
    EXPECT_EQ(block, nullptr);
    // The 9 characters are x and an 8-character code; in big-endian order 258 gives 1, 2, so three
    // bytes come back.
    EXPECT_EQ(DecodeCodedText("x<wd:258>", 9, kCharSetAnsi, true, &block), 3);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(Bytes(block, block + 3), (Bytes{ 'x', 1, 2 }));
    // The block belongs to the caller, who gives it back with FreeBlock.
    FreeBlock(block);
    {
        // Failure returns -1, which keeps it apart from the 0 of an empty text. The pointer still
        // holds the old address before the call, so the null check shows that it is reset here
        // too.
        AllocationFailureScope noMemory;
        EXPECT_EQ(DecodeCodedText("x", 1, kCharSetAnsi, false, &block), -1);
        EXPECT_EQ(block, nullptr);
    }
}
} // namespace
} // namespace tavix
