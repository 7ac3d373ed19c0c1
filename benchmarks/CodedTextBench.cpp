#include "BenchRatio.h"

#include <array>
#include <cstdlib>
#include <random>
#include <vector>

#include "edit/CodedText.h"

// Encoding 64 MiB of random bytes to coded text against one pass that only
// counts the output size with a table of 256 lengths.
namespace {
constexpr std::int64_t kSize = 64 << 20;

const std::vector<std::uint8_t>& RandomBytes()
{
    static const std::vector<std::uint8_t> bytes = [] {
        std::vector<std::uint8_t> v(kSize);
        std::mt19937 random(1);
        for (auto& b : v)
            b = static_cast<std::uint8_t>(random());
        return v;
    }();
    return bytes;
}

void Encode(benchmark::State& state)
{
    const std::vector<std::uint8_t>& bytes = RandomBytes();
    std::vector<char> text(static_cast<std::size_t>(EncodedTextSize(bytes.data(), kSize)));
    for (auto _ : state) {
        const std::int64_t size = EncodedTextSize(bytes.data(), kSize);
        if (size != static_cast<std::int64_t>(text.size()))
            state.SkipWithError("size changed");
        benchmark::DoNotOptimize(EncodeCodedText(bytes.data(), kSize, text.data()));
        benchmark::ClobberMemory();
    }
}

void CountBaseline(benchmark::State& state)
{
    const std::vector<std::uint8_t>& bytes = RandomBytes();
    std::array<std::uint8_t, 256> length{};
    for (int b = 0; b < 256; ++b)
        length[b] = b == '<' || b == '\\' ? 2 : (b >= 0x20 && b <= 0x7E) || b == 0x0A || b == 0x0D ? 1 : 7;
    for (auto _ : state) {
        std::int64_t size = 1;
        for (std::uint8_t b : bytes)
            size += length[b];
        benchmark::DoNotOptimize(size);
    }
}

const bool registered = RegisterRatioCase({ "encode", "3.0", Encode, CountBaseline, {} });
} // namespace
