#include "core/view/LineComposition.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/app/SettingsRecord.h"
#include "core/doc/ByteStore.h"
#include "core/platform/CodePage.h"
#include "core/platform/IntegerText.h"
#include "core/view/ViewLayout.h"

namespace tavix {
namespace {
// The hexadecimal pairs and characters of one line, written run by run as
// its bytes come, then the end-of-file cell and the blanks after it.
class LineCells {
public:
    LineCells(const LineFormat& f, char* out)
        : format_(f)
        , hex_(out + HexStart(f.offsetLength, f.offsetGap))
        , chars_(out + CharStart(f.offsetLength, f.offsetGap, f.hexCharGap, f.bytesPerLine))
    {
    }

    void Add(const std::uint8_t* bytes, std::size_t n)
    {
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint8_t b = bytes[i];
            hex_[0] = kHexDigits[b >> 4];
            hex_[1] = kHexDigits[b & 15];
            hex_[2] = ' ';
            hex_ += 3;
            *chars_++ = static_cast<char>(DisplayByte(b, format_.charSetFont));
        }
        shown_ += static_cast<std::int32_t>(n);
    }

    // Cells for `n` bytes that cannot be read: blank, as nothing is known of them.
    void Blank(std::int64_t n)
    {
        std::memset(hex_, ' ', static_cast<std::size_t>(3 * n));
        std::memset(chars_, ' ', static_cast<std::size_t>(n));
        hex_ += 3 * n;
        chars_ += n;
        shown_ += static_cast<std::int32_t>(n);
    }
    std::int32_t Shown() const { return shown_; }

    // A line with fewer bytes than it holds ends with the end-of-file position.
    void Finish()
    {
        if (shown_ < format_.bytesPerLine) {
            hex_[0] = hex_[1] = '_';
            hex_[2] = ' ';
            hex_ += 3;
            *chars_++ = ' ';
            ++shown_;
        }
        const std::int32_t rest = format_.bytesPerLine - shown_;
        std::memset(hex_, ' ', static_cast<std::size_t>(3 * rest + format_.hexCharGap));
        std::memset(chars_, ' ', static_cast<std::size_t>(rest));
    }

private:
    const LineFormat& format_;
    char* hex_;
    char* chars_;
    std::int32_t shown_ = 0;
};

// Composes line `line` of a document of `size` bytes; forEachRun(start,
// count, cells) hands the bytes [start, start + count) to the cells.
template <class ForEachRun>
bool Compose(std::int64_t size, std::int64_t line, const LineFormat& f, char* out, std::int32_t outSize,
    const ForEachRun& forEachRun)
{
    const std::int32_t bpl = f.bytesPerLine;
    const std::int32_t length = ComposedLineLength(f);
    if (bpl < 1 || f.offsetLength < 1 || length > outSize || line < 0 || line > size / bpl)
        return false;
    const std::int64_t lineStart = line * bpl;

    // The offset and gap, cut at the line's end: an offset wider than its
    // column runs on into the gap and under the pairs.
    char offset[32];
    const int n = std::snprintf(offset, sizeof offset, "%*.*llx%*s", static_cast<int>(f.offsetLength),
        static_cast<int>(f.offsetLength), static_cast<unsigned long long>(lineStart),
        static_cast<int>(f.offsetGap), "");
    std::memcpy(out, offset, static_cast<std::size_t>(std::clamp(n, 0, length)));

    LineCells cells(f, out);
    forEachRun(lineStart, std::min<std::int64_t>(bpl, size - lineStart), cells);
    cells.Finish();
    return true;
}
} // namespace

std::int32_t ComposedLineLength(const LineFormat& f)
{
    return LineLengthFor(f.offsetLength, f.offsetGap, f.hexCharGap, f.bytesPerLine);
}

bool ComposeLine(
    const ByteStore& data, std::int64_t line, const LineFormat& f, char* out, std::int32_t outSize)
{
    return Compose(data.Size(), line, f, out, outSize,
        [&data](std::int64_t start, std::int64_t count, LineCells& cells) {
            const bool read
                = data.ForEachChunk(start, count, [&cells](const std::uint8_t* bytes, std::size_t n) {
                      cells.Add(bytes, n);
                      return true;
                  });
            if (!read)
                cells.Blank(count - cells.Shown());
        });
}

std::uint8_t DisplayByte(std::uint8_t b, std::int32_t charSetFont)
{
    if (charSetFont == kCharSetOem)
        return b == 0x00 ? '.' : b;
    const bool shown = (b >= 0x20 && b <= 0x7E) || b == 0x91 || b == 0x92 || b >= 0xA0;
    return shown ? b : '.';
}

char16_t DisplayGlyph(std::uint8_t shown, std::int32_t charSetFont)
{
    // The screen font takes the OEM set for every value but the ANSI one.
    return charSetFont == kCharSetAnsi ? AnsiToUnicode(shown) : OemGlyph(shown);
}
} // namespace tavix
