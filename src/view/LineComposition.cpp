/*
 * Builds the text of one display line: offset, gap, hex pairs, gap, characters. ComposeLine takes
 * its columns from the same layout helpers that give ComposedLineLength, and passes each byte
 * through DisplayByte. The result is still bytes, which DisplayGlyph maps to the characters drawn.
 */
#include "view/LineComposition.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/SettingsRecord.h"
#include "platform/CodePage.h"
#include "view/ViewLayout.h"

namespace {
constexpr char kHexDigits[] = "0123456789abcdef";
}

std::int32_t ComposedLineLength(const LineFormat& f)
{
    return LineLengthFor(f.offsetLength, f.offsetGap, f.hexCharGap, f.bytesPerLine);
}

bool ComposeLine(const std::uint8_t* data, std::int32_t size, std::int32_t line, const LineFormat& f,
    char* out, std::int32_t outSize)
{
    const std::int32_t bpl = f.bytesPerLine;
    const std::int32_t length = ComposedLineLength(f);
    // Widened before multiplying, as line times bpl can exceed 32 bits; the check below then
    // bounds it by size.
    const std::int64_t lineStart = std::int64_t{ line } * bpl;
    // lineStart equal to size is accepted: that line holds just the end-of-file cell.
    if (bpl < 1 || f.offsetLength < 1 || length > outSize || line < 0 || lineStart > size)
        return false;

    // The offset and gap, cut at the line's end: an offset wider than its
    // column runs on into the gap and under the pairs.
    char offset[32];
    const int n = std::snprintf(offset, sizeof offset, "%*.*llx%*s", static_cast<int>(f.offsetLength),
        static_cast<int>(f.offsetLength), static_cast<unsigned long long>(lineStart),
        static_cast<int>(f.offsetGap), "");
    std::memcpy(out, offset, static_cast<std::size_t>(std::clamp(n, 0, length)));

    const std::int32_t hexStart = HexStart(f.offsetLength, f.offsetGap);
    const std::int32_t charStart = CharStart(f.offsetLength, f.offsetGap, f.hexCharGap, bpl);
    const std::int32_t start = static_cast<std::int32_t>(lineStart);
    const std::int32_t count = lineStart + bpl <= size ? bpl : size - start + 1; // positions shown
    char* hex = out + hexStart;
    char* chars = out + charStart;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t p = start + i;
        if (p == size) {
            hex[0] = hex[1] = '_';
            chars[i] = ' ';
        } else {
            const std::uint8_t b = data[p];
            hex[0] = kHexDigits[b >> 4];
            hex[1] = kHexDigits[b & 15];
            chars[i] = static_cast<char>(DisplayByte(b, f.charSetFont));
        }
        hex[2] = ' ';
        hex += 3;
    }
    // hex now points past the last cell written, so the blanks cover the unused pairs and the gap:
    // with 5 of 16 positions shown, 33 plus hexCharGap.
    std::memset(hex, ' ', static_cast<std::size_t>(3 * (bpl - count) + f.hexCharGap));
    std::memset(chars + count, ' ', static_cast<std::size_t>(bpl - count));
    return true;
}

std::uint8_t DisplayByte(std::uint8_t b, std::int32_t charSetFont)
{
    if (charSetFont == kCharSetOem)
        return b == 0x00 ? '.' : b;
    // In the other sets control codes and 0x7F to 0x9F become dots, except 0x91 and 0x92.
    const bool shown = (b >= 0x20 && b <= 0x7E) || b == 0x91 || b == 0x92 || b >= 0xA0;
    return shown ? b : '.';
}

char16_t DisplayGlyph(std::uint8_t shown, std::int32_t charSetFont)
{
    // The screen font takes the OEM set for every value but the ANSI one.
    return charSetFont == kCharSetAnsi ? AnsiToUnicode(shown) : OemGlyph(shown);
}
