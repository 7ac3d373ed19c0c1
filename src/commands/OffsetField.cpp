/*
 * Converts between offsets and the text of dialog fields. ReadGoToField is strict and understands
 * moves relative to the caret, while the two offset field readers share ReadNumber, which stops at
 * the first character that is not a digit. All of them write their result only on success, so
 * callers can preset a value and keep it when the field is empty.
 */
#include "commands/OffsetField.h"

#include <algorithm>
#include <cstdio>

namespace {
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Letters get 10 to 15 whatever the base, and the final comparison turns them away in decimal.
int DigitValue(char c, int base)
{
    int v = -1;
    if (c >= '0' && c <= '9')
        v = c - '0';
    else if (c >= 'a' && c <= 'f')
        v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        v = c - 'A' + 10;
    return v < base ? v : -1;
}

// Reads blanks, an optional sign and digits of `base` from `pos`, as the C
// input formats do; false when no digit follows or the number does not fit.
bool ReadNumber(std::string_view text, std::size_t pos, int base, std::int32_t& value)
{
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';
    // Counted in 64 bits and checked after each digit, so the sum cannot overflow.
    std::int64_t n = 0;
    std::size_t digits = 0;
    for (; pos < text.size() && DigitValue(text[pos], base) >= 0; ++pos, ++digits) {
        n = n * base + DigitValue(text[pos], base);
        // One more than INT32_MAX is let through because the sign is applied later: -2147483648
        // fits, while +2147483648 fails the check below.
        if (n > std::int64_t{ INT32_MAX } + 1)
            return false;
    }
    if (digits == 0)
        return false;
    n = negative ? -n : n;
    if (n > INT32_MAX || n < INT32_MIN)
        return false;
    value = static_cast<std::int32_t>(n);
    return true;
}
} // namespace

GoToRead ReadGoToField(std::string_view text, std::int32_t caret, std::int32_t size, std::int32_t& offset)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    if (text.empty())
        return GoToRead::Empty;
    int sign = 0;
    // A sign makes the entry a distance from the caret: with the caret at 0x40, "-0x10" leads to
    // 0x30.
    if (text.front() == '+' || text.front() == '-') {
        sign = text.front() == '-' ? -1 : 1;
        text.remove_prefix(1);
    }
    int base = 10;
    // A prefix counts only with something after it; a lone "x" or "0x" stays decimal and fails at
    // the x.
    if (text.size() > 1 && (text[0] == 'x' || text[0] == 'X')) {
        base = 16;
        text.remove_prefix(1);
    } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty())
        return GoToRead::Invalid;
    // Counting stops past any offset there can be; the digits are still checked.
    constexpr std::int64_t kBeyond = std::int64_t{ 1 } << 33;
    std::int64_t n = 0;
    for (char c : text) {
        const int digit = DigitValue(c, base);
        if (digit < 0)
            return GoToRead::Invalid;
        n = std::min(n * base + digit, kBeyond);
    }
    const std::int64_t target = sign == 0 ? n : std::int64_t{ caret } + sign * n;
    if (target < 0)
        return GoToRead::BeforeStart;
    // The size itself is allowed, as the position just after the last byte.
    if (target > size)
        return GoToRead::PastEnd;
    offset = static_cast<std::int32_t>(target);
    return GoToRead::Read;
}

// "x10" gives 16 and "10" gives 10. Text after the digits is ignored, so "12 bytes" reads as 12.
OffsetRead ReadOffsetField(std::string_view text, std::int32_t& value)
{
    std::size_t first = 0;
    while (first < text.size() && IsBlank(text[first]))
        ++first;
    if (first == text.size())
        return OffsetRead::Empty;
    // The hexadecimal form must start with the x itself, without blanks.
    if (!text.empty() && text[0] == 'x' && ReadNumber(text, 1, 16, value))
        return OffsetRead::Read;
    return ReadNumber(text, 0, 10, value) ? OffsetRead::Read : OffsetRead::Invalid;
}

OffsetRead ReadHexOffsetField(std::string_view text, std::int32_t& value)
{
    std::size_t pos = 0;
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
    if (pos == text.size())
        return OffsetRead::Empty;
    // The prefix is optional, as the field is hexadecimal either way. "0x" is skipped only when a
    // digit follows; otherwise its 0 is read as the number. A sign may stand after the prefix, so
    // "x-10" gives -16 and callers must check the range.
    if (text[pos] == 'x')
        ++pos;
    else if (text.size() - pos > 2 && text[pos] == '0' && (text[pos + 1] == 'x' || text[pos + 1] == 'X')
        && DigitValue(text[pos + 2], 16) >= 0)
        pos += 2;
    return ReadNumber(text, pos, 16, value) ? OffsetRead::Read : OffsetRead::Invalid;
}

// Gives the form that both offset field readers take back: 500 becomes "x1f4". The longest text, x
// and eight digits, fits the buffer.
std::string FormatOffsetField(std::int32_t offset)
{
    char text[16];
    std::snprintf(text, sizeof text, "x%x", static_cast<unsigned>(offset));
    return text;
}
