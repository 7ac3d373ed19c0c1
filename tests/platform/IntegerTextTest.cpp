#include "platform/IntegerText.h"

#include <gtest/gtest.h>

namespace {
TEST(ParseInteger, AcceptsOnlyWholeIntegers)
{
    struct Case {
        const char* text;
        bool ok;
        std::int32_t value;
    };
    for (Case c :
        { Case{ "16", true, 16 }, Case{ "  -5 ", true, -5 }, Case{ "+7", true, 7 }, Case{ "0", true, 0 },
            Case{ "2147483647", true, 2147483647 }, Case{ "-2147483648", true, INT32_MIN },
            Case{ "2147483648", false, 0 }, Case{ "99999999999999999999", false, 0 }, Case{ "", false, 0 },
            Case{ "  ", false, 0 }, Case{ "-", false, 0 }, Case{ "12a", false, 0 }, Case{ "1 2", false, 0 },
            Case{ "0x10", false, 0 }, Case{ "abc", false, 0 } }) {
        std::int32_t value = 12345;
        EXPECT_EQ(ParseInteger(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : 12345) << c.text;
    }
}
} // namespace
