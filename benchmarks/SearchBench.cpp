#include "BenchRatio.h"
#include "BenchStores.h"

#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <random>
#include <string.h>
#include <vector>

#include "core/base/ByteBuffer.h"
#include "core/doc/ByteStore.h"
#include "core/search/ReplaceAllStore.h"
#include "core/search/SearchStore.h"

namespace tavix {
// The search over a store against glibc memmem over the same bytes in one
// block, and Replace All on a store against one memcpy pass that builds the
// same result.
namespace {
constexpr std::int32_t kReplaceSize = 16 << 20;
constexpr std::int32_t kMatches = 1000000;

// The document as loaded: one piece.
const ByteStore& OnePiece()
{
    static const ByteStore store = LoadedStore(true);
    return store;
}

// The same after 10,000 one-byte inserts at random positions: some 20,000 pieces.
const ByteStore& Fragmented()
{
    static const ByteStore store = [] {
        ByteStore s = OnePiece();
        InsertAtRandom(s, 10000, 1, 3);
        return s;
    }();
    return store;
}

void Search(benchmark::State& state, const ByteStore& store, bool down, bool matchCase)
{
    for (auto _ : state) {
        std::int64_t r = SearchStore(store, down ? 0 : store.Size(), kAbsent, down, matchCase, false);
        if (r != -1)
            state.SkipWithError("found");
        benchmark::DoNotOptimize(r);
    }
}

void Memmem(benchmark::State& state, const std::vector<std::uint8_t>& v)
{
    for (auto _ : state) {
        void* r = memmem(v.data(), v.size(), kAbsent, 8);
        if (r)
            state.SkipWithError("found");
        benchmark::DoNotOptimize(r);
    }
}

void OnePieceBaseline(benchmark::State& state)
{
    static const std::vector<std::uint8_t> block = OneBlock(OnePiece());
    Memmem(state, block);
}

void FragmentedBaseline(benchmark::State& state)
{
    static const std::vector<std::uint8_t> block = OneBlock(Fragmented());
    Memmem(state, block);
}

// 16 MiB of random bytes other than 'a', holding "ab" a million times.
struct ReplaceInput {
    std::vector<std::uint8_t> bytes;
    std::vector<std::int32_t> matches;
};

const ReplaceInput& Input()
{
    static const ReplaceInput input = [] {
        ReplaceInput in;
        in.bytes.resize(kReplaceSize);
        std::mt19937 random(7);
        for (auto& b : in.bytes)
            do
                b = static_cast<std::uint8_t>(random());
            while (b == 'a');
        const std::int64_t spacing = std::int64_t{ kReplaceSize } * 1024 / kMatches; // in 1/1024 bytes
        for (std::int32_t i = 0; i < kMatches; ++i) {
            const auto at = static_cast<std::int32_t>(i * spacing / 1024);
            in.bytes[at] = 'a';
            in.bytes[at + 1] = 'b';
            in.matches.push_back(at);
        }
        return in;
    }();
    return input;
}

// On a store loaded with the input, as one piece.
void ReplaceAll(benchmark::State& state)
{
    const ReplaceInput& in = Input();
    for (auto _ : state) {
        state.PauseTiming();
        ByteBuffer b(100);
        ByteStore store;
        if (!b.SetCapacity(kReplaceSize) || !b.SetSize(kReplaceSize))
            state.SkipWithError("no memory");
        std::memcpy(b.Data(), in.bytes.data(), kReplaceSize);
        if (!ByteStore::FromLoaded(b, store))
            state.SkipWithError("no memory");
        state.ResumeTiming();
        std::int64_t last = -1;
        if (!ReplaceAllInStore(store, 0, "ab", "xyz", true, false, &last)
            || store.Size() != kReplaceSize + kMatches)
            state.SkipWithError("failed");
        benchmark::DoNotOptimize(store);
        state.PauseTiming();
        store = ByteStore();
        state.ResumeTiming();
    }
}

// Both sides write their result to a fresh block. A fixed mmap threshold
// keeps glibc from serving one side from recycled heap pages and the other
// from new ones.
const bool fixedThreshold = mallopt(M_MMAP_THRESHOLD, 1 << 20) == 1;

void MemcpyBaseline(benchmark::State& state)
{
    const ReplaceInput& in = Input();
    if (!fixedThreshold)
        state.SkipWithError("mallopt");
    for (auto _ : state) {
        auto* out = static_cast<std::uint8_t*>(std::malloc(kReplaceSize + kMatches));
        if (!out)
            state.SkipWithError("no memory");
        std::size_t written = 0;
        std::int32_t copied = 0;
        for (std::int32_t m : in.matches) {
            std::memcpy(out + written, in.bytes.data() + copied, m - copied);
            written += m - copied;
            std::memcpy(out + written, "xyz", 3);
            written += 3;
            copied = m + 2;
        }
        std::memcpy(out + written, in.bytes.data() + copied, kReplaceSize - copied);
        benchmark::DoNotOptimize(out);
        std::free(out);
    }
}

const bool registered = RegisterRatioCase({ "search-cs", "1.2",
                            [](auto& s) { Search(s, OnePiece(), true, true); }, OnePieceBaseline, {} })
    && RegisterRatioCase(
        { "search-ci", "2.0", [](auto& s) { Search(s, OnePiece(), true, false); }, OnePieceBaseline, {} })
    && RegisterRatioCase(
        { "search-back", "2.0", [](auto& s) { Search(s, OnePiece(), false, true); }, OnePieceBaseline, {} })
    && RegisterRatioCase({ "search-fragmented", "1.5", [](auto& s) { Search(s, Fragmented(), true, true); },
        FragmentedBaseline, {} })
    && RegisterRatioCase({ "replace-all", "2.0", ReplaceAll, MemcpyBaseline, {} });
} // namespace
} // namespace tavix
