#include "BenchRatio.h"
#include "BenchStores.h"

#include <cstdlib>
#include <random>
#include <string.h>
#include <vector>

#include "core/doc/ByteStore.h"

namespace tavix {
// The byte store: the memory that many small edits cost, and a scan over a
// fragmented document against the same scan over one block.
namespace {
// The store's own memory after a million one-byte inserts at random
// positions, against 64 bytes per insert. The loaded block is not counted
// (its pages are never touched).
double EditMemory()
{
    constexpr int kInserts = 1000000;
    ByteStore store = LoadedStore(false);
    std::mt19937_64 random(1);
    for (int i = 0; i < kInserts; ++i) {
        const auto b = static_cast<std::uint8_t>(i);
        if (!store.Insert(
                static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(store.Size() + 1)), &b, 1))
            std::abort();
    }
    return static_cast<double>(store.MemoryUsed()) / (64.0 * kInserts);
}

// 10,000 random inserts of a few bytes (none of which can complete the text
// searched for), so the scan crosses some 20,000 pieces.
const ByteStore& Fragmented()
{
    static const ByteStore store = [] {
        ByteStore s = LoadedStore(true);
        InsertAtRandom(s, 10000, 8, 3);
        return s;
    }();
    return store;
}

void ScanChunks(benchmark::State& state)
{
    const ByteStore& store = Fragmented();
    for (auto _ : state) {
        bool found = false;
        store.ForEachChunk(0, store.Size(), [&](const std::uint8_t* bytes, std::size_t length) {
            found = memmem(bytes, length, kAbsent, 8) != nullptr;
            return !found;
        });
        if (found)
            state.SkipWithError("found");
        benchmark::DoNotOptimize(found);
    }
}

void ScanOneBlock(benchmark::State& state)
{
    static const std::vector<std::uint8_t> block = OneBlock(Fragmented());
    for (auto _ : state) {
        void* r = memmem(block.data(), block.size(), kAbsent, 8);
        if (r)
            state.SkipWithError("found");
        benchmark::DoNotOptimize(r);
    }
}

const bool registered = RegisterRatioCase({ "edit-memory", "1.0", {}, {}, EditMemory })
    && RegisterRatioCase({ "store-scan", "1.2", ScanChunks, ScanOneBlock, {} });
} // namespace
} // namespace tavix
