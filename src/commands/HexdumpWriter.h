#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "commands/HexdumpRange.h"
#include "view/LineComposition.h"

// Writes the text lines of a hexdump in the view's line layout: the line
// offset, the bytes in hexadecimal and as characters, each line ending in
// CR LF. Positions past the data are blank. Every line has the view's line
// length: an offset that needs more digits than `offsetLength` runs on into
// the gap, and the pairs cover the rest, as on screen. Table-driven, as
// exports run over whole files.
class HexdumpWriter {
public:
    HexdumpWriter(
        const LineFormat& format, const std::uint8_t* data, std::int32_t size, const HexdumpRange& range);

    std::int64_t LineCount() const { return lineCount; }
    // Characters of one line, CR LF included.
    std::int32_t LineSize() const { return lineSize; }
    std::int64_t TextSize() const { return lineCount * lineSize; }

    // Writes `count` lines from line `first` (counted from the range's start)
    // to `out`, which holds count * LineSize() characters.
    void WriteLines(char* out, std::int64_t first, std::int64_t count) const;

    // The same in two steps, for a block that is written again and again:
    // the blanks and line ends of `count` lines once, then the offsets,
    // pairs and characters of any lines over them.
    void WriteBlankLines(char* out, std::int64_t count) const;
    void WriteLineContents(char* out, std::int64_t first, std::int64_t count) const;

private:
    void WriteContents(char* out, std::int64_t lineOffset) const;

    LineFormat format;
    const std::uint8_t* data;
    std::int64_t size;
    std::int64_t startOffset;
    std::int64_t lineCount;
    std::int32_t hexStart;
    std::int32_t charStart;
    std::int32_t lineSize;
    std::array<std::uint32_t, 256> hexCells; // "hh  " of every byte
    std::array<char, 256> chars;
};

// Hands the dump to `sink` in blocks of about a megabyte, so memory stays
// bounded whatever the range; false when a block cannot be allocated or the
// sink fails.
[[nodiscard]] bool StreamHexdump(
    const HexdumpWriter& writer, const std::function<bool(const char*, std::size_t)>& sink);

// The whole dump in one block from AllocateBlock, followed by a zero byte;
// nullptr when it cannot be allocated. The caller frees it with FreeBlock.
[[nodiscard]] char* ComposeHexdumpText(const HexdumpWriter& writer, std::size_t& length);
