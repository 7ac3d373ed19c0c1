/*
 * Two timed loops hash equal bytes: one has ComputeChecksums work from a fragmented store, the
 * other hashes a contiguous copy of that store. Both inputs are built on first use and kept for
 * later runs.
 */
#include "BenchRatio.h"
#include "BenchStores.h"

#include <QByteArrayView>
#include <QCryptographicHash>

#include <vector>

#include "commands/Checksums.h"

namespace tavix {
// SHA-256 of a 256 MiB document through the store, which crosses some
// 2,000 pieces, against QCryptographicHash over the same bytes in one block.
namespace {
const ByteStore& Document()
{
    static const ByteStore store = [] {
        ByteStore s = LoadedStore(true);
        // An insert inside a piece splits it and adds two, so 1,000 inserts turn one piece into at
        // most 2,001.
        InsertAtRandom(s, 1000, 64, 5);
        return s;
    }();
    return store;
}

void ThroughTheStore(benchmark::State& state)
{
    const ByteStore& store = Document();
    for (auto _ : state) {
        const auto sums = ComputeChecksums(store, 0, store.Size(), { ChecksumKind::Sha256 });
        if (!sums)
            state.SkipWithError("no checksum");
        benchmark::DoNotOptimize(sums);
    }
}

void OneBlockHash(benchmark::State& state)
{
    // Made before the loop starts, so the copying is not timed.
    static const std::vector<std::uint8_t> block = OneBlock(Document());
    for (auto _ : state) {
        const QByteArray sum = QCryptographicHash::hash(
            QByteArrayView(reinterpret_cast<const char*>(block.data()), static_cast<qsizetype>(block.size())),
            QCryptographicHash::Sha256);
        benchmark::DoNotOptimize(sum);
    }
}

const bool registered = RegisterRatioCase({ "checksum-sha256", "1.1", ThroughTheStore, OneBlockHash, {} });
} // namespace
} // namespace tavix
