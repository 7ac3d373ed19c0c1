#include "BenchRatio.h"
#include "BenchStores.h"
#include "DocFill.h"

#include <malloc.h>

#include <cstdlib>
#include <random>

#include "core/search/ReplaceAllStore.h"
#include "doc/BynexDoc.h"

namespace tavix {
// Undo and the history: an undo switches versions, whatever the step did,
// and a step keeps only what it changed.
namespace {
constexpr std::int32_t kReplaceSize = 16 << 20;
constexpr std::int32_t kMatches = 1000000;

// A document holding `size` bytes from `fill`, as a loaded file's.
template <class Fill> void Load(CBynexDoc& doc, std::int32_t size, Fill fill)
{
    if (!FillDocument(doc, size, [&fill](std::uint8_t* bytes, std::int32_t) { fill(bytes); }))
        std::abort();
}

// 16 MiB of zeros with "ab" at 1,000,000 places spread over them.
void LoadMatches(CBynexDoc& doc)
{
    Load(doc, kReplaceSize, [](std::uint8_t* bytes) {
        std::memset(bytes, 0, kReplaceSize);
        const std::int64_t spacing = std::int64_t{ kReplaceSize } * 1024 / kMatches;
        for (std::int32_t i = 0; i < kMatches; ++i) {
            const auto at = static_cast<std::int32_t>(i * spacing / 1024);
            bytes[at] = 'a';
            bytes[at + 1] = 'b';
        }
    });
}

bool ReplaceAll(CBynexDoc& doc)
{
    return doc.Edit([](ByteStore& data) -> std::optional<DocChange> {
        const std::int64_t before = data.Size();
        std::int64_t last = -1;
        if (!ReplaceAllInStore(data, 0, "ab", "xyz", true, false, &last))
            return std::nullopt;
        return DocChange{ 0, before, data.Size() };
    });
}

void UndoReplaceAll(benchmark::State& state)
{
    CBynexDoc doc;
    LoadMatches(doc);
    if (!ReplaceAll(doc))
        state.SkipWithError("not replaced");
    for (auto _ : state) {
        if (!doc.Undo(nullptr))
            state.SkipWithError("not undone");
        state.PauseTiming();
        if (!doc.Redo(nullptr))
            state.SkipWithError("not redone");
        state.ResumeTiming();
    }
}

void ReplaceAllItself(benchmark::State& state)
{
    CBynexDoc doc;
    LoadMatches(doc);
    for (auto _ : state) {
        if (!ReplaceAll(doc) || doc.Size() != kReplaceSize + kMatches)
            state.SkipWithError("not replaced");
        state.PauseTiming();
        if (!doc.Undo(nullptr))
            state.SkipWithError("not undone");
        state.ResumeTiming();
    }
}

// One byte inserted at offset 0, as an insert-mode keystroke does, then
// undone; the loaded block's pages are never touched.
void UndoInsert(benchmark::State& state, std::int32_t size)
{
    CBynexDoc doc;
    Load(doc, size, [](std::uint8_t*) {});
    const std::uint8_t typed = '7';
    if (!doc.Replace(0, 0, &typed, 1))
        state.SkipWithError("not typed");
    for (auto _ : state) {
        if (!doc.Undo(nullptr))
            state.SkipWithError("not undone");
        state.PauseTiming();
        if (!doc.Redo(nullptr))
            state.SkipWithError("not redone");
        state.ResumeTiming();
    }
}

// Heap bytes in use, the large blocks mapped on their own included.
double HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

// The heap the history holds after 100,000 one-byte overwrites at random
// places of 256 MiB: the heap with the history less the heap once it is
// forgotten, against 256 bytes per step.
double HistoryMemory()
{
    constexpr int kSteps = 100000;
    CBynexDoc doc;
    Load(doc, kLoadedSize, [](std::uint8_t*) {});
    std::mt19937_64 random(1);
    for (int i = 0; i < kSteps; ++i) {
        const auto b = static_cast<std::uint8_t>(i);
        if (!doc.Replace(static_cast<std::int32_t>(random() % kLoadedSize), 1, &b, 1))
            std::abort();
    }
    const double withHistory = HeapInUse();
    doc.StartHistory();
    return (withHistory - HeapInUse()) / (256.0 * kSteps);
}

const bool registered = RegisterRatioCase({ "undo-replace-all", "0.1", UndoReplaceAll, ReplaceAllItself, {} })
    && RegisterRatioCase({ "undo-insert", "0.5..2.0", [](benchmark::State& s) { UndoInsert(s, kLoadedSize); },
        [](benchmark::State& s) { UndoInsert(s, 1 << 10); }, {} })
    && RegisterRatioCase({ "history-memory", "1.0", {}, {}, HistoryMemory });
} // namespace
} // namespace tavix
