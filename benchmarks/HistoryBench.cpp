#include "BenchRatio.h"
#include "ProcessMemory.h"

#include <cstdio>
#include <cstring>

#include "core/base/ByteBuffer.h"
#include "core/doc/ByteStore.h"
#include "core/doc/EditHistory.h"
#include "core/search/ReplaceAllStore.h"

namespace tavix {
// Memory under trying, undoing and trying again: Replace All of "ab" by
// "XYZ" over 1 GiB holding 4 million matches, then Undo, ten times over,
// against the same after one such cycle.
namespace {
constexpr std::int32_t kSize = 1 << 30;

// One cycle: the edit recorded as a step of the history, then undone.
void Cycle(EditHistory& history, ByteStore& present)
{
    if (!history.Reserve())
        std::abort();
    ByteStore next = present;
    std::int64_t last = 0;
    if (!ReplaceAllInStore(next, 0, "ab", "XYZ", true, false, &last))
        std::abort();
    history.Record(present, next, { 0, present.Size(), next.Size() }, 0);
    present = next;
    DocChange change;
    if (history.Undo(present, change) != EditHistory::Move::Done)
        std::abort();
}

double MeasureCycles()
{
    ByteBuffer block(1);
    if (!block.SetCapacity(kSize))
        return -1;
    block.SetSize(kSize);
    // "ab" at the start of every 256 bytes.
    for (std::int32_t at = 0; at < kSize; at += 256) {
        std::memset(block.Data() + at, 'x', 256);
        std::memcpy(block.Data() + at, "ab", 2);
    }
    ByteStore present;
    if (!ByteStore::FromLoaded(block, present))
        return -1;
    EditHistory history;
    Cycle(history, present);
    const double once = static_cast<double>(StatusKilobytes("VmRSS:")) * 1024;
    for (int i = 1; i < 10; ++i)
        Cycle(history, present);
    const double ten = static_cast<double>(StatusKilobytes("VmRSS:")) * 1024;
    if (std::getenv("TAVIX_BENCH_TIMES"))
        std::fprintf(stderr, "history-cycles once=%.0fMiB ten=%.0fMiB\n", once / 1048576, ten / 1048576);
    return ten / once;
}

[[maybe_unused]] const bool registered
    = RegisterRatioCase({ "history-cycles", "1.2", {}, {}, MeasureCycles });
} // namespace
} // namespace tavix
