#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "core/base/Progress.h"
#include "core/commands/HexdumpRange.h"
#include "core/doc/ByteStore.h"
#include "core/view/LineComposition.h"

namespace tavix {
// Writes the text lines of a hexdump in the view's line layout: the line
// offset, the bytes in hexadecimal and as characters, each line ending in
// CR LF. Positions past the data are blank. Every line has the view's line
// length: an offset that needs more digits than `offsetLength` runs on into
// the gap, and the pairs cover the rest, as ComposeLine does (the export
// grows the column first, with OffsetColumnLength, so that nothing is
// covered). Table-driven, as exports run over whole files.
class HexdumpWriter {
public:
    // Over a version of a store, which the writer holds: edits made
    // meanwhile do not change the dump, and it may be written on any thread.
    HexdumpWriter(const LineFormat& format, const ByteStore& store, const HexdumpRange& range);

    std::int64_t LineCount() const { return lineCount; }
    // Characters of one line, CR LF included.
    std::int32_t LineSize() const { return lineSize; }
    std::int64_t TextSize() const { return lineCount * lineSize; }

    // Lines are written in two steps, for a block that is written again and
    // again: the blanks and line ends of `count` lines once, then the
    // offsets, pairs and characters of any lines over them. The lines are
    // counted from the range's start; the contents of `count` lines need a
    // scratch block of ScratchSize(count) bytes for the bytes they show.
    void WriteBlankLines(char* out, std::int64_t count) const;
    std::size_t ScratchSize(std::int64_t count) const;
    void WriteLineContents(char* out, std::int64_t first, std::int64_t count, std::uint8_t* scratch) const;
    // Whether bytes of the range could not be read (a file read on demand
    // that was cut meanwhile): the lines written since are not to be used.
    bool ReadFailed() const { return readFailed.load(std::memory_order_relaxed); }

private:
    // The bytes that `count` lines from line `first` show: where they lie,
    // when that is one run, else copied to `scratch`. Null when the lines
    // lie past the data.
    const std::uint8_t* LineBytes(std::int64_t first, std::int64_t count, std::uint8_t* scratch) const;
    // One line; `bytes` holds those of its bytes that lie in the data.
    void WriteContents(char* out, std::int64_t lineOffset, const std::uint8_t* bytes) const;

    LineFormat format;
    ByteStore store; // the version read
    std::int64_t size;
    std::int64_t startOffset;
    std::int64_t lineCount;
    std::int32_t hexStart;
    std::int32_t charStart;
    std::int32_t lineSize;
    std::array<std::uint32_t, 256> hexCells; // "hh  " of every byte
    std::array<char, 256> chars;
    mutable std::atomic<bool> readFailed{ false };
};

// Hands the dump to `sink` in blocks of about a megabyte, so memory stays
// bounded whatever the range; false when a block cannot be allocated, bytes
// cannot be read or the sink fails.
[[nodiscard]] bool StreamHexdump(
    const HexdumpWriter& writer, const std::function<bool(const char*, std::size_t)>& sink);

// The whole dump in one block from AllocateBlock, followed by a zero byte;
// nullptr when it cannot be allocated or bytes cannot be read, or when `progress` (when given; it
// counts the characters composed) stopped it. The caller frees it with
// FreeBlock.
[[nodiscard]] char* ComposeHexdumpText(
    const HexdumpWriter& writer, std::size_t& length, Progress* progress = nullptr);
} // namespace tavix
