#include "BenchRatio.h"

#include <cstdlib>

#include "core/app/SettingsRecord.h"
#include "core/base/ByteBuffer.h"
#include "core/doc/ByteStore.h"
#include "core/edit/DataEntry.h"

namespace tavix {
// One insert-mode keystroke at the start of a store: its cost must not grow
// with the document, 256 MiB against 1 KiB.
namespace {
constexpr std::int32_t kSmall = 1 << 10;
constexpr std::int32_t kLarge = 256 << 20;

// A store over a loaded block of `size` bytes, whose pages are never touched.
ByteStore Loaded(std::int32_t size)
{
    ByteBuffer buffer(100);
    ByteStore store;
    if (!buffer.SetCapacity(size) || !buffer.SetSize(size) || !ByteStore::FromLoaded(buffer, store))
        std::abort();
    return store;
}

// Each keystroke types into the same version again, a new digit at offset 0.
void InsertAtStart(benchmark::State& state, std::int32_t size)
{
    const ByteStore base = Loaded(size);
    ViewState view;
    view.layout.visibleColumns = 80;
    view.layout.visibleLines = 40;
    view.edit.insertMode = true;
    const EditGeometry geometry{ 16, 6 };
    for (auto _ : state) {
        ByteStore data = base;
        view.layout.caretOffset = 0;
        view.edit.pendingNibble = false;
        const EntryResult r = TypeChar(data, view, geometry, { kCharSetAnsi, false }, '7');
        if (!r.modified)
            state.SkipWithError("not typed");
        benchmark::DoNotOptimize(data.Size());
    }
}

const bool registered = RegisterRatioCase(
    { "type-insert-store", "0.5..2.0", [](benchmark::State& s) { InsertAtStart(s, kLarge); },
        [](benchmark::State& s) { InsertAtStart(s, kSmall); }, {} });
} // namespace
} // namespace tavix
