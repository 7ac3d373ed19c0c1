/*
 * Checks the parsing of decimal integers and of single hexadecimal digits, including what happens
 * on input that is refused.
 */
#include "core/platform/IntegerText.h"

#include <array>

#include <gtest/gtest.h>

namespace tavix {
namespace {
TEST(ParseInteger, AcceptsOnlyWholeIntegers)
{
    struct Case {
        const char* text;
        bool ok;
        std::int32_t value;
    };
    // Blanks around the number are accepted, inside it they are not. Both ends of the 32-bit range
    // parse, and 2147483648, one more, is refused.
    for (Case c :
        { Case{ "16", true, 16 }, Case{ "  -5 ", true, -5 }, Case{ "+7", true, 7 }, Case{ "0", true, 0 },
            Case{ "2147483647", true, 2147483647 }, Case{ "-2147483648", true, INT32_MIN },
            Case{ "2147483648", false, 0 }, Case{ "99999999999999999999", false, 0 }, Case{ "", false, 0 },
            Case{ "  ", false, 0 }, Case{ "-", false, 0 }, Case{ "12a", false, 0 }, Case{ "1 2", false, 0 },
            Case{ "0x10", false, 0 }, Case{ "abc", false, 0 } }) {
        // The marker 12345 shows that a refused text leaves the output variable untouched.
        std::int32_t value = 12345;
        EXPECT_EQ(ParseInteger(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : 12345) << c.text;
    }
}

TEST(HexDigitValue, ReadsBothCasesAndRefusesEverythingElse)
{
    std::array<int, 256> expected;
    expected.fill(-1);
    for (int i = 0; i < 16; ++i) {
        expected[static_cast<unsigned char>("0123456789abcdef"[i])] = i;
        expected[static_cast<unsigned char>("0123456789ABCDEF"[i])] = i;
    }
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(HexDigitValue(c), expected[c]) << c;
    // Values outside 0 to 255 must be answered as well, so a plain 256-entry lookup without a
    // range check would not do.
    EXPECT_EQ(HexDigitValue(-1), -1);
    EXPECT_EQ(HexDigitValue(static_cast<char>(0xC1)), -1); // a negative char
}
} // namespace
} // namespace tavix
