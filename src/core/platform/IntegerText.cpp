/*
 * Turns characters into numbers: a whole decimal text, checked for the 32-bit range, or a single
 * hexadecimal digit.
 */
#include "core/platform/IntegerText.h"

#include <cstdint>

namespace tavix {
namespace {
bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}
} // namespace

int HexDigitValue(int c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool ParseInteger(std::string_view text, std::int32_t& value)
{
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const std::size_t firstDigit = i;
    std::int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        // One past INT32_MAX is let through for -2147483648; checking at each digit also keeps the
        // magnitude from overflowing on long input.
        if (magnitude > std::int64_t{ INT32_MAX } + 1)
            return false;
    }
    // A bare sign or a blank text ends here.
    if (i == firstDigit)
        return false;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    if (i != text.size())
        return false;
    const std::int64_t result = negative ? -magnitude : magnitude;
    // Catches 2147483648 without a minus sign; `value` is not touched on failure.
    if (result > INT32_MAX)
        return false;
    value = static_cast<std::int32_t>(result);
    return true;
}
} // namespace tavix
