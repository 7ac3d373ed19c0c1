#include "BenchRatio.h"

#include <cstdlib>
#include <cstring>

#include "core/base/ByteBuffer.h"
#include "core/doc/ByteStore.h"
#include "core/edit/PasteCopies.h"

namespace tavix {
// Inserting a million copies of 16 bytes at the start of a store of 1 MiB
// against building the same result with memcpy into one block.
namespace {
constexpr std::int32_t kDocument = 1 << 20;
constexpr std::int32_t kCopies = 1000000;
constexpr std::int32_t kData = 16;
const std::uint8_t kBytes[kData] = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 };

void PasteSpecial(benchmark::State& state)
{
    for (auto _ : state) {
        // A new document each time: the copies go to its add buffer.
        state.PauseTiming();
        ByteBuffer loaded(100);
        ByteStore document;
        if (!loaded.SetCapacity(kDocument) || !loaded.SetSize(kDocument))
            state.SkipWithError("no memory");
        std::memset(loaded.Data(), 0x55, kDocument);
        if (!ByteStore::FromLoaded(loaded, document))
            state.SkipWithError("no memory");
        state.ResumeTiming();
        if (PasteCopies(document, { kBytes, kData, kCopies, 0, 0, PasteMode::Insert })
            != PasteOutcome::Pasted)
            state.SkipWithError("failed");
        benchmark::DoNotOptimize(document.Size());
        state.PauseTiming();
        document = ByteStore();
        state.ResumeTiming();
    }
}

void MemcpyBaseline(benchmark::State& state)
{
    auto* document = static_cast<std::uint8_t*>(std::malloc(kDocument));
    std::memset(document, 0x55, kDocument);
    for (auto _ : state) {
        auto* block = static_cast<std::uint8_t*>(std::malloc(std::size_t{ kCopies } * kData + kDocument));
        for (std::int32_t i = 0; i < kCopies; ++i)
            std::memcpy(block + static_cast<std::size_t>(i) * kData, kBytes, kData);
        std::memcpy(block + std::size_t{ kCopies } * kData, document, kDocument);
        benchmark::DoNotOptimize(block);
        std::free(block);
    }
    std::free(document);
}

const bool registered = RegisterRatioCase({ "paste-special", "2.0", PasteSpecial, MemcpyBaseline, {} });
} // namespace
} // namespace tavix
