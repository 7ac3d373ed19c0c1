/*
 * Builds one fragmented store on first use and feeds it to both sides: Encode sizes and writes the
 * coded text, while CountBaseline sums table lengths over a flat copy. Statics keep the store and
 * the copy across runs, and both are ready before a loop starts, so their cost is not timed.
 */
#include "BenchRatio.h"
#include "BenchStores.h"

#include <array>
#include <cstdlib>
#include <random>
#include <vector>

#include "core/base/ByteBuffer.h"
#include "core/doc/ByteStore.h"
#include "core/edit/CodedText.h"

namespace tavix {
// Encoding 64 MiB of random bytes, fragmented by 10,000 one-byte
// inserts, to coded text from the store against one pass that only counts
// the output size of the same bytes in one block with a table of 256 lengths.
namespace {
constexpr std::int32_t kLoaded = 64 << 20;
constexpr int kInserts = 10000;

const ByteStore& Fragmented()
{
    static const ByteStore store = [] {
        ByteBuffer buffer(100);
        if (!buffer.SetCapacity(kLoaded))
            std::abort();
        buffer.SetSize(kLoaded);
        std::mt19937 random(1);
        for (std::int32_t i = 0; i < kLoaded; ++i)
            buffer.Data()[i] = static_cast<std::uint8_t>(random());
        ByteStore s;
        if (!ByteStore::FromLoaded(buffer, s))
            std::abort();
        InsertAtRandom(s, kInserts, 1, 1);
        return s;
    }();
    return store;
}

const std::vector<std::uint8_t>& FragmentedBytes()
{
    static const std::vector<std::uint8_t> bytes = OneBlock(Fragmented());
    return bytes;
}

void Encode(benchmark::State& state)
{
    const ByteStore& store = Fragmented();
    const std::int64_t n = store.Size();
    // Allocated once, before timing; each pass writes over the same text.
    std::vector<char> text(static_cast<std::size_t>(EncodedTextSize(store, 0, n)));
    for (auto _ : state) {
        // Sizing counts towards the timed work.
        const std::int64_t size = EncodedTextSize(store, 0, n);
        if (size != static_cast<std::int64_t>(text.size()))
            state.SkipWithError("size changed");
        benchmark::DoNotOptimize(EncodeCodedText(store, 0, n, text.data()));
        benchmark::ClobberMemory();
    }
}

void CountBaseline(benchmark::State& state)
{
    const std::vector<std::uint8_t>& bytes = FragmentedBytes();
    std::array<std::uint8_t, 256> length{};
    // The two characters of length 2 lie within 0x20 to 0x7E, so they are tested before that
    // range. Uniform bytes average 1,212 / 256, about 4.7, which makes the text some 303 MiB.
    for (int b = 0; b < 256; ++b)
        length[b] = b == '<' || b == '\\' ? 2 : (b >= 0x20 && b <= 0x7E) || b == 0x0A || b == 0x0D ? 1 : 7;
    for (auto _ : state) {
        // The bytes 'A', '<' and 0x00 would give 1 + 1 + 2 + 7 = 11.
        std::int64_t size = 1;
        for (std::uint8_t b : bytes)
            size += length[b];
        benchmark::DoNotOptimize(size);
    }
}

const bool registered = RegisterRatioCase({ "encode", "3.0", Encode, CountBaseline, {} });
} // namespace
} // namespace tavix
