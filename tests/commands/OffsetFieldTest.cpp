#include <gtest/gtest.h>

#include "commands/OffsetField.h"

namespace {
struct Case {
    const char* text;
    OffsetRead result;
    std::int32_t value; // expected value; for Empty and Invalid the value kept
};

class OffsetFieldTest : public ::testing::TestWithParam<Case> { };

TEST_P(OffsetFieldTest, Reads)
{
    const Case& c = GetParam();
    std::int32_t value = 77;
    EXPECT_EQ(ReadOffsetField(c.text, value), c.result);
    EXPECT_EQ(value, c.value);
}

INSTANTIATE_TEST_SUITE_P(Fields, OffsetFieldTest,
    ::testing::Values(Case{ "x10", OffsetRead::Read, 16 }, Case{ "10", OffsetRead::Read, 10 },
        Case{ "0x10", OffsetRead::Read, 0 }, Case{ "x1fz", OffsetRead::Read, 0x1f },
        Case{ "x1A0", OffsetRead::Read, 0x1a0 }, Case{ "12ab", OffsetRead::Read, 12 },
        Case{ "  42", OffsetRead::Read, 42 }, Case{ "+5", OffsetRead::Read, 5 },
        Case{ "-5", OffsetRead::Read, -5 }, Case{ "x-10", OffsetRead::Read, -16 },
        Case{ "x7fffffff", OffsetRead::Read, INT32_MAX }, Case{ "-2147483648", OffsetRead::Read, INT32_MIN },
        Case{ "", OffsetRead::Empty, 77 }, Case{ " \t ", OffsetRead::Empty, 77 },
        Case{ "zz", OffsetRead::Invalid, 77 }, Case{ "x", OffsetRead::Invalid, 77 },
        Case{ "X10", OffsetRead::Invalid, 77 }, Case{ " x10", OffsetRead::Invalid, 77 },
        Case{ "-", OffsetRead::Invalid, 77 }, Case{ "x80000000", OffsetRead::Invalid, 77 },
        Case{ "99999999999999999999", OffsetRead::Invalid, 77 }));

class HexOffsetFieldTest : public ::testing::TestWithParam<Case> { };

TEST_P(HexOffsetFieldTest, Reads)
{
    const Case& c = GetParam();
    std::int32_t value = 77;
    EXPECT_EQ(ReadHexOffsetField(c.text, value), c.result);
    EXPECT_EQ(value, c.value);
}

INSTANTIATE_TEST_SUITE_P(Fields, HexOffsetFieldTest,
    ::testing::Values(Case{ "x10", OffsetRead::Read, 16 }, Case{ "10", OffsetRead::Read, 16 },
        Case{ "0x10", OffsetRead::Read, 16 }, Case{ "0X1a", OffsetRead::Read, 0x1a },
        Case{ "1A0", OffsetRead::Read, 0x1a0 }, Case{ "0xz", OffsetRead::Read, 0 },
        Case{ "  ff0", OffsetRead::Read, 0xff0 }, Case{ "20 30", OffsetRead::Read, 0x20 },
        Case{ "-10", OffsetRead::Read, -16 }, Case{ "7fffffff", OffsetRead::Read, INT32_MAX },
        Case{ "", OffsetRead::Empty, 77 }, Case{ " ", OffsetRead::Empty, 77 },
        Case{ "zz", OffsetRead::Invalid, 77 }, Case{ "x", OffsetRead::Invalid, 77 },
        Case{ "80000000", OffsetRead::Invalid, 77 }));

TEST(OffsetFieldFormat, PrefilledFormReadsBack)
{
    EXPECT_EQ(FormatOffsetField(0x1a0), "x1a0");
    EXPECT_EQ(FormatOffsetField(0), "x0");
    for (std::int32_t offset : { 0, 9, 10, 0xabcdef, INT32_MAX }) {
        std::int32_t value = -1;
        ASSERT_EQ(ReadOffsetField(FormatOffsetField(offset), value), OffsetRead::Read);
        EXPECT_EQ(value, offset);
    }
}
} // namespace
