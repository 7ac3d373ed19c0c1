#include "core/commands/HexdumpWriter.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <iterator>
#include <mutex>
#include <system_error>
#include <thread>

#include "core/base/Allocation.h"
#include "core/platform/IntegerText.h"
#include "core/view/ViewLayout.h"

namespace tavix {
namespace {
constexpr std::size_t kBlockSize = 1 << 20;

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
} // namespace

HexdumpWriter::HexdumpWriter(const LineFormat& format, const ByteStore& store, const HexdumpRange& range)
    : format(format)
    , store(store)
    , size(store.Size())
    , startOffset(range.startOffset)
{
    lineCount = (std::int64_t{ range.endOffset } - range.startOffset) / format.bytesPerLine + 1;
    hexStart = HexStart(format.offsetLength, format.offsetGap);
    charStart = CharStart(format.offsetLength, format.offsetGap, format.hexCharGap, format.bytesPerLine);
    lineSize = charStart + format.bytesPerLine + 2;
    for (int b = 0; b < 256; ++b) {
        const char cell[4] = { kHexDigits[b >> 4], kHexDigits[b & 15], ' ', ' ' };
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

std::size_t HexdumpWriter::ScratchSize(std::int64_t count) const
{
    return static_cast<std::size_t>(count * format.bytesPerLine);
}

const std::uint8_t* HexdumpWriter::LineBytes(
    std::int64_t first, std::int64_t count, std::uint8_t* scratch) const
{
    const std::int64_t from = startOffset + first * format.bytesPerLine;
    const std::int64_t n = std::min(from + count * format.bytesPerLine, size) - from;
    if (n <= 0)
        return nullptr;
    // A document in memory never edited is one run: its lines are written
    // from it. Bytes of a file read on demand are valid only while the walk
    // hands them over, so they are copied.
    const bool lasting = !store.ReadsFiles();
    const std::uint8_t* run = nullptr;
    std::uint8_t* to = scratch;
    const bool read = store.ForEachChunk(from, n, [&](const std::uint8_t* bytes, std::size_t length) {
        if (lasting && static_cast<std::int64_t>(length) == n) {
            run = bytes;
            return false;
        }
        std::memcpy(to, bytes, length);
        to += length;
        return true;
    });
    if (!read && !run) {
        readFailed.store(true, std::memory_order_relaxed);
        std::memset(to, 0, static_cast<std::size_t>(scratch + n - to));
    }
    return run ? run : scratch;
}

void HexdumpWriter::WriteContents(char* out, std::int64_t lineOffset, const std::uint8_t* bytes) const
{
    // The offset, zero-padded to offsetLength digits; one that needs more runs
    // on into the gap, and the pairs cover what does not fit before them.
    const std::int32_t digits = std::max(format.offsetLength, HexDigitCount(lineOffset));
    const std::int32_t shown = std::min(digits, hexStart);
    std::int64_t n = lineOffset >> (4 * (digits - shown));
    std::int32_t i = shown;
    for (; i >= 2; i -= 2, n >>= 8)
        std::memcpy(out + i - 2, &hexCells[n & 0xff], 2);
    if (i == 1)
        out[0] = kHexDigits[n & 15];
    std::memset(out + shown, ' ', static_cast<std::size_t>(hexStart - shown));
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
    if (available == 16)
        WriteBytes<16>(hex, text, bytes, 16, hexCells.data(), chars.data());
    else
        WriteBytes<0>(hex, text, bytes, available, hexCells.data(), chars.data());
}

void HexdumpWriter::WriteLineContents(
    char* out, std::int64_t first, std::int64_t count, std::uint8_t* scratch) const
{
    const std::uint8_t* bytes = LineBytes(first, count, scratch);
    std::int64_t lineOffset = startOffset + first * format.bytesPerLine;
    for (std::int64_t i = 0; i < count; ++i, out += lineSize, lineOffset += format.bytesPerLine) {
        WriteContents(out, lineOffset, bytes);
        // Past the data `bytes` is not read, and is not moved on past its end.
        if (lineOffset + format.bytesPerLine < size)
            bytes += format.bytesPerLine;
    }
}

namespace {
constexpr int kComposers = 2;
constexpr int kRing = 2 * kComposers; // blocks in flight

// The blocks of text of a dump in flight, and the scratch blocks of the
// threads that compose them.
struct DumpBuffers {
    char* blocks[kRing] = {};
    std::uint8_t* scratch[kComposers] = {};
};

// Composing and writing overlap: composing threads fill the blocks of a
// ring, each the next block due, while the calling thread hands the
// composed blocks to the sink in order.
class DumpPipeline {
public:
    DumpPipeline(const HexdumpWriter& writer, std::int64_t blockLines, const DumpBuffers& buffers)
        : writer(writer)
        , blockLines(blockLines)
        , buffers(buffers)
        , blockCount((writer.LineCount() + blockLines - 1) / blockLines)
    {
        std::fill(std::begin(ready), std::end(ready), -1);
    }

    bool Run(const std::function<bool(const char*, std::size_t)>& sink)
    {
        std::thread composers[kComposers];
        int started = 0;
        try {
            for (; started < kComposers; ++started)
                composers[started] = std::thread([this, started] { Compose(buffers.scratch[started]); });
        } catch (const std::system_error&) {
            // Fewer threads compose, or the calling thread alone.
        }
        if (started == 0)
            return RunAlone(sink);
        bool ok = true;
        for (std::int64_t k = 0; k < blockCount && ok; ++k) {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return ready[k % kRing] == k; });
            lock.unlock();
            ok = !writer.ReadFailed() && sink(buffers.blocks[k % kRing], BlockBytes(k));
            lock.lock();
            written = k + 1;
            stop = !ok;
            changed.notify_all();
        }
        for (int i = 0; i < started; ++i)
            composers[i].join();
        return ok;
    }

private:
    std::size_t BlockBytes(std::int64_t k) const
    {
        return static_cast<std::size_t>(
            std::min(blockLines, writer.LineCount() - k * blockLines) * writer.LineSize());
    }
    void ComposeBlock(std::int64_t k, std::uint8_t* scratch) const
    {
        const std::int64_t first = k * blockLines;
        writer.WriteLineContents(
            buffers.blocks[k % kRing], first, std::min(blockLines, writer.LineCount() - first), scratch);
    }
    void Compose(std::uint8_t* scratch)
    {
        for (;;) {
            std::int64_t k = 0;
            {
                // The next block, once the sink has taken the one before it
                // in the same place of the ring.
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return stop || next == blockCount || next - written < kRing; });
                if (stop || next == blockCount)
                    return;
                k = next++;
            }
            ComposeBlock(k, scratch);
            std::lock_guard lock(mutex);
            ready[k % kRing] = k;
            changed.notify_all();
        }
    }
    bool RunAlone(const std::function<bool(const char*, std::size_t)>& sink) const
    {
        for (std::int64_t k = 0; k < blockCount; ++k) {
            ComposeBlock(k, buffers.scratch[0]);
            if (writer.ReadFailed() || !sink(buffers.blocks[k % kRing], BlockBytes(k)))
                return false;
        }
        return true;
    }

    const HexdumpWriter& writer;
    const std::int64_t blockLines;
    const DumpBuffers& buffers;
    const std::int64_t blockCount;
    std::mutex mutex;
    std::condition_variable changed;
    std::int64_t next = 0; // the next block to compose
    std::int64_t ready[kRing]; // the block composed in each place
    std::int64_t written = 0; // blocks the sink has taken
    bool stop = false; // the sink failed
};

// The lines of a block of text.
std::int64_t LinesPerBlock(const HexdumpWriter& writer)
{
    const std::int64_t lines
        = std::max<std::int64_t>(1, static_cast<std::int64_t>(kBlockSize) / writer.LineSize());
    return std::min(lines, writer.LineCount());
}

// A scratch block for the bytes of `blockLines` lines; false when one is
// needed and cannot be allocated.
bool AllocateScratch(const HexdumpWriter& writer, std::int64_t blockLines, std::uint8_t*& scratch)
{
    const std::size_t size = writer.ScratchSize(blockLines);
    scratch = size > 0 ? static_cast<std::uint8_t*>(AllocateBlock(size)) : nullptr;
    return size == 0 || scratch;
}
} // namespace

bool StreamHexdump(const HexdumpWriter& writer, const std::function<bool(const char*, std::size_t)>& sink)
{
    const std::int64_t blockLines = LinesPerBlock(writer);
    const auto blockSize = static_cast<std::size_t>(blockLines * writer.LineSize());
    DumpBuffers buffers;
    bool ok = true;
    for (char*& block : buffers.blocks) {
        block = static_cast<char*>(AllocateBlock(blockSize));
        // The blanks and line ends stay in place from block to block.
        if (block)
            writer.WriteBlankLines(block, blockLines);
        ok = ok && block;
    }
    for (std::uint8_t*& scratch : buffers.scratch)
        ok = AllocateScratch(writer, blockLines, scratch) && ok;
    if (ok)
        ok = DumpPipeline(writer, blockLines, buffers).Run(sink);
    for (char* block : buffers.blocks)
        FreeBlock(block);
    for (std::uint8_t* scratch : buffers.scratch)
        FreeBlock(scratch);
    return ok;
}

char* ComposeHexdumpText(const HexdumpWriter& writer, std::size_t& length, Progress* progress)
{
    const std::int64_t textSize = writer.TextSize();
    if (static_cast<std::uint64_t>(textSize) >= SIZE_MAX)
        return nullptr;
    const std::int64_t blockLines = LinesPerBlock(writer);
    std::uint8_t* scratch = nullptr;
    char* text = AllocateScratch(writer, blockLines, scratch)
        ? static_cast<char*>(AllocateBlock(static_cast<std::size_t>(textSize) + 1))
        : nullptr;
    if (text && progress)
        progress->Begin(textSize);
    for (std::int64_t first = 0; text && first < writer.LineCount(); first += blockLines) {
        const std::int64_t lines = std::min(blockLines, writer.LineCount() - first);
        char* out = text + first * writer.LineSize();
        writer.WriteBlankLines(out, lines);
        writer.WriteLineContents(out, first, lines, scratch);
        if (!Advance(progress, lines * writer.LineSize())) {
            FreeBlock(text);
            text = nullptr;
        }
    }
    if (text) {
        text[textSize] = '\0';
        length = static_cast<std::size_t>(textSize);
        if (writer.ReadFailed()) {
            FreeBlock(text);
            text = nullptr;
        }
    }
    FreeBlock(scratch);
    return text;
}
} // namespace tavix
