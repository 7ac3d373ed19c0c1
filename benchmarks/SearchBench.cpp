#include "BenchRatio.h"

#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <random>
#include <string.h>
#include <vector>

#include "doc/ByteBuffer.h"
#include "search/ReplaceAllBytes.h"
#include "search/SearchBytes.h"

// The scan against glibc memmem over the same bytes, and Replace All
// against one memcpy pass that builds the same result.
namespace {
constexpr std::int32_t kSearchSize = 256 << 20;
constexpr std::int32_t kReplaceSize = 16 << 20;
constexpr std::int32_t kMatches = 1000000;
const char kAbsent[] = "qZ7#kW2x";

const std::vector<std::uint8_t>& RandomBytes()
{
    static const std::vector<std::uint8_t> bytes = [] {
        std::vector<std::uint8_t> v(kSearchSize);
        std::mt19937_64 random(42);
        for (std::size_t i = 0; i < v.size(); i += 8) {
            const std::uint64_t r = random();
            std::memcpy(v.data() + i, &r, 8);
        }
        // The text must be absent: break every occurrence.
        for (void* at; (at = memmem(v.data(), v.size(), kAbsent, 8)) != nullptr;)
            *static_cast<std::uint8_t*>(at) ^= 1;
        return v;
    }();
    return bytes;
}

void Search(benchmark::State& state, bool down, bool matchCase)
{
    const auto& v = RandomBytes();
    for (auto _ : state) {
        std::int32_t r
            = SearchBytes(v.data(), kSearchSize, down ? 0 : kSearchSize, kAbsent, down, matchCase, false);
        if (r != -1)
            state.SkipWithError("found");
        benchmark::DoNotOptimize(r);
    }
}

void MemmemBaseline(benchmark::State& state)
{
    const auto& v = RandomBytes();
    for (auto _ : state) {
        void* r = memmem(v.data(), v.size(), kAbsent, 8);
        if (r)
            state.SkipWithError("found");
        benchmark::DoNotOptimize(r);
    }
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

void ReplaceAll(benchmark::State& state)
{
    const ReplaceInput& in = Input();
    for (auto _ : state) {
        state.PauseTiming();
        ByteBuffer b(100);
        if (!b.SetCapacity(kReplaceSize) || !b.SetSize(kReplaceSize))
            state.SkipWithError("no memory");
        std::memcpy(b.data, in.bytes.data(), kReplaceSize);
        state.ResumeTiming();
        std::int32_t last = -1;
        if (!ReplaceAllBytes(b, 0, "ab", "xyz", true, false, &last) || b.Size() != kReplaceSize + kMatches)
            state.SkipWithError("failed");
        benchmark::DoNotOptimize(b.data);
        state.PauseTiming();
        b.Clear();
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

const bool registered
    = RegisterRatioCase({ "search-cs", "1.2", [](auto& s) { Search(s, true, true); }, MemmemBaseline, {} })
    && RegisterRatioCase({ "search-ci", "2.0", [](auto& s) { Search(s, true, false); }, MemmemBaseline, {} })
    && RegisterRatioCase(
        { "search-back", "2.0", [](auto& s) { Search(s, false, true); }, MemmemBaseline, {} })
    && RegisterRatioCase({ "replace-all", "2.0", ReplaceAll, MemcpyBaseline, {} });
} // namespace
