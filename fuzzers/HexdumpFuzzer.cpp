// The hexdump writer on any line format, range and data, in a store of one
// piece or of many: every line keeps its length and its line end, the
// streamed dump equals the one composed in one block, both stores give the
// same dump, and every byte inside the data appears as its pair. The offset
// field reader never reads past its text and agrees with its own pre-fill.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/base/Allocation.h"
#include "core/base/ByteBuffer.h"
#include "core/commands/HexdumpWriter.h"
#include "core/commands/OffsetField.h"
#include "core/doc/ByteStore.h"
#include "support/FuzzCheck.h"

using namespace tavix;

namespace {
ByteStore Loaded(const std::vector<std::uint8_t>& data)
{
    ByteBuffer block(1);
    ByteStore store;
    const auto size = static_cast<std::int32_t>(data.size());
    FUZZ_CHECK(size == 0 || (block.SetCapacity(size) && block.SetSize(size)));
    if (size > 0)
        std::memcpy(block.Data(), data.data(), data.size());
    FUZZ_CHECK(ByteStore::FromLoaded(block, store));
    return store;
}

// The same bytes in pieces: runs of them replaced by themselves from the add
// buffer at the positions `seed` picks.
ByteStore Fragmented(const std::vector<std::uint8_t>& data, std::uint32_t seed, int edits)
{
    ByteStore store = Loaded(data);
    for (int i = 0; i < edits && !data.empty(); ++i) {
        seed = seed * 1103515245u + 12345u;
        const std::size_t pos = (seed >> 8) % data.size();
        const std::size_t count = std::min<std::size_t>(1 + (seed & 7), data.size() - pos);
        FUZZ_CHECK(store.Replace(static_cast<std::int64_t>(pos), static_cast<std::int64_t>(count),
            data.data() + pos, static_cast<std::int64_t>(count)));
    }
    return store;
}

std::string Streamed(const HexdumpWriter& writer)
{
    std::string text;
    FUZZ_CHECK(StreamHexdump(writer, [&](const char* p, std::size_t n) {
        text.append(p, n);
        return true;
    }));
    return text;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size)
{
    FuzzedDataProvider in(input, size);
    LineFormat format;
    format.bytesPerLine = in.ConsumeIntegralInRange<std::int32_t>(1, 64);
    format.offsetLength = in.ConsumeIntegralInRange<std::int32_t>(1, 9);
    format.charSetFont = in.ConsumeBool() ? 10 : 11;
    const std::int32_t startLine = in.ConsumeIntegralInRange<std::int32_t>(0, 1 << 20);
    const std::int32_t lines = in.ConsumeIntegralInRange<std::int32_t>(1, 64);
    const std::string field = in.ConsumeRandomLengthString(24);
    const auto seed = in.ConsumeIntegral<std::uint32_t>();
    const int edits = in.ConsumeIntegralInRange(0, 64);
    const std::vector<std::uint8_t> data = in.ConsumeRemainingBytes<std::uint8_t>();

    std::int64_t value = 0;
    if (ReadOffsetField(field, value) == OffsetRead::Read) {
        std::int64_t again = -1;
        if (value >= 0)
            FUZZ_CHECK(
                ReadOffsetField(FormatOffsetField(value), again) == OffsetRead::Read && again == value);
    }

    // Line starts near the data and far past it, and offsets wider than
    // their column.
    const std::int64_t start = std::int64_t{ startLine } * format.bytesPerLine;
    const std::int64_t end = start + std::int64_t{ lines - 1 } * format.bytesPerLine;
    if (end > INT32_MAX)
        return 0;
    const HexdumpRange range{ static_cast<std::int32_t>(start), static_cast<std::int32_t>(end) };
    const auto dataSize = static_cast<std::int32_t>(data.size());
    const HexdumpWriter writer(format, Loaded(data), range);
    FUZZ_CHECK(writer.LineCount() == lines);

    std::size_t length = 0;
    char* text = ComposeHexdumpText(writer, length);
    FUZZ_CHECK(text != nullptr && length == static_cast<std::size_t>(writer.TextSize()) && text[length] == 0);
    FUZZ_CHECK(Streamed(writer) == std::string(text, length));
    FUZZ_CHECK(
        Streamed(HexdumpWriter(format, Fragmented(data, seed, edits), range)) == std::string(text, length));

    const std::size_t lineSize = static_cast<std::size_t>(writer.LineSize());
    const auto bpl = static_cast<std::size_t>(format.bytesPerLine);
    const std::size_t hexStart = lineSize - 2 - bpl - static_cast<std::size_t>(format.hexCharGap) - 3 * bpl;
    static const char digits[] = "0123456789abcdef";
    for (std::int32_t i = 0; i < lines; ++i) {
        const char* line = text + i * lineSize;
        FUZZ_CHECK(line[lineSize - 2] == '\r' && line[lineSize - 1] == '\n');
        for (std::int32_t j = 0; j < format.bytesPerLine; ++j) {
            const std::int64_t at = start + std::int64_t{ i } * format.bytesPerLine + j;
            const char* pair = line + hexStart + 3 * j;
            if (at < dataSize)
                FUZZ_CHECK(pair[0] == digits[data[at] >> 4] && pair[1] == digits[data[at] & 15]);
            else
                FUZZ_CHECK(pair[0] == ' ' && pair[1] == ' ');
        }
    }
    FreeBlock(text);
    return 0;
}
