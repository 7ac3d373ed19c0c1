/*
 * Turns one character between its UTF-8 bytes and its code point, with the same limits in both
 * directions: decoding yields length 0 and encoding yields 0 where no well-formed sequence exists,
 * so whatever decodes also encodes back to the same bytes.
 */
#include "core/commands/Utf8Char.h"

namespace tavix {
Utf8Char DecodeUtf8(const std::uint8_t* bytes, std::size_t available)
{
    if (available == 0)
        return {};
    const std::uint8_t b0 = bytes[0];
    if (b0 < 0x80)
        return { b0, 1 };
    int length;
    char32_t code;
    char32_t least; // the smallest code of that length: anything below is overlong
    if ((b0 & 0xE0) == 0xC0) {
        length = 2, code = b0 & 0x1F, least = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, code = b0 & 0x0F, least = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4, code = b0 & 0x07, least = 0x10000;
    } else {
        return {};
    }
    // Checked before the loop, so a sequence cut off by the end of the data is refused without
    // reading past it.
    if (available < static_cast<std::size_t>(length))
        return {};
    for (int i = 1; i < length; ++i) {
        if ((bytes[i] & 0xC0) != 0x80)
            return {};
        code = code << 6 | (bytes[i] & 0x3F);
    }
    // C0 80 gets this far with code 0, but 0 is below the least value 0x80 of two bytes, so it is
    // refused as overlong.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {};
    return { code, length };
}

int EncodeUtf8(char32_t code, std::uint8_t* out)
{
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    if (code < 0x80) {
        out[0] = static_cast<std::uint8_t>(code);
        return 1;
    }
    if (code < 0x800) {
        out[0] = static_cast<std::uint8_t>(0xC0 | code >> 6);
        out[1] = static_cast<std::uint8_t>(0x80 | (code & 0x3F));
        return 2;
    }
    // U+20AC takes this branch and becomes E2 82 AC: its top 4 bits, then twice 6 bits.
    if (code < 0x10000) {
        out[0] = static_cast<std::uint8_t>(0xE0 | code >> 12);
        out[1] = static_cast<std::uint8_t>(0x80 | (code >> 6 & 0x3F));
        out[2] = static_cast<std::uint8_t>(0x80 | (code & 0x3F));
        return 3;
    }
    out[0] = static_cast<std::uint8_t>(0xF0 | code >> 18);
    out[1] = static_cast<std::uint8_t>(0x80 | (code >> 12 & 0x3F));
    out[2] = static_cast<std::uint8_t>(0x80 | (code >> 6 & 0x3F));
    out[3] = static_cast<std::uint8_t>(0x80 | (code & 0x3F));
    return 4;
}

std::string Utf8Of(char32_t code)
{
    std::uint8_t bytes[4];
    const int n = EncodeUtf8(code, bytes);
    return std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(n));
}
} // namespace tavix
