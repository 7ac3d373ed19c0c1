#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/search/SearchPattern.h"

namespace tavix {
// What the find and replace fields hold.
enum class FindMode : int { Text, HexBytes, Number };
// How a Number is written as bytes.
enum class NumberWidth : int { Bits8, Bits16, Bits32, Bits64, Float32, Float64 };

enum class PatternError {
    Empty, // no bytes at all
    OddDigits, // a run of digits that does not make whole bytes
    NotHexDigit,
    HalfWildcard, // a ? that is not one of a ?? pair
    WildcardInReplacement,
    NotANumber,
    OutOfRange,
};

// Why a field was refused: `position` counts characters from 1, `what` is
// the character there (or the value for OutOfRange).
struct PatternProblem {
    PatternError error = PatternError::Empty;
    std::int32_t position = 0;
    std::string what;
    NumberWidth width = NumberWidth::Bits8;
};

// Pairs of hexadecimal digits, spaces between pairs optional; with
// `wildcards`, ?? stands for any byte. `field` is UTF-8. The pattern
// compares bytes as they stand.
[[nodiscard]] bool ParseHexPattern(
    std::string_view field, bool wildcards, SearchPattern* pattern, PatternProblem* problem);

// One decimal or 0x hexadecimal integer (negative values in two's
// complement), from the lowest signed to the highest unsigned value of the
// width, or a decimal floating point value; its bytes in the given order.
[[nodiscard]] bool ParseNumberPattern(std::string_view field, NumberWidth width, bool bigEndian,
    SearchPattern* pattern, PatternProblem* problem);

// The message that refuses a field: which field, what is wrong and where.
std::string PatternProblemText(const PatternProblem& problem, bool replaceField);

// The bytes as pairs of upper-case hexadecimal digits separated by spaces.
std::string HexPatternText(const std::uint8_t* bytes, std::size_t count);
} // namespace tavix
