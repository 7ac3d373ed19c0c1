/*
 * Checks how typed offset text becomes a number and how a number becomes the text a form starts
 * with. Tables of text, expected result and expected value drive one test body per reader, and a
 * loop at the end covers offsets too large for 32 bits. The output variable holds a marker before
 * a call, so one comparison proves a parsed value and also that refused or empty text leaves the
 * caller's variable alone.
 */
#include <gtest/gtest.h>

#include "core/commands/OffsetField.h"

namespace tavix {
namespace {
struct Case {
    const char* text;
    OffsetRead result;
    std::int64_t value; // expected value; for Empty and Invalid the value kept
};

class OffsetFieldTest : public ::testing::TestWithParam<Case> { };

TEST_P(OffsetFieldTest, Reads)
{
    const Case& c = GetParam();
    // No row expects 77 from a successful read, so finding it afterwards means the reader wrote
    // nothing.
    std::int64_t value = 77;
    EXPECT_EQ(ReadOffsetField(c.text, value), c.result);
    EXPECT_EQ(value, c.value);
}

// A leading lowercase x selects hexadecimal; other text is read as decimal up to the first
// character that doesn't fit, so 12ab gives 12 and 0x10 gives 0. Blanks may precede decimal digits
// but not the x, and a sign goes after the x. Values outside 64 bits are refused, not clamped:
// x7fffffffffffffff is read, x8000000000000000 is Invalid.
INSTANTIATE_TEST_SUITE_P(Fields, OffsetFieldTest,
    ::testing::Values(Case{ "x10", OffsetRead::Read, 16 }, Case{ "10", OffsetRead::Read, 10 },
        Case{ "0x10", OffsetRead::Read, 0 }, Case{ "x1fz", OffsetRead::Read, 0x1f },
        Case{ "x1A0", OffsetRead::Read, 0x1a0 }, Case{ "12ab", OffsetRead::Read, 12 },
        Case{ "  42", OffsetRead::Read, 42 }, Case{ "+5", OffsetRead::Read, 5 },
        Case{ "-5", OffsetRead::Read, -5 }, Case{ "x-10", OffsetRead::Read, -16 },
        Case{ "x7fffffff", OffsetRead::Read, INT32_MAX }, Case{ "x80000000", OffsetRead::Read, 0x80000000 },
        Case{ "x100000010", OffsetRead::Read, 0x100000010 },
        Case{ "x7fffffffffffffff", OffsetRead::Read, INT64_MAX },
        Case{ "-9223372036854775808", OffsetRead::Read, INT64_MIN }, Case{ "", OffsetRead::Empty, 77 },
        Case{ " \t ", OffsetRead::Empty, 77 }, Case{ "zz", OffsetRead::Invalid, 77 },
        Case{ "x", OffsetRead::Invalid, 77 }, Case{ "X10", OffsetRead::Invalid, 77 },
        Case{ " x10", OffsetRead::Invalid, 77 }, Case{ "-", OffsetRead::Invalid, 77 },
        Case{ "x8000000000000000", OffsetRead::Invalid, 77 },
        Case{ "9223372036854775808", OffsetRead::Invalid, 77 },
        Case{ "-9223372036854775809", OffsetRead::Invalid, 77 },
        Case{ "99999999999999999999", OffsetRead::Invalid, 77 }));

class HexOffsetFieldTest : public ::testing::TestWithParam<Case> { };

TEST_P(HexOffsetFieldTest, Reads)
{
    const Case& c = GetParam();
    std::int64_t value = 77;
    EXPECT_EQ(ReadHexOffsetField(c.text, value), c.result);
    EXPECT_EQ(value, c.value);
}

// Here the digits are hexadecimal with or without a prefix, so 10 and x10 both give 16. Reading
// still stops at the first unsuitable character: 20 30 gives 0x20, and 0xz gives 0 from its
// leading zero.
INSTANTIATE_TEST_SUITE_P(Fields, HexOffsetFieldTest,
    ::testing::Values(Case{ "x10", OffsetRead::Read, 16 }, Case{ "10", OffsetRead::Read, 16 },
        Case{ "0x10", OffsetRead::Read, 16 }, Case{ "0X1a", OffsetRead::Read, 0x1a },
        Case{ "1A0", OffsetRead::Read, 0x1a0 }, Case{ "0xz", OffsetRead::Read, 0 },
        Case{ "  ff0", OffsetRead::Read, 0xff0 }, Case{ "20 30", OffsetRead::Read, 0x20 },
        Case{ "-10", OffsetRead::Read, -16 }, Case{ "7fffffff", OffsetRead::Read, INT32_MAX },
        Case{ "", OffsetRead::Empty, 77 }, Case{ " ", OffsetRead::Empty, 77 },
        Case{ "zz", OffsetRead::Invalid, 77 }, Case{ "x", OffsetRead::Invalid, 77 },
        Case{ "100000000", OffsetRead::Read, 0x100000000 },
        Case{ "7fffffffffffffff", OffsetRead::Read, INT64_MAX },
        Case{ "8000000000000000", OffsetRead::Invalid, 77 }));

TEST(OffsetFieldFormat, PrefilledFormReadsBack)
{
    EXPECT_EQ(FormatOffsetField(0x1a0), "x1a0");
    EXPECT_EQ(FormatOffsetField(0), "x0");
    EXPECT_EQ(FormatOffsetField(0x100000000), "x100000000");
    // The offsets step across the places where the text changes shape: 9 to 10 brings in the first
    // letter digit, and 0xFFFFFFFF to 0x100000000 leaves 32 bits.
    for (std::int64_t offset : { std::int64_t{ 0 }, std::int64_t{ 9 }, std::int64_t{ 10 },
             std::int64_t{ 0xabcdef }, std::int64_t{ 0xFFFFFFFF }, std::int64_t{ 0x100000000 }, INT64_MAX }) {
        std::int64_t value = -1;
        ASSERT_EQ(ReadOffsetField(FormatOffsetField(offset), value), OffsetRead::Read);
        EXPECT_EQ(value, offset);
    }
}

struct GoToCase {
    const char* text;
    GoToRead result;
    std::int32_t offset; // for a refusal the offset kept
};

class GoToFieldTest : public ::testing::TestWithParam<GoToCase> { };

// The caret at 50 of 100 bytes.
TEST_P(GoToFieldTest, Reads)
{
    const GoToCase& c = GetParam();
    std::int64_t offset = 77;
    EXPECT_EQ(ReadGoToField(c.text, 50, 100, offset), c.result);
    EXPECT_EQ(offset, c.offset);
}

// A sign means movement from the caret, so +10 gives 60 and -51 falls before the start. Apart from
// surrounding blanks the whole text must be used up: 12ab is Invalid here though ReadOffsetField
// accepts it. 100, the size itself, is still a position, while 101 is past the end. Numbers too
// long for 64 bits are judged by direction, giving BeforeStart with a minus and PastEnd otherwise.
INSTANTIATE_TEST_SUITE_P(Fields, GoToFieldTest,
    ::testing::Values(GoToCase{ "16", GoToRead::Read, 16 }, GoToCase{ "x10", GoToRead::Read, 16 },
        GoToCase{ "X1f", GoToRead::Read, 31 }, GoToCase{ "0x1F", GoToRead::Read, 31 },
        GoToCase{ "0X10", GoToRead::Read, 16 }, GoToCase{ "0", GoToRead::Read, 0 },
        GoToCase{ " \t100 ", GoToRead::Read, 100 }, GoToCase{ "+10", GoToRead::Read, 60 },
        GoToCase{ "-50", GoToRead::Read, 0 }, GoToCase{ "+x32", GoToRead::Read, 100 },
        GoToCase{ "-0x10", GoToRead::Read, 34 }, GoToCase{ "010", GoToRead::Read, 10 },
        GoToCase{ "", GoToRead::Empty, 77 }, GoToCase{ "  ", GoToRead::Empty, 77 },
        GoToCase{ "12ab", GoToRead::Invalid, 77 }, GoToCase{ "x", GoToRead::Invalid, 77 },
        GoToCase{ "0x", GoToRead::Invalid, 77 }, GoToCase{ "+", GoToRead::Invalid, 77 },
        GoToCase{ "x-10", GoToRead::Invalid, 77 }, GoToCase{ "+ 5", GoToRead::Invalid, 77 },
        GoToCase{ "1 2", GoToRead::Invalid, 77 }, GoToCase{ "xg", GoToRead::Invalid, 77 },
        GoToCase{ "--5", GoToRead::Invalid, 77 }, GoToCase{ "-51", GoToRead::BeforeStart, 77 },
        GoToCase{ "-99999999999999999999", GoToRead::BeforeStart, 77 },
        GoToCase{ "101", GoToRead::PastEnd, 77 }, GoToCase{ "+51", GoToRead::PastEnd, 77 },
        GoToCase{ "xffffffffffffffffffff", GoToRead::PastEnd, 77 }));

// Beyond 4 GiB, and at the ends of the 64-bit range, where caret + n
// would overflow.
TEST(GoToField, LargeOffsets)
{
    // 5 * 2^30 is 0x140000000, so the row with that text lands exactly on the end and the next one
    // is a byte beyond.
    constexpr std::int64_t kFive = std::int64_t{ 5 } << 30;
    struct Case {
        const char* text;
        std::int64_t caret, size;
        GoToRead result;
        std::int64_t offset;
    } cases[] = {
        { "x100000010", 0, kFive, GoToRead::Read, 0x100000010 },
        { "4294967312", 0, kFive, GoToRead::Read, 0x100000010 },
        { "+x100000000", 0x10, kFive, GoToRead::Read, 0x100000010 },
        { "-x100000000", 0x100000010, kFive, GoToRead::Read, 0x10 },
        { "x140000000", 0, kFive, GoToRead::Read, kFive },
        { "x140000001", 0, kFive, GoToRead::PastEnd, 77 },
        { "+x7fffffffffffffff", INT64_MAX - 2, INT64_MAX - 1, GoToRead::PastEnd, 77 },
        { "+1", INT64_MAX - 2, INT64_MAX - 1, GoToRead::Read, INT64_MAX - 1 },
        { "-x7fffffffffffffff", INT64_MAX - 2, INT64_MAX - 1, GoToRead::BeforeStart, 77 },
    };
    // With the caret at INT64_MAX - 2 and a size one larger, +1 is the last step allowed, and
    // going back by INT64_MAX would reach -2, before the start.
    for (const Case& c : cases) {
        std::int64_t offset = 77;
        EXPECT_EQ(ReadGoToField(c.text, c.caret, c.size, offset), c.result) << c.text;
        EXPECT_EQ(offset, c.offset) << c.text;
    }
}

} // namespace
} // namespace tavix
