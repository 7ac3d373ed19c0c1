/*
 * Checks the inspector's rows in both directions: bytes to shown text, and typed text back to
 * bytes, together with the Unix time conversion and the choice of the offset to inspect. Fixed
 * tables pin exact texts, limits and refusals. A last test feeds the text each row shows back
 * through the parser with the same byte order and expects the original bytes, so a change to a
 * row's format needs a matching change in its parser.
 */
#include "core/commands/InspectorValues.h"
#include "core/commands/UnixTime.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace tavix {
namespace {
using Rows = std::vector<std::string>;

// Collects the texts in enum order, which is why the expected lists below must keep that order
// too. The size passed is the number of bytes left up to the end of the data, and it decides which
// rows are blank.
Rows AllRows(const std::string& bytes, bool bigEndian)
{
    Rows rows;
    for (int r = 0; r < kInspectorRowCount; ++r)
        rows.push_back(InspectorText(static_cast<InspectorRow>(r),
            reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), bigEndian));
    return rows;
}

// Binary, 8/16/32/64-bit signed and unsigned, float, double, ANSI, OEM,
// UTF-8, 32- and 64-bit Unix time; the bytes are those up to the end of the data.
TEST(InspectorValues, EveryRowInBothByteOrders)
{
    struct Case {
        // Bytes that include zeros are built with an explicit length, because a plain literal
        // would end at the first zero.
        std::string bytes;
        // One text per row, with an empty string where the row shows nothing.
        Rows little, big;
    };
    // In the first case the bytes 41 42 read as 0x4241 = 16961 little-endian and 0x4142 = 16706
    // big-endian. Its last row is blank because the 64-bit number lies far past the year 9999. The
    // fourth case reads the same backwards, so its 64-bit rows agree in both orders while the 16-
    // and 32-bit ones differ.
    const std::vector<Case> cases = {
        { "ABCDEFGH",
            { "01000001", "65", "65", "16961", "16961", "1145258561", "1145258561", "5208208757389214273",
                "5208208757389214273", "781.0352", "1.5839800103804824e+40", "A", "A", "U+0041 A",
                "2006-04-17 07:22:41 UTC", "" },
            { "01000001", "65", "65", "16706", "16706", "1094861636", "1094861636", "4702394921427289928",
                "4702394921427289928", "12.141422", "2393736.541207228", "A", "A", "U+0041 A",
                "2004-09-11 00:13:56 UTC", "" } },
        // Four bytes before the end: nothing of eight bytes.
        { std::string("\x00\x00\xc0\x3f", 4),
            { "00000000", "0", "0", "0", "0", "1069547520", "1069547520", "", "", "1.5", "", "", "", "U+0000",
                "2003-11-23 00:32:00 UTC", "" },
            { "00000000", "0", "0", "0", "0", "49215", "49215", "", "", "6.8965e-41", "", "", "", "U+0000",
                "1970-01-01 13:40:15 UTC", "" } },
        // Two bytes: no 32-bit value; FF starts no UTF-8 sequence.
        { "\xff\xfe",
            { "11111111", "-1", "255", "-257", "65279", "", "", "", "", "", "", "\xc3\xbf", "\xc2\xa0", "",
                "", "" },
            { "11111111", "-1", "255", "-2", "65534", "", "", "", "", "", "", "\xc3\xbf", "\xc2\xa0", "", "",
                "" } },
        { std::string("\x80\0\0\0\0\0\0\x80", 8),
            { "10000000", "-128", "128", "128", "128", "128", "128", "-9223372036854775680",
                "9223372036854775936", "1.8e-43", "-6.3e-322", "\xe2\x82\xac", "\xc3\x87", "",
                "1970-01-01 00:02:08 UTC", "" },
            { "10000000", "-128", "128", "-32768", "32768", "-2147483648", "2147483648",
                "-9223372036854775680", "9223372036854775936", "-0", "-6.3e-322", "\xe2\x82\xac", "\xc3\x87",
                "", "1901-12-13 20:45:52 UTC", "" } },
        // A character of three bytes; a NaN; Unix time of 64 bits within the calendar.
        { std::string("\xe2\x82\xac\x7f\x00\x00\x00\x00", 8),
            { "11100010", "-30", "226", "-32030", "33506", "2142012130", "2142012130", "2142012130",
                "2142012130", "nan", "1.0582946064e-314", "\xc3\xa2", "\xce\x93", "U+20AC \xe2\x82\xac",
                "2037-11-16 19:22:10 UTC", "2037-11-16 19:22:10 UTC" },
            { "11100010", "-30", "226", "-7550", "57986", "-494752641", "3800214655", "-2124946412704628736",
                "16321797661004922880", "-1.2052532e+21", "-3.4411263713490785e+166", "\xc3\xa2", "\xce\x93",
                "U+20AC \xe2\x82\xac", "1954-04-28 16:42:39 UTC", "" } },
        // At the end of the data every row is empty.
        { "", Rows(kInspectorRowCount), Rows(kInspectorRowCount) },
    };
    for (const Case& c : cases) {
        // The byte count in the message tells which case failed, since the bytes themselves may
        // not print.
        EXPECT_EQ(AllRows(c.bytes, false), c.little) << "little-endian " << c.bytes.size();
        EXPECT_EQ(AllRows(c.bytes, true), c.big) << "big-endian " << c.bytes.size();
    }
}

TEST(InspectorValues, Utf8RowShowsWellFormedSequencesOnly)
{
    struct Case {
        std::string bytes;
        std::string text;
    };
    // Control characters show only their code point, as they have no visible form. Just the first
    // character counts, so the z after C3 A9 is ignored. Among the blank cases, 80 is a
    // continuation byte with no lead, 28 is not a continuation byte, and F8 is no valid lead.
    for (const Case& c : { Case{ "\xf0\x9f\x98\x80", "U+1F600 \xf0\x9f\x98\x80" }, Case{ "\n", "U+000A" },
             Case{ "\xc2\x85", "U+0085" }, Case{ "\xc3\xa9z", "U+00E9 \xc3\xa9" },
             Case{ "\xe2\x82", "" }, // cut off by the end of the data
             Case{ "\xc0\x80", "" }, Case{ "\xe0\x80\x80", "" }, // overlong
             Case{ "\xed\xa0\x80", "" }, // a surrogate
             Case{ "\xf4\x90\x80\x80", "" }, // past U+10FFFF
             Case{ "\x80", "" }, Case{ "\xe2\x28\xa1", "" }, Case{ "\xf8\x88\x80\x80", "" } })
        EXPECT_EQ(InspectorText(InspectorRow::Utf8, reinterpret_cast<const std::uint8_t*>(c.bytes.data()),
                      c.bytes.size(), false),
            c.text)
            << c.text;
}

TEST(InspectorValues, UnixTimesWithinTheCalendar)
{
    struct Case {
        std::int64_t seconds;
        const char* text; // nullptr: no date
    };
    // The leap year rule is tested on both sides: 2000 has a 29 February, while 1900 has none, so
    // 59 days after 1 January 1900 is already 1 March. The first and last seconds of the calendar
    // are shown and their outer neighbours give no date. The extreme 64-bit values must be turned
    // away as well.
    for (const Case& c : { Case{ 0, "1970-01-01 00:00:00 UTC" }, Case{ -1, "1969-12-31 23:59:59 UTC" },
             Case{ 951782400, "2000-02-29 00:00:00 UTC" }, Case{ -2203891200, "1900-03-01 00:00:00 UTC" },
             Case{ kUnixTimeFirst, "0001-01-01 00:00:00 UTC" },
             Case{ kUnixTimeLast, "9999-12-31 23:59:59 UTC" }, Case{ kUnixTimeFirst - 1, nullptr },
             Case{ kUnixTimeLast + 1, nullptr }, Case{ INT64_MIN, nullptr }, Case{ INT64_MAX, nullptr } }) {
        const std::optional<std::string> text = UnixTimeText(c.seconds);
        EXPECT_EQ(text.has_value(), c.text != nullptr) << c.seconds;
        // EXPECT_EQ does not stop the test, so both sides are checked again before they are
        // dereferenced.
        if (text && c.text) {
            EXPECT_EQ(*text, c.text);
            EXPECT_EQ(ParseUnixTime(*text), c.seconds);
        }
    }
    struct Parse {
        const char* text;
        std::optional<std::int64_t> seconds;
    };
    // Outer spaces, the time, its seconds and the UTC suffix may each be left out or present. Noon
    // adds 43200 to midnight: 951782400 + 43200 = 951825600. Fields have a fixed width, so a
    // one-digit month is refused, and days are checked against the month and year.
    for (const Parse& p : { Parse{ " 2000-02-29 ", 951782400 }, Parse{ "2000-02-29 12:00", 951825600 },
             Parse{ "2000-02-29 12:00:00 UTC", 951825600 }, Parse{ "1900-02-29", std::nullopt },
             Parse{ "2001-02-29", std::nullopt }, Parse{ "2000-13-01", std::nullopt },
             Parse{ "2000-04-31", std::nullopt }, Parse{ "2000-01-01 24:00", std::nullopt },
             Parse{ "2000-01-01 23:60", std::nullopt }, Parse{ "0000-01-01", std::nullopt },
             Parse{ "2000-1-01", std::nullopt }, Parse{ "2000-01-01T00:00", std::nullopt },
             Parse{ "2000-01-01 00:00:00 GMT", std::nullopt }, Parse{ "", std::nullopt },
             Parse{ "UTC", std::nullopt } })
        EXPECT_EQ(ParseUnixTime(p.text), p.seconds) << p.text;
}

TEST(InspectorValues, ReadsAtTheCaretOrTheFirstSelectedByte)
{
    struct Case {
        SelectionState selection;
        std::int64_t caret, size, offset;
    };
    // Without an active selection the caret counts; with one, the lower of its two ends does,
    // since a selection may run backwards: 9 to 2 gives 2. The result is held between 0 and the
    // size, so caret 120 of 100 gives 100 and a start of -3 gives 0.
    for (const Case& c : { Case{ { 0, 9, 2 }, 5, 100, 5 }, Case{ { 1, 9, 2 }, 5, 100, 2 },
             Case{ { 1, 2, 9 }, 5, 100, 2 }, Case{ {}, 120, 100, 100 }, Case{ { 1, -3, 4 }, 0, 100, 0 } })
        EXPECT_EQ(InspectedOffset(c.selection, c.caret, c.size), c.offset) << c.caret;
}

// Turns the parse result into one comparable string. The marker for a refusal has nine characters,
// more than the bytes of the widest value, so it cannot be mistaken for one.
std::string Parsed(InspectorRow row, std::string_view text, bool bigEndian = false)
{
    const std::optional<InspectorBytes> b = ParseInspectorText(row, text, bigEndian);
    return b ? std::string(reinterpret_cast<const char*>(b->bytes), static_cast<std::size_t>(b->count))
             : std::string("<refused>");
}

TEST(InspectorValues, TypedValuesBecomeBytesOrAreRefused)
{
    using R = InspectorRow;
    struct Case {
        R row;
        std::string text;
        std::string bytes; // little-endian; "<refused>"
    };
    const std::string no = "<refused>";
    // Numeric rows are tried at both ends of their range and one step beyond. Unsigned rows refuse
    // a minus sign even on zero, and hexadecimal input may follow a sign. 1e39 is over the largest
    // float, about 3.4e38, and is refused, not turned into infinity, though a typed -inf is
    // accepted. In the Utf8 row a code point and a character given together must agree. The 32-bit
    // time ends at 2038-01-19 03:14:07, so one second later is refused.
    const std::vector<Case> cases = {
        { R::Binary, "1000001", "A" },
        { R::Binary, " 11111111 ", "\xff" },
        { R::Binary, "100000000", no },
        { R::Binary, "12", no },
        { R::Binary, "", no },
        { R::Int8, "-128", "\x80" },
        { R::Int8, "127", "\x7f" },
        { R::Int8, "128", no },
        { R::Int8, "-129", no },
        { R::Int8, "0x7f", "\x7f" },
        { R::Int8, "-0x80", "\x80" },
        { R::Int8, "1.0", no },
        { R::Int8, "x", no },
        { R::UInt8, "255", "\xff" },
        { R::UInt8, "+0xFF", "\xff" },
        { R::UInt8, "256", no },
        { R::UInt8, "-1", no },
        { R::UInt8, "-0", no },
        { R::UInt8, "0x", no },
        { R::Int16, "-2", "\xfe\xff" },
        { R::UInt16, "65535", "\xff\xff" },
        { R::UInt16, "65536", no },
        { R::Int32, "-2147483648", std::string("\0\0\0\x80", 4) },
        { R::Int32, "2147483648", no },
        { R::UInt32, "4294967295", "\xff\xff\xff\xff" },
        { R::UInt32, "4294967296", no },
        { R::Int64, "-9223372036854775808", std::string("\0\0\0\0\0\0\0\x80", 8) },
        { R::Int64, "9223372036854775808", no },
        { R::UInt64, "18446744073709551615", std::string(8, '\xff') },
        { R::UInt64, "18446744073709551616", no },
        { R::Float, "1.5", std::string("\0\0\xc0\x3f", 4) },
        { R::Float, "+1.5", std::string("\0\0\xc0\x3f", 4) },
        { R::Float, "-inf", std::string("\0\0\x80\xff", 4) },
        { R::Float, "1e39", no },
        { R::Float, "1.5x", no },
        { R::Float, "", no },
        { R::Double, "-2", std::string("\0\0\0\0\0\0\0\xc0", 8) },
        { R::Double, "1e309", no },
        { R::Ansi, "\xe2\x82\xac", "\x80" },
        { R::Ansi, "A", "A" },
        { R::Ansi, "AB", no },
        { R::Ansi, "\xce\x93", no },
        { R::Ansi, "", no },
        { R::Ansi, "\t", no }, // controls show as nothing
        { R::Ansi, "\xc2\x81", no },
        { R::Oem, "\xce\x93", "\xe2" },
        { R::Oem, "\xe2\x98\xba", "\x01" },
        { R::Oem, "\xe2\x82\xac", no },
        { R::Oem, std::string(1, '\0'), no },
        { R::Utf8, "\xe2\x82\xac", "\xe2\x82\xac" },
        { R::Utf8, "U+20AC", "\xe2\x82\xac" },
        { R::Utf8, "U+20AC \xe2\x82\xac", "\xe2\x82\xac" },
        { R::Utf8, "u+41", "A" },
        { R::Utf8, "U+20AC A", no },
        { R::Utf8, "U+D800", no },
        { R::Utf8, "U+110000", no },
        { R::Utf8, "ab", no },
        { R::Utf8, "\xff", no },
        { R::Utf8, "U+", no },
        { R::UnixTime32, "1901-12-13 20:45:52", std::string("\0\0\0\x80", 4) },
        { R::UnixTime32, "2038-01-19 03:14:08", no },
        { R::UnixTime32, "1901-12-13 20:45:51", no },
        { R::UnixTime64, "9999-12-31 23:59:59 UTC", std::string("\x7f\x41\xf4\xff\x3a\0\0\0", 8) },
        { R::UnixTime64, "2000-02-30", no },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parsed(c.row, c.text), c.bytes) << InspectorRowName(c.row) << " " << c.text;
    // The digits are a number, not a byte list: little-endian would store 04 03 02 01.
    EXPECT_EQ(Parsed(R::UInt32, "0x01020304", true), "\x01\x02\x03\x04");
    EXPECT_EQ(Parsed(R::Float, "1.5", true), std::string("\x3f\xc0\0\0", 4));
    EXPECT_EQ(Parsed(R::Utf8, "U+20AC", true), "\xe2\x82\xac"); // no byte order
}

// Every value a row shows reads back as the bytes it came from.
TEST(InspectorValues, ShownValuesReadBackAsTheirBytes)
{
    // The fixed seed gives the same samples in each run, so a failure can be repeated.
    std::mt19937_64 random(21);
    std::vector<std::string> samples;
    for (int b = 0; b < 256; ++b)
        samples.push_back(std::string(1, static_cast<char>(b)) + "\x82\xac\x80\x00\x01\x02\x03");
    for (int i = 0; i < 2000; ++i) {
        const std::uint64_t r = random();
        // Eight bytes are enough for the widest rows, so the 64-bit and double rows take part.
        samples.push_back(std::string(reinterpret_cast<const char*>(&r), 8));
    }
    for (const std::string& s : samples)
        for (int r = 0; r < kInspectorRowCount; ++r)
            for (bool bigEndian : { false, true }) {
                const auto row = static_cast<InspectorRow>(r);
                const std::string text = InspectorText(
                    row, reinterpret_cast<const std::uint8_t*>(s.data()), s.size(), bigEndian);
                // A blank row has nothing to type back. Many bit patterns are NaN and share one
                // text, so their exact bytes cannot be recovered.
                if (text.empty() || text.find("nan") != std::string::npos)
                    continue;
                const std::string back = Parsed(row, text, bigEndian);
                // Only as many bytes as the row covers are compared: two for a 16-bit row, one to
                // four for UTF-8. ASSERT stops at the first mismatch, which keeps one fault from
                // repeating over thousands of samples.
                ASSERT_EQ(back, s.substr(0, back.size())) << InspectorRowName(row) << " " << text;
                ASSERT_NE(back, "<refused>") << InspectorRowName(row) << " " << text;
            }
}
} // namespace
} // namespace tavix
