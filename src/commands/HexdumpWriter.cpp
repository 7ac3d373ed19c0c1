/*
 * Renders a byte range as fixed-width text lines. The constructor works out the column positions
 * and two lookup tables; WriteLine then fills one line from them, and WriteLines repeats it for
 * consecutive lines. StreamHexdump and ComposeHexdumpText are the two ways out, in reused blocks
 * or as one whole text, and both rely on every line having the same size.
 */
#include "commands/HexdumpWriter.h"

#include <algorithm>
#include <cstring>

#include "doc/Allocation.h"
#include "view/ViewLayout.h"

namespace {
constexpr char kHexDigits[] = "0123456789abcdef";
constexpr std::size_t kBlockSize = 1 << 20;

// Counts how often four bits can be shifted out before nothing is left: 0 gives 1, 0x1f4 gives 3.
// The number must not be negative, as its shifts would end at -1 and never reach 0.
std::int32_t HexDigitCount(std::int64_t n)
{
    std::int32_t digits = 1;
    while (n >>= 4)
        ++digits;
    return digits;
}

}  // namespace

HexdumpWriter::HexdumpWriter(const LineFormat& format, const std::uint8_t* data, std::int32_t size,
                             const HexdumpRange& range)
    : format(format), data(data), size(size), startOffset(range.startOffset)
{
    // Both ends belong to the range: with 16 bytes per line, 0x10 to 0x3f is 47 / 16 + 1 = 3
    // lines.
    lineCount = (std::int64_t{range.endOffset} - range.startOffset) / format.bytesPerLine + 1;
    // Sized for the last offset, the largest one, so that all lines share the same columns.
    offsetDigits = std::max(format.offsetLength, HexDigitCount(range.endOffset));
    hexStart = HexStart(offsetDigits, format.offsetGap);
    charStart = CharStart(offsetDigits, format.offsetGap, format.hexCharGap, format.bytesPerLine);
    lineSize = charStart + format.bytesPerLine + 2;
    for (int b = 0; b < 256; ++b) {
        hexPairs[b] = {kHexDigits[b >> 4], kHexDigits[b & 15]};
        chars[b] = static_cast<char>(DisplayByte(static_cast<std::uint8_t>(b), format.charSetFont));
    }
}

void HexdumpWriter::WriteLine(char* out, std::int64_t lineOffset) const
{
    // Blanks go in first; the gaps and the places of missing bytes are never written again.
    std::memset(out, ' ', static_cast<std::size_t>(lineSize - 2));
    std::int64_t n = lineOffset;
    for (std::int32_t i = offsetDigits - 1; i >= 0; --i, n >>= 4)
        out[i] = kHexDigits[n & 15];
    // With 20 bytes of data and 16 per line, the line at 16 has 4 bytes and the line at 32 has
    // none.
    const std::int64_t available = std::clamp<std::int64_t>(size - lineOffset, 0, format.bytesPerLine);
    const std::uint8_t* bytes = data + (available ? lineOffset : 0);
    char* hex = out + hexStart;
    char* text = out + charStart;
    for (std::int64_t j = 0; j < available; ++j, hex += 3) {
        std::memcpy(hex, hexPairs[bytes[j]].data(), 2);
        text[j] = chars[bytes[j]];
    }
    out[lineSize - 2] = '\r';
    out[lineSize - 1] = '\n';
}

void HexdumpWriter::WriteLines(char* out, std::int64_t first, std::int64_t count) const
{
    std::int64_t lineOffset = startOffset + first * format.bytesPerLine;
    for (std::int64_t i = 0; i < count; ++i, out += lineSize, lineOffset += format.bytesPerLine)
        WriteLine(out, lineOffset);
}

bool StreamHexdump(const HexdumpWriter& writer, const std::function<bool(const char*, std::size_t)>& sink)
{
    // At least one line per block, even if a line is longer than the block size; otherwise the
    // loop below would not advance.
    const std::int64_t linesPerBlock
        = std::max<std::int64_t>(1, static_cast<std::int64_t>(kBlockSize) / writer.LineSize());
    const std::int64_t blockLines = std::min(linesPerBlock, writer.LineCount());
    char* block = static_cast<char*>(AllocateBlock(static_cast<std::size_t>(blockLines * writer.LineSize())));
    if (!block)
        return false;
    bool ok = true;
    for (std::int64_t first = 0; ok && first < writer.LineCount(); first += blockLines) {
        const std::int64_t count = std::min(blockLines, writer.LineCount() - first);
        writer.WriteLines(block, first, count);
        ok = sink(block, static_cast<std::size_t>(count * writer.LineSize()));
    }
    FreeBlock(block);
    return ok;
}

char* ComposeHexdumpText(const HexdumpWriter& writer, std::size_t& length)
{
    const std::int64_t textSize = writer.TextSize();
    // Leaves room for the terminating zero where size_t is narrower than 64 bits.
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
