#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tavix {
// The offset fields of the dialogs: "x" followed by hexadecimal digits (either
// case), else a decimal number with an optional sign. Reading stops at the
// first character that is not part of the number, so "x1fz" is 0x1f, "12ab"
// is 12 and "0x10" is 0.
enum class OffsetRead {
    Read, // `value` holds the number
    Empty, // nothing but blanks: `value` is left as it was
    Invalid, // neither form, or a number outside the 64-bit range
};

[[nodiscard]] OffsetRead ReadOffsetField(std::string_view text, std::int64_t& value);

// The hexdump export's line offsets, whose dialog asks for hexadecimal
// without prefix: hexadecimal digits (either case), also after the
// pre-filled "x" or a "0x"; "10" is 0x10. Reading stops as above.
[[nodiscard]] OffsetRead ReadHexOffsetField(std::string_view text, std::int64_t& value);

// The Go To field: an offset in decimal, or in hexadecimal after "x" or
// "0x" (either case), or such a number after "+" or "-", counted from the
// caret; blanks around it. Unlike the fields above, anything else in the
// field refuses it, since a jump to a part of what was typed goes astray.
enum class GoToRead {
    Read, // `offset` holds the target, 0 .. size
    Empty,
    Invalid,
    BeforeStart, // a relative move to before offset 0
    PastEnd, // beyond the end-of-file position `size`
};

[[nodiscard]] GoToRead ReadGoToField(
    std::string_view text, std::int64_t caret, std::int64_t size, std::int64_t& offset);

// The pre-filled form of an offset field: "x" and lower-case hexadecimal.
std::string FormatOffsetField(std::int64_t offset);
} // namespace tavix
