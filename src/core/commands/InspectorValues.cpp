/*
 * Converts between the bytes at an offset and the editable text of an inspector row, in both
 * directions. InspectorText shows the value the bytes hold, with an empty text for none;
 * ParseInspectorText turns typed text back into bytes, or into nothing when the row cannot hold
 * it. Both take the row's width from one table, and both carry numbers as raw bits in a 64-bit
 * integer, so that signed, floating-point and time rows differ in how those bits are read rather
 * than in how they are fetched or stored.
 */
#include "core/commands/InspectorValues.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>

#include "core/base/ByteOrder.h"
#include "core/commands/UnixTime.h"
#include "core/commands/Utf8Char.h"
#include "core/edit/ClipboardRules.h"
#include "core/platform/CodePage.h"

namespace tavix {
namespace {
struct RowInfo {
    const char* name;
    int size; // bytes the value takes; 0 for a UTF-8 character, which takes 1 to 4
    // Describes what ParseInspectorText accepts, so a change to a parser's range has to be made in
    // this wording too.
    const char* expects;
};

// Indexed by the numeric value of InspectorRow, so the entries must keep the order of the
// enumerators; two swapped entries would give each row the other's name and width.
constexpr RowInfo kRows[kInspectorRowCount] = {
    { "Binary", 1, "one to eight binary digits, 0 or 1" },
    { "8-bit signed", 1, "a whole number from -128 to 127, decimal or 0x and hexadecimal" },
    { "8-bit unsigned", 1, "a whole number from 0 to 255, decimal or 0x and hexadecimal" },
    { "16-bit signed", 2, "a whole number from -32768 to 32767, decimal or 0x and hexadecimal" },
    { "16-bit unsigned", 2, "a whole number from 0 to 65535, decimal or 0x and hexadecimal" },
    { "32-bit signed", 4, "a whole number from -2147483648 to 2147483647, decimal or 0x and hexadecimal" },
    { "32-bit unsigned", 4, "a whole number from 0 to 4294967295, decimal or 0x and hexadecimal" },
    { "64-bit signed", 8,
        "a whole number from -9223372036854775808 to 9223372036854775807, decimal or 0x and hexadecimal" },
    { "64-bit unsigned", 8, "a whole number from 0 to 18446744073709551615, decimal or 0x and hexadecimal" },
    { "32-bit float", 4, "a number such as 1.5, -2.5e-3, inf or nan that a 32-bit float holds" },
    { "64-bit float", 8, "a number such as 1.5, -2.5e-3, inf or nan that a 64-bit float holds" },
    { "ANSI character", 1, "one character of the ANSI character set" },
    { "OEM character", 1, "one character of the OEM character set" },
    { "UTF-8 character", 0, "one character, or U+ and its number in hexadecimal" },
    { "32-bit Unix time", 4,
        "a date and time from 1901-12-13 20:45:52 to 2038-01-19 03:14:07, written YYYY-MM-DD HH:MM:SS" },
    { "64-bit Unix time", 8,
        "a date and time from 0001-01-01 00:00:00 to 9999-12-31 23:59:59, written YYYY-MM-DD HH:MM:SS" },
};

const RowInfo& Info(InspectorRow row)
{
    return kRows[static_cast<int>(row)];
}

bool IsSigned(InspectorRow row)
{
    return row == InspectorRow::Int8 || row == InspectorRow::Int16 || row == InspectorRow::Int32
        || row == InspectorRow::Int64;
}

// A number as the `size` bytes of a row.
InspectorBytes Store(std::uint64_t v, int size, bool bigEndian)
{
    InspectorBytes out;
    out.count = size;
    WriteInOrder(out.bytes, v, size, bigEndian);
    return out;
}

// The low `size` bytes of v as a two's-complement number.
std::int64_t SignExtend(std::uint64_t v, int size)
{
    // Moves the value's sign bit up to bit 63, from where the arithmetic right shift copies it
    // down again. With size 1 the shift is 56 and 0xFF comes back as -1; with size 8 nothing
    // moves.
    const int shift = 64 - 8 * size;
    return static_cast<std::int64_t>(v << shift) >> shift;
}

// Without a precision, to_chars writes the shortest text that reads back as the same finite float,
// so an unedited row parses to the bytes it came from. The longest doubles take 24 characters,
// which the buffer holds.
template <class T> std::string Number(T value)
{
    char text[32];
    const auto r = std::to_chars(text, text + sizeof text, value);
    return std::string(text, r.ptr);
}

// Covers the codes below the blank, and DEL with the C1 controls after it.
bool IsControl(char32_t code)
{
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

// Byte 0x41 gives "U+0041 A", while a control character gets its number alone; ParseCodePoint
// reads both forms back.
std::string Utf8Text(const std::uint8_t* bytes, std::size_t available)
{
    const Utf8Char c = DecodeUtf8(bytes, available);
    if (c.length == 0)
        return {};
    char number[16];
    std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(c.code));
    return IsControl(c.code) ? std::string(number) : std::string(number) + " " + Utf8Of(c.code);
}

// Cuts blanks only, not tabs. The result points into the caller's text and must not outlive it.
std::string_view Trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

// An integer of the row: an optional sign, then decimal digits or 0x and
// hexadecimal ones, within the row's range.
std::optional<std::uint64_t> ParseInteger(std::string_view text, int size, bool isSigned)
{
    text = Trimmed(text);
    bool negative = false;
    // The sign is taken off here because from_chars reads no plus, and no minus into an unsigned
    // type.
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    // A bare "0x" is too short for the prefix, is read as decimal and fails at the x.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    std::uint64_t magnitude = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    // The digits must use up the whole text: "12a" stops at the a and is refused, as is a number
    // that overflows 64 bits.
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size())
        return std::nullopt;
    // Shifting a 64-bit value by 64 is undefined, hence the separate case for eight bytes. For one
    // byte `all` is 255 and `half` below is 127.
    const std::uint64_t all = size == 8 ? ~std::uint64_t{ 0 } : (std::uint64_t{ 1 } << (8 * size)) - 1;
    if (!isSigned) {
        if (negative || magnitude > all)
            return std::nullopt;
        return magnitude;
    }
    const std::uint64_t half = all / 2; // the largest positive value
    // The negative side reaches one further: for one byte, 128 is taken with a minus and refused
    // without. Hexadecimal digits are a magnitude too, so 0xFF does not fit a signed byte.
    if (negative ? magnitude > half + 1 : magnitude > half)
        return std::nullopt;
    // Negation wraps to two's complement and the mask cuts it to the row's width: -128 in one byte
    // becomes 0x80.
    return (negative ? 0 - magnitude : magnitude) & all;
}

template <class T> std::optional<T> ParseFloat(std::string_view text)
{
    text = Trimmed(text);
    if (!text.empty() && text[0] == '+')
        text.remove_prefix(1);
    T value = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for T is refused here as well, such as 1e39 for a 32-bit float.
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The one character `text` holds.
std::optional<char32_t> OneCharacter(std::string_view text)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    // The text is not trimmed, so that a single blank counts as a character. "ab" is refused,
    // since the first character does not span it all.
    const Utf8Char c = DecodeUtf8(bytes, text.size());
    if (c.length == 0 || static_cast<std::size_t>(c.length) != text.size())
        return std::nullopt;
    return c.code;
}

// "U+" and the code in hexadecimal, optionally followed by a blank and that
// character (the row's own text), or the character alone.
std::optional<char32_t> ParseCodePoint(std::string_view text)
{
    // Tried before trimming, which would lose a lone blank, and before the prefix test, so that
    // "U" is the letter.
    if (std::optional<char32_t> c = OneCharacter(text))
        return c;
    text = Trimmed(text);
    if (text.size() < 3 || (text[0] != 'U' && text[0] != 'u') || text[1] != '+')
        return std::nullopt;
    const std::size_t blank = text.find(' ');
    // In "U+0041 A" the blank is at 6, so the digits are the 4 characters from 2. With no blank
    // they run to the end.
    const std::string_view digits = text.substr(2, blank == std::string_view::npos ? blank : blank - 2);
    std::uint32_t code = 0;
    const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), code, 16);
    if (digits.empty() || r.ec != std::errc() || r.ptr != digits.data() + digits.size())
        return std::nullopt;
    // Number and character must agree: "U+0041 B" is refused, and so is anything but exactly one
    // character after the blank, as an empty optional equals no code.
    if (blank != std::string_view::npos && OneCharacter(text.substr(blank + 1)) != char32_t{ code })
        return std::nullopt;
    return char32_t{ code };
}

// For the rows of one byte, which need no byte order. `b` counts only when `found` is true, so
// callers can pass on a conversion's outcome unchecked.
std::optional<InspectorBytes> OneByte(bool found, std::uint8_t b)
{
    if (!found)
        return std::nullopt;
    InspectorBytes out;
    out.bytes[0] = b;
    out.count = 1;
    return out;
}

// The glyphs are searched before the system's conversion is asked, so a character shown by the OEM
// row leads back to a byte with that glyph, the lowest if several share it. Byte 0 is left out, as
// its row shows nothing.
std::optional<std::uint8_t> OemByteOf(char32_t c)
{
    // The pictures the OEM set draws for the control bytes read back as them.
    for (int b = 1; b < 256; ++b)
        if (OemGlyph(static_cast<std::uint8_t>(b)) == c)
            return static_cast<std::uint8_t>(b);
    std::uint8_t b = 0;
    if (UnicodeToOem(c, &b))
        return b;
    return std::nullopt;
}
} // namespace

std::int64_t InspectedOffset(const SelectionState& selection, std::int64_t caret, std::int64_t size)
{
    return CommandRange(selection, caret, size).start;
}

const char* InspectorRowName(InspectorRow row)
{
    return Info(row).name;
}

const char* InspectorRowExpects(InspectorRow row)
{
    return Info(row).expects;
}

std::string InspectorText(InspectorRow row, const std::uint8_t* bytes, std::size_t available, bool bigEndian)
{
    if (available > kInspectorBytes)
        available = kInspectorBytes;
    const int size = Info(row).size;
    // Must come before the length check: the table gives this row size 0, and the decoder judges
    // from `available` whether a character is complete.
    if (row == InspectorRow::Utf8)
        return Utf8Text(bytes, available);
    if (available < static_cast<std::size_t>(size))
        return {};
    const std::uint64_t v = ReadInOrder(bytes, size, bigEndian);
    switch (row) {
    case InspectorRow::Binary: {
        std::string bits;
        // Highest bit first and always eight digits: 5 gives 00000101.
        for (int bit = 7; bit >= 0; --bit)
            bits += (v >> bit) & 1 ? '1' : '0';
        return bits;
    }
    case InspectorRow::Float: return Number(std::bit_cast<float>(static_cast<std::uint32_t>(v)));
    case InspectorRow::Double: return Number(std::bit_cast<double>(v));
    case InspectorRow::Ansi: {
        const char16_t c = AnsiToUnicode(bytes[0]);
        return IsControl(c) ? std::string() : Utf8Of(c);
    }
    // Control bytes have glyphs here, unlike in the ANSI row, so only byte 0 stays empty.
    case InspectorRow::Oem: return bytes[0] == 0 ? std::string() : Utf8Of(OemGlyph(bytes[0]));
    case InspectorRow::UnixTime32:
    // The sign extension makes a 32-bit 0xFFFFFFFF the second before 1970, not a date in 2106. A
    // time that has no text leaves the row empty.
    case InspectorRow::UnixTime64: return UnixTimeText(SignExtend(v, size)).value_or(std::string());
    default: return IsSigned(row) ? Number(SignExtend(v, size)) : Number(v);
    }
}

std::optional<InspectorBytes> ParseInspectorText(InspectorRow row, std::string_view text, bool bigEndian)
{
    const int size = Info(row).size;
    switch (row) {
    case InspectorRow::Binary: {
        const std::string_view digits = Trimmed(text);
        if (digits.empty() || digits.size() > 8 || digits.find_first_not_of("01") != std::string_view::npos)
            return std::nullopt;
        std::uint8_t b = 0;
        // Missing leading digits count as zeros: "101" goes through 1 and 2 to 5.
        for (char c : digits)
            b = static_cast<std::uint8_t>(b << 1 | (c - '0'));
        return OneByte(true, b);
    }
    case InspectorRow::Float: {
        const std::optional<float> f = ParseFloat<float>(text);
        return f ? std::optional(Store(std::bit_cast<std::uint32_t>(*f), size, bigEndian)) : std::nullopt;
    }
    case InspectorRow::Double: {
        const std::optional<double> d = ParseFloat<double>(text);
        return d ? std::optional(Store(std::bit_cast<std::uint64_t>(*d), size, bigEndian)) : std::nullopt;
    }
    case InspectorRow::Ansi: {
        const std::optional<char32_t> c = OneCharacter(text);
        // A control character shows as nothing: it is no value of the row.
        std::uint8_t b = 0;
        const bool found = c && !IsControl(*c) && UnicodeToAnsi(*c, &b);
        return OneByte(found, b);
    }
    case InspectorRow::Oem: {
        const std::optional<char32_t> c = OneCharacter(text);
        // Zero is refused because InspectorText shows no text for that byte.
        const std::optional<std::uint8_t> b = c && *c != 0 ? OemByteOf(*c) : std::nullopt;
        return OneByte(b.has_value(), b.value_or(0));
    }
    case InspectorRow::Utf8: {
        const std::optional<char32_t> c = ParseCodePoint(text);
        InspectorBytes out;
        // A count of 0 stands for both an unreadable text and a code that EncodeUtf8 does not
        // encode. The byte order plays no part, as UTF-8 fixes its own.
        out.count = c ? EncodeUtf8(*c, out.bytes) : 0;
        if (out.count == 0)
            return std::nullopt;
        return out;
    }
    case InspectorRow::UnixTime32:
    case InspectorRow::UnixTime64: {
        const std::optional<std::int64_t> t = ParseUnixTime(text);
        // The parsed time has 64 bits. Without this check 2038-01-19 03:14:08, one second past the
        // 32-bit range, would be cut to four bytes that read as 1901-12-13 20:45:52.
        if (!t
            || (size == 4
                && (*t < std::numeric_limits<std::int32_t>::min()
                    || *t > std::numeric_limits<std::int32_t>::max())))
            return std::nullopt;
        return Store(static_cast<std::uint64_t>(*t), size, bigEndian);
    }
    default: {
        // The integer rows; negative values arrive already in two's complement at the row's width.
        const std::optional<std::uint64_t> v = ParseInteger(text, size, IsSigned(row));
        if (!v)
            return std::nullopt;
        return Store(*v, size, bigEndian);
    }
    }
}
} // namespace tavix
