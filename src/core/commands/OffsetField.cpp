#include "core/commands/OffsetField.h"

#include <algorithm>
#include <cstdio>

#include "core/platform/IntegerText.h"

namespace tavix {
namespace {
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

int DigitValue(char c, int base)
{
    const int v = HexDigitValue(c);
    return v < base ? v : -1;
}

// Reads blanks, an optional sign and digits of `base` from `pos`, as the C
// input formats do; false when no digit follows or the number does not fit.
bool ReadNumber(std::string_view text, std::size_t pos, int base, std::int64_t& value)
{
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';
    // The magnitude of INT64_MIN is one more than INT64_MAX.
    const std::uint64_t limit = negative ? std::uint64_t{ INT64_MAX } + 1 : std::uint64_t{ INT64_MAX };
    std::uint64_t n = 0;
    std::size_t digits = 0;
    for (; pos < text.size() && DigitValue(text[pos], base) >= 0; ++pos, ++digits) {
        const auto digit = static_cast<std::uint64_t>(DigitValue(text[pos], base));
        if (n > (limit - digit) / static_cast<std::uint64_t>(base))
            return false;
        n = n * static_cast<std::uint64_t>(base) + digit;
    }
    if (digits == 0)
        return false;
    value = negative ? static_cast<std::int64_t>(0 - n) : static_cast<std::int64_t>(n);
    return true;
}
} // namespace

GoToRead ReadGoToField(std::string_view text, std::int64_t caret, std::int64_t size, std::int64_t& offset)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    if (text.empty())
        return GoToRead::Empty;
    int sign = 0;
    if (text.front() == '+' || text.front() == '-') {
        sign = text.front() == '-' ? -1 : 1;
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.size() > 1 && (text[0] == 'x' || text[0] == 'X')) {
        base = 16;
        text.remove_prefix(1);
    } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty())
        return GoToRead::Invalid;
    // Counting stops at the largest number, past any offset there can be;
    // the digits are still checked.
    std::int64_t n = 0;
    for (char c : text) {
        const int digit = DigitValue(c, base);
        if (digit < 0)
            return GoToRead::Invalid;
        n = n > (INT64_MAX - digit) / base ? INT64_MAX : n * base + digit;
    }
    // Compared without forming caret + n, which could overflow.
    if (sign < 0)
        return n > caret ? GoToRead::BeforeStart : (offset = caret - n, GoToRead::Read);
    if (n > size - (sign > 0 ? caret : 0))
        return GoToRead::PastEnd;
    offset = (sign > 0 ? caret : 0) + n;
    return GoToRead::Read;
}

OffsetRead ReadOffsetField(std::string_view text, std::int64_t& value)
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

OffsetRead ReadHexOffsetField(std::string_view text, std::int64_t& value)
{
    std::size_t pos = 0;
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
    if (pos == text.size())
        return OffsetRead::Empty;
    if (text[pos] == 'x')
        ++pos;
    else if (text.size() - pos > 2 && text[pos] == '0' && (text[pos + 1] == 'x' || text[pos + 1] == 'X')
        && DigitValue(text[pos + 2], 16) >= 0)
        pos += 2;
    return ReadNumber(text, pos, 16, value) ? OffsetRead::Read : OffsetRead::Invalid;
}

std::string FormatOffsetField(std::int64_t offset)
{
    char text[24];
    std::snprintf(text, sizeof text, "x%llx", static_cast<unsigned long long>(offset));
    return text;
}
} // namespace tavix
