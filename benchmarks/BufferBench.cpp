/*
 * Both loops shift the same 64 MiB by one byte per pass and put one byte back at the end, so
 * RemoveAt and memmove do equal work.
 */
#include "BenchRatio.h"

#include <cstring>
#include <vector>

#include "core/base/ByteBuffer.h"

namespace tavix {
// Removing a byte near the start of a large buffer against one memmove.
namespace {
constexpr std::int32_t kSize = 64 << 20;

void RemoveNearStart(benchmark::State& state)
{
    ByteBuffer b(100);
    if (!b.SetCapacity(kSize))
        state.SkipWithError("no memory");
    b.SetSize(kSize);
    std::memset(b.Data(), 1, kSize);
    for (auto _ : state) {
        // The append restores the size to kSize, so later passes remove from an equally long
        // buffer.
        if (!b.RemoveAt(1, 1) || !b.InsertAt(b.Size(), b.Data(), 0, 1))
            state.SkipWithError("failed");
        benchmark::DoNotOptimize(b.Data());
    }
}

void MemmoveBaseline(benchmark::State& state)
{
    std::vector<std::uint8_t> v(kSize, 1);
    for (auto _ : state) {
        // 67,108,862 bytes move, those from offset 2 to the end.
        std::memmove(v.data() + 1, v.data() + 2, kSize - 2);
        v[kSize - 1] = v[0];
        benchmark::DoNotOptimize(v.data());
    }
}

const bool registered = RegisterRatioCase({ "buffer-remove", "1.5", RemoveNearStart, MemmoveBaseline, {} });
} // namespace
} // namespace tavix
