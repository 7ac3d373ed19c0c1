#pragma once

#include <cstdint>

namespace tavix {
class ByteStore;

// The text of one display line: the offset, the hexadecimal pairs and the
// characters, one byte per character cell. Painting and the hexdump export
// both compose their lines with it.

struct LineFormat {
    std::int32_t bytesPerLine = 16;
    std::int32_t offsetLength = 6;
    std::int32_t offsetGap = 2;
    std::int32_t hexCharGap = 1;
    std::int32_t charSetFont = 11; // 10 OEM, otherwise ANSI
};

// Characters in one line of this format.
std::int32_t ComposedLineLength(const LineFormat& format);

// Writes line `line` of `data` into out[0 .. lineLength), reading only that
// line's bytes:
// the offset in lower-case hexadecimal zero-padded to offsetLength digits
// (more digits run into the gap and are covered by the pairs), the gap, a
// pair and a blank per byte with "__" at the end-of-file position and blanks
// after it, the gap, and the display characters with a blank at the
// end-of-file position. Writes nothing and returns false when outSize is
// smaller than the line or the line lies past the end-of-file position.
[[nodiscard]] bool ComposeLine(
    const ByteStore& data, std::int64_t line, const LineFormat& format, char* out, std::int32_t outSize);

// The byte a data byte is shown as in the character column: OEM shows every
// byte but 00 as itself; ANSI shows 20-7E, 91, 92 and A0-FF as themselves.
// Everything else is shown as '.'.
std::uint8_t DisplayByte(std::uint8_t b, std::int32_t charSetFont);

// The character a shown byte stands for in the view's font: the
// Windows-1252 character with the ANSI set, the code page 437 glyph
// otherwise (pictures for the control bytes).
char16_t DisplayGlyph(std::uint8_t shown, std::int32_t charSetFont);
} // namespace tavix
