#include "commands/HexdumpWriter.h"

#include <algorithm>
#include <cstring>

#include "doc/Allocation.h"
#include "view/ViewLayout.h"

namespace {
constexpr char kHexDigits[] = "0123456789abcdef";
constexpr std::size_t kBlockSize = 1 << 20;

std::int32_t HexDigitCount(std::int64_t n)
{
    std::int32_t digits = 1;
    while (n >>= 4)
        ++digits;
    return digits;
}

// The pairs and characters of `count` bytes; Fixed > 0 is the count known
// when compiling, for the default line of 16 bytes. The pointers are
// passed in, as stores through char pointers would otherwise make the
// compiler reload every member after each byte.
template <std::int64_t Fixed>
void WriteBytes(char* hex, char* text, const std::uint8_t* bytes, std::int64_t count,
                const std::uint32_t* cells, const char* shown)
{
    if constexpr (Fixed > 0)
        count = Fixed;
        // Four characters per byte: the pair, its blank and one more blank that
        // the next pair, the gap or the first character (written after) covers.
#pragma GCC unroll 16
    for (std::int64_t j = 0; j < count; ++j)
        std::memcpy(hex + 3 * j, &cells[bytes[j]], 4);
#pragma GCC unroll 16
    for (std::int64_t j = 0; j < count; ++j)
        text[j] = shown[bytes[j]];
}
}  // namespace

HexdumpWriter::HexdumpWriter(const LineFormat& format, const std::uint8_t* data, std::int32_t size,
                             const HexdumpRange& range)
    : format(format), data(data), size(size), startOffset(range.startOffset)
{
    lineCount = (std::int64_t{range.endOffset} - range.startOffset) / format.bytesPerLine + 1;
    offsetDigits = std::max(format.offsetLength, HexDigitCount(range.endOffset));
    hexStart = HexStart(offsetDigits, format.offsetGap);
    charStart = CharStart(offsetDigits, format.offsetGap, format.hexCharGap, format.bytesPerLine);
    lineSize = charStart + format.bytesPerLine + 2;
    for (int b = 0; b < 256; ++b) {
        const char cell[4] = {kHexDigits[b >> 4], kHexDigits[b & 15], ' ', ' '};
        std::memcpy(&hexCells[b], cell, 4);
        chars[b] = static_cast<char>(DisplayByte(static_cast<std::uint8_t>(b), format.charSetFont));
    }
}

void HexdumpWriter::WriteBlankLines(char* out, std::int64_t count) const
{
    for (std::int64_t i = 0; i < count; ++i, out += lineSize) {
        std::memset(out, ' ', static_cast<std::size_t>(lineSize - 2));
        out[lineSize - 2] = '\r';
        out[lineSize - 1] = '\n';
    }
}

void HexdumpWriter::WriteContents(char* out, std::int64_t lineOffset) const
{
    std::int64_t n = lineOffset;
    std::int32_t i = offsetDigits;
    for (; i >= 2; i -= 2, n >>= 8)
        std::memcpy(out + i - 2, &hexCells[n & 0xff], 2);
    if (i == 1)
        out[0] = kHexDigits[n & 15];
    char* hex = out + hexStart;
    char* text = out + charStart;
    const std::int32_t bpl = format.bytesPerLine;
    std::int64_t available = bpl;
    if (lineOffset + bpl > size) {
        // The end of the data: what an earlier line left here is cleared.
        available = std::max<std::int64_t>(size - lineOffset, 0);
        std::memset(hex, ' ', static_cast<std::size_t>(3 * bpl));
        std::memset(text, ' ', static_cast<std::size_t>(bpl));
    }
    const std::uint8_t* bytes = available ? data + lineOffset : data;
    if (available == 16)
        WriteBytes<16>(hex, text, bytes, 16, hexCells.data(), chars.data());
    else
        WriteBytes<0>(hex, text, bytes, available, hexCells.data(), chars.data());
}

void HexdumpWriter::WriteLineContents(char* out, std::int64_t first, std::int64_t count) const
{
    std::int64_t lineOffset = startOffset + first * format.bytesPerLine;
    for (std::int64_t i = 0; i < count; ++i, out += lineSize, lineOffset += format.bytesPerLine)
        WriteContents(out, lineOffset);
}

void HexdumpWriter::WriteLines(char* out, std::int64_t first, std::int64_t count) const
{
    WriteBlankLines(out, count);
    WriteLineContents(out, first, count);
}

bool StreamHexdump(const HexdumpWriter& writer, const std::function<bool(const char*, std::size_t)>& sink)
{
    const std::int64_t linesPerBlock
        = std::max<std::int64_t>(1, static_cast<std::int64_t>(kBlockSize) / writer.LineSize());
    const std::int64_t blockLines = std::min(linesPerBlock, writer.LineCount());
    char* block = static_cast<char*>(AllocateBlock(static_cast<std::size_t>(blockLines * writer.LineSize())));
    if (!block)
        return false;
    // The blanks and line ends stay in place from block to block.
    writer.WriteBlankLines(block, blockLines);
    bool ok = true;
    for (std::int64_t first = 0; ok && first < writer.LineCount(); first += blockLines) {
        const std::int64_t count = std::min(blockLines, writer.LineCount() - first);
        writer.WriteLineContents(block, first, count);
        ok = sink(block, static_cast<std::size_t>(count * writer.LineSize()));
    }
    FreeBlock(block);
    return ok;
}

char* ComposeHexdumpText(const HexdumpWriter& writer, std::size_t& length)
{
    const std::int64_t textSize = writer.TextSize();
    if (static_cast<std::uint64_t>(textSize) >= SIZE_MAX)
        return nullptr;
    char* text = static_cast<char*>(AllocateBlock(static_cast<std::size_t>(textSize) + 1));
    if (!text)
        return nullptr;
    writer.WriteLines(text, 0, writer.LineCount());
    text[textSize] = '\0';
    length = static_cast<std::size_t>(textSize);
    return text;
}
