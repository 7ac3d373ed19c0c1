/*
 * Turns what is typed in a find or replace field into the bytes of a SearchPattern, and turns a
 * refusal into a message. Both parsers stop at the first fault and record it through
 * PatternProblem, from which PatternProblemText later builds the text. Offsets are kept in bytes
 * while parsing and become character positions only when a problem is recorded. The caller's
 * pattern is written only after the whole field has been accepted.
 */
#include "core/search/PatternParse.h"

#include <bit>
#include <charconv>
#include <limits>

#include "core/base/ByteOrder.h"
#include "core/platform/IntegerText.h"
#include "core/res/StringTable.h"

namespace tavix {
namespace {
// Space and tab alone separate or surround values; a line break in a hexadecimal field is refused
// as not a digit.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t';
}

// The UTF-8 character that starts at field[i], whole.
std::string CharAt(std::string_view field, std::size_t i)
{
    const auto lead = static_cast<unsigned char>(field[i]);
    // The lead byte tells the length of the character. A stray continuation byte (0x80 to 0xBF)
    // counts as one byte, and substr cuts a character that the end of the field truncates.
    std::size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return std::string(field.substr(i, n));
}

// Characters before byte i of the UTF-8 field, plus one.
std::int32_t Position(std::string_view field, std::size_t i)
{
    std::int32_t chars = 1;
    // Continuation bytes have the form 10xxxxxx and are not counted. With a two-byte character in
    // front, byte 2 of the field is position 2, not 3.
    for (std::size_t k = 0; k < i; ++k)
        if ((static_cast<unsigned char>(field[k]) & 0xC0) != 0x80)
            ++chars;
    return chars;
}

// Returns false so that a parser can refuse in one return statement. An `at` equal to the field's
// size means no particular character: position 0 and an empty `what`.
bool Refuse(PatternProblem* problem, PatternError error, std::string_view field, std::size_t at)
{
    problem->error = error;
    problem->position = at < field.size() ? Position(field, at) : 0;
    problem->what = at < field.size() ? CharAt(field, at) : std::string();
    return false;
}

std::int32_t ByteCount(NumberWidth width)
{
    switch (width) {
    case NumberWidth::Bits8: return 1;
    case NumberWidth::Bits16: return 2;
    case NumberWidth::Bits32:
    case NumberWidth::Float32: return 4;
    case NumberWidth::Bits64:
    case NumberWidth::Float64: return 8;
    }
    return 1;
}

// The `count` low bytes of `bits`, in the given order.
void StoreBits(std::uint64_t bits, std::int32_t count, bool bigEndian, SearchPattern* pattern)
{
    // Only bytes and mask are written; the case, word and lead-byte settings stay as the caller's
    // pattern had them. Clearing the mask drops wildcards left from an earlier pattern.
    pattern->bytes.assign(static_cast<std::size_t>(count), 0);
    pattern->mask.clear();
    WriteInOrder(pattern->bytes.data(), bits, count, bigEndian);
}

const char* WidthName(NumberWidth width)
{
    switch (width) {
    case NumberWidth::Bits8: return "8 bits";
    case NumberWidth::Bits16: return "16 bits";
    case NumberWidth::Bits32: return "32 bits";
    case NumberWidth::Bits64: return "64 bits";
    case NumberWidth::Float32: return "a 32-bit float";
    case NumberWidth::Float64: return "a 64-bit float";
    }
    return "";
}

// These limits are written out by hand and must agree with the ones ParseNumberPattern checks.
std::string RangeText(NumberWidth width)
{
    switch (width) {
    case NumberWidth::Bits8: return "-128 to 255";
    case NumberWidth::Bits16: return "-32768 to 65535";
    case NumberWidth::Bits32: return "-2147483648 to 4294967295";
    case NumberWidth::Bits64: return "-9223372036854775808 to 18446744073709551615";
    case NumberWidth::Float32: return "0 and magnitudes from 1.4e-45 to 3.4028235e38";
    case NumberWidth::Float64: return "0 and magnitudes from 4.9e-324 to 1.7976931348623157e308";
    }
    return "";
}
} // namespace

bool ParseHexPattern(std::string_view field, bool wildcards, SearchPattern* pattern, PatternProblem* problem)
{
    // Built aside, so a refusal halfway leaves the caller's pattern as it was.
    SearchPattern p;
    bool anyWildcard = false;
    std::size_t i = 0;
    while (i < field.size()) {
        if (IsSpace(field[i])) {
            ++i;
            continue;
        }
        // A run of characters up to the next space: whole pairs only.
        std::size_t end = i;
        while (end < field.size() && !IsSpace(field[end]))
            ++end;
        // The whole run is checked before its length, so a wrong character is reported rather than
        // an odd count: "4G1" gives NotHexDigit at position 2.
        for (std::size_t k = i; k < end; ++k) {
            if (field[k] == '?') {
                if (!wildcards)
                    return Refuse(problem, PatternError::WildcardInReplacement, field, k);
                continue;
            }
            if (HexDigitValue(field[k]) < 0)
                return Refuse(problem, PatternError::NotHexDigit, field, k);
        }
        // An even length also guarantees that field[k + 1] below stays inside the run. The problem
        // points at the start of the run.
        if ((end - i) % 2 != 0)
            return Refuse(problem, PatternError::OddDigits, field, i);
        for (std::size_t k = i; k < end; k += 2) {
            const bool first = field[k] == '?', second = field[k + 1] == '?';
            // The position is that of the lone question mark: 2 for "A?", 1 for "?A".
            if (first != second)
                return Refuse(problem, PatternError::HalfWildcard, field, first ? k : k + 1);
            anyWildcard = anyWildcard || first;
            // Both digits are known to be valid here, so "4F" gives 4 * 16 + 15 = 79. A wildcard
            // stores 0 as a placeholder, which its zero mask byte keeps out of the comparison.
            p.bytes.push_back(first
                    ? 0
                    : static_cast<std::uint8_t>(HexDigitValue(field[k]) * 16 + HexDigitValue(field[k + 1])));
            p.mask.push_back(first ? 0 : 0xFF);
        }
        i = end;
    }
    if (p.bytes.empty())
        return Refuse(problem, PatternError::Empty, field, field.size());
    // Without wildcards the mask would be all 0xFF; left empty, it makes Matcher() pass a null
    // mask.
    if (!anyWildcard)
        p.mask.clear();
    *pattern = std::move(p);
    return true;
}

bool ParseNumberPattern(std::string_view field, NumberWidth width, bool bigEndian, SearchPattern* pattern,
    PatternProblem* problem)
{
    // Set before any refusal, because the OutOfRange message names the width and its range.
    problem->width = width;
    std::size_t begin = 0, end = field.size();
    while (begin < end && IsSpace(field[begin]))
        ++begin;
    while (end > begin && IsSpace(field[end - 1]))
        --end;
    if (begin == end)
        return Refuse(problem, PatternError::Empty, field, field.size());
    const char* first = field.data() + begin;
    const char* last = field.data() + end;
    const std::int32_t count = ByteCount(width);
    // Does not go through Refuse, since `what` has to hold the whole trimmed number and not just
    // its first character.
    auto outOfRange = [&] {
        problem->error = PatternError::OutOfRange;
        problem->position = Position(field, begin);
        problem->what = std::string(first, last);
        return false;
    };
    // The first character no number can go on with.
    auto badAt = [&](const char* at) {
        return Refuse(problem, PatternError::NotANumber, field, static_cast<std::size_t>(at - field.data()));
    };

    if (width == NumberWidth::Float32 || width == NumberWidth::Float64) {
        double value = 0;
        float single = 0;
        // A 32-bit value is parsed directly as float, so it is rounded once and its range is
        // judged by float limits rather than those of double.
        const auto [stop, error] = width == NumberWidth::Float32
            ? std::from_chars(first, last, single, std::chars_format::general)
            : std::from_chars(first, last, value, std::chars_format::general);
        if (error == std::errc::result_out_of_range)
            return outOfRange();
        if (error != std::errc() || stop != last)
            return badAt(error != std::errc() ? first : stop);
        // The float's 32 bits are widened with zeros; StoreBits then takes only the low four
        // bytes.
        const std::uint64_t bits = width == NumberWidth::Float32 ? std::bit_cast<std::uint32_t>(single)
                                                                 : std::bit_cast<std::uint64_t>(value);
        StoreBits(bits, count, bigEndian, pattern);
        return true;
    }

    const bool negative = *first == '-';
    const char* digits = negative ? first + 1 : first;
    int base = 10;
    // At least one character must follow the prefix. A bare "0x" is read as decimal 0 and refused
    // at the x. The sign comes first, so "-0x10" is -16.
    if (last - digits > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        base = 16;
        digits += 2;
    }
    if (digits == last)
        return badAt(first);
    std::uint64_t magnitude = 0;
    // The sign has been taken off already and an unsigned parse accepts none, so "--5" is refused
    // at its second minus.
    const auto [stop, error] = std::from_chars(digits, last, magnitude, base);
    if (error == std::errc::invalid_argument)
        return badAt(digits);
    // Tested before the range: on overflow from_chars still moves past all the digits, so a number
    // that is too long and ends in a letter is refused at that letter.
    if (stop != last)
        return badAt(stop);
    if (error == std::errc::result_out_of_range)
        return outOfRange();
    const int bits = 8 * count;
    // Shifting a 64-bit value by 64 is undefined, hence the separate case for the full width.
    const std::uint64_t highest
        = bits == 64 ? std::numeric_limits<std::uint64_t>::max() : (std::uint64_t{ 1 } << bits) - 1;
    const std::uint64_t lowest = std::uint64_t{ 1 } << (bits - 1); // the magnitude of the lowest value
    // With 8 bits the limits are 128 below zero and 255 above, so -128 and 255 pass while -129 and
    // 256 are refused.
    if (negative ? magnitude > lowest : magnitude > highest)
        return outOfRange();
    // Two's complement in 64 bits, of which the low bytes are kept: -2 in 16 bits is FF FE in
    // big-endian order and FE FF in little-endian order.
    StoreBits(negative ? ~magnitude + 1 : magnitude, count, bigEndian, pattern);
    return true;
}

// The order of the values in each list is the order the string resource refers to them, so both
// must change together. An error value outside the enumeration gives an empty text.
std::string PatternProblemText(const PatternProblem& problem, bool replaceField)
{
    const std::string field = LoadString(replaceField ? IDS_FIELD_REPLACE_WITH : IDS_FIELD_FIND_WHAT);
    const std::string at = std::to_string(problem.position);
    switch (problem.error) {
    case PatternError::Empty: return FormatText(LoadString(IDS_PATTERN_EMPTY), { field });
    case PatternError::OddDigits: return FormatText(LoadString(IDS_PATTERN_ODD_DIGITS), { field, at });
    case PatternError::NotHexDigit:
        return FormatText(LoadString(IDS_PATTERN_NOT_HEX), { field, at, problem.what });
    case PatternError::HalfWildcard: return FormatText(LoadString(IDS_PATTERN_HALF_WILDCARD), { field, at });
    case PatternError::WildcardInReplacement:
        return FormatText(LoadString(IDS_PATTERN_WILDCARD_IN_REPLACEMENT), { field, at });
    case PatternError::NotANumber:
        return FormatText(LoadString(IDS_NUMBER_NOT_VALID), { field, at, problem.what });
    case PatternError::OutOfRange:
        return FormatText(LoadString(IDS_NUMBER_OUT_OF_RANGE),
            { field, problem.what, WidthName(problem.width), RangeText(problem.width) });
    }
    return {};
}

// The bytes 4F 0A give "4F 0A" with no space at the end, and a count of 0 gives an empty text. A
// text that is not empty parses back to the same bytes with ParseHexPattern.
std::string HexPatternText(const std::uint8_t* bytes, std::size_t count)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0)
            text += ' ';
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}
} // namespace tavix
