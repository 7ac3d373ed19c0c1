/*
 * Times pattern searches over a piece store and the matching memmem runs over a flat copy of the
 * same bytes, so that both sides scan equal data. The data sets are function-local statics, built
 * on first use and then shared by the cases. The two absent-pattern cases must run through to the
 * end without a hit, while the counting case plants a known number of matches and checks the total
 * on both sides. A wrong result is reported as an error of the case.
 */
#include "BenchRatio.h"
#include "BenchStores.h"

#include <cstring>
#include <random>
#include <string.h>
#include <vector>

#include "core/base/ByteBuffer.h"
#include "core/doc/ByteStore.h"
#include "core/search/SearchPattern.h"
#include "core/search/SearchStore.h"

namespace tavix {
// Byte patterns over a store against glibc memmem over the same bytes in one
// block: an absent pattern of 8 bytes, the same with two wildcards against
// memmem for its first 4 fixed bytes, and the count of a pattern with a
// million matches against memmem finding them all.
namespace {
constexpr std::int32_t kCountSize = 64 << 20;
constexpr std::int32_t kMatches = 1000000;
constexpr std::uint8_t kCounted[] = { 0x7F, 0x45, 0x4C, 0x46 };

const ByteStore& OnePiece()
{
    static const ByteStore store = LoadedStore(true);
    return store;
}

const std::vector<std::uint8_t>& Block()
{
    static const std::vector<std::uint8_t> block = OneBlock(OnePiece());
    return block;
}

// Leaves the mask as constructed; Count relies on this to mean that the given bytes must match
// exactly.
SearchPattern Pattern(const std::uint8_t* bytes, std::size_t count)
{
    SearchPattern p;
    p.bytes.assign(bytes, bytes + count);
    return p;
}

// 4 bytes the random data does not hold, the fixed start of the wildcard pattern.
const std::vector<std::uint8_t>& AbsentPrefix()
{
    static const std::vector<std::uint8_t> prefix = [] {
        std::vector<std::uint8_t> p(kAbsent, kAbsent + 4);
        // A hit raises the last byte by one: if the prefix ends in 0x10 and is present, 0x11 is
        // tried next. The absence of the 8-byte text alone would not rule out its first 4 bytes.
        while (memmem(Block().data(), Block().size(), p.data(), 4))
            ++p[3];
        return p;
    }();
    return prefix;
}

// The prefix, two wildcards, and two more fixed bytes.
const SearchPattern& WildPattern()
{
    static const SearchPattern pattern = [] {
        const std::vector<std::uint8_t>& start = AbsentPrefix();
        SearchPattern p;
        // The two zeros are placeholders, since the mask is 0 at the same positions. As the fixed
        // prefix is absent, the whole pattern is too, which is why Search can expect -1.
        p.bytes = { start[0], start[1], start[2], start[3], 0, 0, 0x32, 0x78 };
        p.mask = { 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF };
        return p;
    }();
    return pattern;
}

void Search(benchmark::State& state, const SearchPattern& pattern)
{
    for (auto _ : state) {
        std::int64_t r = SearchStore(OnePiece(), 0, pattern, true);
        if (r != -1)
            state.SkipWithError("found");
        benchmark::DoNotOptimize(r);
    }
}

void Memmem(benchmark::State& state, const void* needle, std::size_t length)
{
    for (auto _ : state) {
        void* r = memmem(Block().data(), Block().size(), needle, length);
        if (r)
            state.SkipWithError("found");
        benchmark::DoNotOptimize(r);
    }
}

// 64 MiB of random bytes holding kCounted a million times and nowhere else.
const std::vector<std::uint8_t>& CountBytes()
{
    static const std::vector<std::uint8_t> bytes = [] {
        std::vector<std::uint8_t> b(kCountSize);
        std::mt19937 random(11);
        for (auto& x : b)
            x = static_cast<std::uint8_t>(random());
        // Stray matches go before the planting, which they would otherwise falsify. Flipping the
        // low bit turns 0x7F into 0x7E, a byte the pattern does not hold, so a flip cannot create
        // a new match and the rescan from the start ends.
        for (void* at; (at = memmem(b.data(), b.size(), kCounted, 4)) != nullptr;)
            *static_cast<std::uint8_t*>(at) ^= 1;
        // 67108864 * 1024 / 1000000 gives 68719, about 67.1 bytes, so copies land at 0, 67, 134
        // and so on, the last at 67108331, inside the block. The product with i exceeds 32 bits,
        // hence the 64-bit type.
        const std::int64_t spacing = std::int64_t{ kCountSize } * 1024 / kMatches; // in 1/1024 bytes
        for (std::int32_t i = 0; i < kMatches; ++i)
            std::memcpy(b.data() + i * spacing / 1024, kCounted, 4);
        return b;
    }();
    return bytes;
}

const ByteStore& CountStore()
{
    static const ByteStore store = [] {
        ByteBuffer buffer(100);
        ByteStore s;
        if (!buffer.SetCapacity(kCountSize) || !buffer.SetSize(kCountSize))
            std::abort();
        std::memcpy(buffer.Data(), CountBytes().data(), kCountSize);
        if (!ByteStore::FromLoaded(buffer, s))
            std::abort();
        return s;
    }();
    return store;
}

void Count(benchmark::State& state)
{
    const SearchPattern pattern = Pattern(kCounted, 4);
    for (auto _ : state) {
        std::int64_t count = 0;
        if (!CountMatches(CountStore(), pattern, &count) || count != kMatches)
            state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(count);
    }
}

void MemmemCount(benchmark::State& state)
{
    const std::vector<std::uint8_t>& b = CountBytes();
    for (auto _ : state) {
        std::int64_t count = 0;
        const std::uint8_t* end = b.data() + b.size();
        // Going on 4 bytes after a hit loses nothing: 0x7F occurs only at the start of the
        // pattern, so two matches cannot overlap.
        for (const std::uint8_t* at = b.data(); (at = static_cast<const std::uint8_t*>(memmem(
                                                     at, static_cast<std::size_t>(end - at), kCounted, 4)))
             != nullptr;
             at += 4)
            ++count;
        if (count != kMatches)
            state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(count);
    }
}

const bool registered
    = RegisterRatioCase({ "search-hex", "1.2",
          [](auto& s) { Search(s, Pattern(reinterpret_cast<const std::uint8_t*>(kAbsent), 8)); },
          [](auto& s) { Memmem(s, kAbsent, 8); }, {} })
    && RegisterRatioCase({ "search-wild", "3.0", [](auto& s) { Search(s, WildPattern()); },
        [](auto& s) { Memmem(s, AbsentPrefix().data(), 4); }, {} })
    && RegisterRatioCase({ "count", "1.5", Count, MemmemCount, {} });
} // namespace
} // namespace tavix
