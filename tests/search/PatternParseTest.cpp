/*
 * Checks how the text of a search field becomes bytes, through ParseHexPattern and
 * ParseNumberPattern, and how HexPatternText writes bytes back as hex. The table tests run each
 * field through a parser, let Outcome reduce the answer to a Result, and let Expect compare that
 * with the row. Refusals are compared by their full message, so a change of wording or of
 * character position fails here too. The last test needs no table: it writes values as text,
 * parses them and compares the bytes.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "core/search/PatternParse.h"

namespace tavix {
namespace {
using Bytes = std::vector<std::uint8_t>;

// The bytes and mask a field gives, or the message that refuses it.
struct Result {
    Bytes bytes;
    Bytes mask;
    std::string message;
};

// Turns a parser's answer into one comparable value. After a refusal p is not looked at, so these
// tests say nothing about what a failed parse leaves in it; after a success the message is empty.
// The replaceField flag goes on to PatternProblemText, where the rows expect it to choose between
// "Find what" and "Replace with".
Result Outcome(bool ok, const SearchPattern& p, const PatternProblem& problem, bool replaceField)
{
    if (!ok)
        return { {}, {}, PatternProblemText(problem, replaceField) };
    return { p.bytes, p.mask, {} };
}

// Uses EXPECT rather than ASSERT, so one bad row reports all its differences and the rows after it
// still run. The field is printed to identify the row.
void Expect(const Result& got, const Result& want, const std::string& field)
{
    EXPECT_EQ(got.message, want.message) << field;
    EXPECT_EQ(got.bytes, want.bytes) << field;
    EXPECT_EQ(got.mask, want.mask) << field;
}

TEST(PatternParseTest, HexBytes)
{
    struct Case {
        const char* field;
        bool find; // Find what (wildcards allowed), else Replace with
        Result expected;
    } cases[] = {
        { "7f454c46", true, { { 0x7F, 0x45, 0x4C, 0x46 }, {}, "" } },
        { " 7F 45\t4c 46 ", true, { { 0x7F, 0x45, 0x4C, 0x46 }, {}, "" } },
        { "00 ff", false, { { 0x00, 0xFF }, {}, "" } },
        { "7F ?? 4C??", true, { { 0x7F, 0, 0x4C, 0 }, { 0xFF, 0, 0xFF, 0 }, "" } },
        { "????", true, { { 0, 0 }, { 0, 0 }, "" } },
        { "   ", true, { {}, {}, "Find what holds nothing to search for." } },
        { "7F 454", true,
            { {}, {},
                "Find what: the digits from character 4 on do not make whole bytes; each byte is two "
                "hexadecimal digits." } },
        { "7F 4G", true, { {}, {}, "Find what: \"G\" at character 5 is not a hexadecimal digit." } },
        { "0x7F", true, { {}, {}, "Find what: \"x\" at character 2 is not a hexadecimal digit." } },
        { "7F\xC3\xA9", true,
            { {}, {}, "Find what: \"\xC3\xA9\" at character 3 is not a hexadecimal digit." } },
        { "7F 4? 00", true,
            { {}, {}, "Find what: the ? at character 5 is half a byte; ?? stands for any byte." } },
        { "41 ??", false,
            { {}, {},
                "Replace with: the ? at character 4 is a wildcard; a replacement must give every byte." } },
    };
    for (const Case& c : cases) {
        SearchPattern p;
        PatternProblem problem;
        const bool ok = ParseHexPattern(c.field, c.find, &p, &problem);
        Expect(Outcome(ok, p, problem, !c.find), c.expected, c.field);
        // Hex patterns are expected to be exact, so a successful parse must set both text options
        // accordingly.
        if (ok) {
            EXPECT_TRUE(p.matchCase);
            EXPECT_FALSE(p.wholeWord);
        }
    }
}

// An integer width accepts the signed and the unsigned range together, so 8 bits take -128 to 255,
// and both "-1" and "4294967295" give four FF bytes in 32 bits. Floats that are too large are
// refused, and so are nonzero ones too small to represent: "-1e-400" must not quietly become zero.
TEST(PatternParseTest, Numbers)
{
    using W = NumberWidth;
    // Begins with the closing quote of the character being named, so the rows put the opening
    // quote and the character before it and the position after it.
    const std::string notNumber = "\" at character ";
    const std::string advice = " does not belong in a number; enter a decimal value, or an integer in "
                               "hexadecimal after 0x.";
    // The expected bytes stand in storage order. "0x1234" is 34 12 in little-endian and 12 34 in
    // big-endian; "1.5" as a 32-bit float is 3FC00000, stored little-endian as 00 00 C0 3F.
    struct Case {
        const char* field;
        W width;
        bool bigEndian;
        Result expected;
    } cases[] = {
        { "255", W::Bits8, false, { { 0xFF }, {}, "" } },
        { "-128", W::Bits8, false, { { 0x80 }, {}, "" } },
        { "0x1234", W::Bits16, false, { { 0x34, 0x12 }, {}, "" } },
        { "0X1234", W::Bits16, true, { { 0x12, 0x34 }, {}, "" } },
        { " -1 ", W::Bits32, false, { { 0xFF, 0xFF, 0xFF, 0xFF }, {}, "" } },
        { "4294967295", W::Bits32, true, { { 0xFF, 0xFF, 0xFF, 0xFF }, {}, "" } },
        { "-0x80000000", W::Bits32, true, { { 0x80, 0, 0, 0 }, {}, "" } },
        { "0x0102030405060708", W::Bits64, true, { { 1, 2, 3, 4, 5, 6, 7, 8 }, {}, "" } },
        { "18446744073709551615", W::Bits64, false, { Bytes(8, 0xFF), {}, "" } },
        { "-9223372036854775808", W::Bits64, false, { { 0, 0, 0, 0, 0, 0, 0, 0x80 }, {}, "" } },
        { "1.5", W::Float32, false, { { 0, 0, 0xC0, 0x3F }, {}, "" } },
        { "-2", W::Float32, true, { { 0xC0, 0, 0, 0 }, {}, "" } },
        { "1e0", W::Float64, true, { { 0x3F, 0xF0, 0, 0, 0, 0, 0, 0 }, {}, "" } },
        { "256", W::Bits8, false,
            { {}, {}, "Find what: 256 does not fit in 8 bits, which holds -128 to 255." } },
        { "-129", W::Bits8, false,
            { {}, {}, "Find what: -129 does not fit in 8 bits, which holds -128 to 255." } },
        { "0x10000", W::Bits16, false,
            { {}, {}, "Find what: 0x10000 does not fit in 16 bits, which holds -32768 to 65535." } },
        { "18446744073709551616", W::Bits64, false,
            { {}, {},
                "Find what: 18446744073709551616 does not fit in 64 bits, which holds "
                "-9223372036854775808 to 18446744073709551615." } },
        { "1e39", W::Float32, false,
            { {}, {},
                "Find what: 1e39 does not fit in a 32-bit float, which holds 0 and magnitudes from 1.4e-45 "
                "to 3.4028235e38." } },
        { "-1e-400", W::Float64, false,
            { {}, {},
                "Find what: -1e-400 does not fit in a 64-bit float, which holds 0 and magnitudes from "
                "4.9e-324 to 1.7976931348623157e308." } },
        { "12a", W::Bits32, false, { {}, {}, "Find what: \"a" + notNumber + "3" + advice } },
        { "1.5", W::Bits32, false, { {}, {}, "Find what: \"." + notNumber + "2" + advice } },
        { "+5", W::Bits32, false, { {}, {}, "Find what: \"+" + notNumber + "1" + advice } },
        { "--5", W::Bits32, false, { {}, {}, "Find what: \"-" + notNumber + "2" + advice } },
        { "-", W::Bits32, false, { {}, {}, "Find what: \"-" + notNumber + "1" + advice } },
        { "0x", W::Bits32, false, { {}, {}, "Find what: \"x" + notNumber + "2" + advice } },
        { "1,5", W::Float64, false, { {}, {}, "Find what: \"," + notNumber + "2" + advice } },
        { "", W::Bits32, false, { {}, {}, "Find what holds nothing to search for." } },
    };
    for (const Case& c : cases) {
        SearchPattern p;
        PatternProblem problem;
        const bool ok = ParseNumberPattern(c.field, c.width, c.bigEndian, &p, &problem);
        Expect(Outcome(ok, p, problem, false), c.expected, c.field);
    }
}

// Digits are upper case with single blanks between bytes and none at the end; a count of 0 gives
// an empty string, whatever the pointer holds.
TEST(PatternParseTest, HexTextOfBytes)
{
    const std::uint8_t bytes[] = { 0x00, 0x7F, 0xAB };
    EXPECT_EQ(HexPatternText(bytes, 3), "00 7F AB");
    EXPECT_EQ(HexPatternText(bytes, 0), "");
}

// Every byte value reads back from its hex text; integers of every width
// read back from their decimal and hexadecimal texts, in both byte orders.
TEST(PatternParseTest, RoundTrips)
{
    Bytes all(256);
    for (int b = 0; b < 256; ++b)
        all[b] = static_cast<std::uint8_t>(b);
    SearchPattern p;
    PatternProblem problem;
    ASSERT_TRUE(ParseHexPattern(HexPatternText(all.data(), all.size()), true, &p, &problem));
    EXPECT_EQ(p.bytes, all);
    EXPECT_TRUE(p.mask.empty());

    // The fixed seed makes a failing round repeatable.
    std::mt19937_64 random(5);
    const NumberWidth widths[]
        = { NumberWidth::Bits8, NumberWidth::Bits16, NumberWidth::Bits32, NumberWidth::Bits64 };
    for (int round = 0; round < 2000; ++round) {
        const int w = round % 4;
        const int bits = 8 << w;
        // Keeps the top bits of the random number, so the value covers the whole range of the
        // width: for 16 bits the shift is 48 and the result 0 to 65535.
        const std::uint64_t value = random() >> (64 - bits);
        // Reads the same bits as a signed number by moving the sign bit to the top and shifting
        // back, which copies it downwards. For 8 bits, 200 becomes -56.
        const std::int64_t asSigned = bits == 64
            ? static_cast<std::int64_t>(value)
            : static_cast<std::int64_t>(value << (64 - bits)) >> (64 - bits);
        char hex[32];
        std::snprintf(hex, sizeof hex, "0x%llx", static_cast<unsigned long long>(value));
        // All three texts must give the same bytes: for 8 bits, "200", "-56" and "0xc8" each mean
        // C8.
        for (const std::string& text :
            { std::to_string(value), std::to_string(asSigned), std::string(hex) }) {
            for (bool bigEndian : { false, true }) {
                ASSERT_TRUE(ParseNumberPattern(text, widths[w], bigEndian, &p, &problem)) << text;
                // p is reused from parse to parse and first held 256 bytes, so this also shows
                // that a parse replaces the earlier bytes instead of adding to them.
                ASSERT_EQ(p.bytes.size(), static_cast<std::size_t>(bits / 8));
                std::uint64_t back = 0;
                // Rebuilds the number from its most significant byte, which is first in big-endian
                // and last in little-endian order. The bytes 34 12 in little-endian are read as
                // 12, then 34, giving 1234 in hex.
                for (std::size_t i = 0; i < p.bytes.size(); ++i)
                    back = back << 8 | p.bytes[bigEndian ? i : p.bytes.size() - 1 - i];
                ASSERT_EQ(back, value) << text;
            }
        }
    }
}
} // namespace
} // namespace tavix
