#include "BenchRatio.h"

#include <cstdlib>
#include <cstring>
#include <random>
#include <string.h>
#include <vector>

#include "doc/ByteBuffer.h"
#include "doc/ByteStore.h"

// The byte store: the memory that many small edits cost, and a scan over a
// fragmented document against the same scan over one block.
namespace {
constexpr std::int32_t kLoadedSize = 256 << 20;
const char kAbsent[] = "qZ7#kW2x";

// A store over a loaded block of kLoadedSize bytes, random when `fill`.
ByteStore Loaded(bool fill)
{
    ByteBuffer buffer(100);
    if (!buffer.SetCapacity(kLoadedSize))
        std::abort();
    buffer.SetSize(kLoadedSize);
    if (fill) {
        std::mt19937_64 random(42);
        for (std::int32_t i = 0; i < kLoadedSize; i += 8) {
            const std::uint64_t r = random();
            std::memcpy(buffer.data + i, &r, 8);
        }
        for (void* at; (at = memmem(buffer.data, kLoadedSize, kAbsent, 8)) != nullptr;)
            *static_cast<std::uint8_t*>(at) ^= 1;
    }
    ByteStore store;
    if (!ByteStore::FromLoaded(buffer, store))
        std::abort();
    return store;
}

// The store's own memory after a million one-byte inserts at random
// positions, against 64 bytes per insert. The loaded block is not counted
// (its pages are never touched).
double EditMemory()
{
    constexpr int kInserts = 1000000;
    ByteStore store = Loaded(false);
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
        ByteStore s = Loaded(true);
        std::mt19937_64 random(3);
        const std::uint8_t bytes[8] = { '.', '.', '.', '.', '.', '.', '.', '.' };
        for (int i = 0; i < 10000; ++i)
            if (!s.Insert(static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(s.Size() + 1)),
                    bytes, 1 + static_cast<std::int64_t>(random() % 8)))
                std::abort();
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
    static const std::vector<std::uint8_t> block = [] {
        const ByteStore& store = Fragmented();
        std::vector<std::uint8_t> v(static_cast<std::size_t>(store.Size()));
        if (!store.Read(0, store.Size(), v.data()))
            std::abort();
        return v;
    }();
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
