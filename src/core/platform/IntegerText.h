#pragma once

#include <cstdint>
#include <string_view>

namespace tavix {
// Reads a dialog's number field: optional blanks, an optional sign, decimal
// digits, optional blanks, and nothing else. False when the text is no such
// integer or does not fit in 32 bits.
[[nodiscard]] bool ParseInteger(std::string_view text, std::int32_t& value);

// Value 0-15 of a hexadecimal digit (either case), or -1 for any other
// character code.
// The hexadecimal digits in lower case, for writing bytes as text.
inline constexpr char kHexDigits[] = "0123456789abcdef";

int HexDigitValue(int c);
} // namespace tavix
