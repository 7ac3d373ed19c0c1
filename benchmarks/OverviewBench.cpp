#include "BenchEditor.h"
#include "BenchRatio.h"
#include "BenchStores.h"

#include <QApplication>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ViewTestAccess.h"
#include "app/BynexApp.h"
#include "app/DocTemplate.h"
#include "app/ViewCommands.h"
#include "core/commands/ByteHistogram.h"
#include "core/doc/FileIO.h"
#include "core/overview/EditMap.h"
#include "core/overview/SliceCounts.h"
#include "core/overview/SliceScan.h"
#include "doc/BynexDoc.h"
#include "edit/ViewInput.h"
#include "overview/OverviewModel.h"
#include "overview/OverviewStrip.h"
#include "view/BynexView.h"

namespace tavix {
// The overview and the histogram: the strip filled by its sampled pass for
// a 16 GiB file against the first paint of that file; the exact pass and
// Statistics over a 1 GiB file read on demand, its pages cached, against
// reading it with one count per byte, and the counting alone; the exact
// pass after an insert that moved every byte against the whole pass;
// painting and typing with the strip against without.
namespace {
constexpr std::int64_t kHugeSize = std::int64_t{ 16 } << 30;
constexpr std::int64_t kLargeSize = std::int64_t{ 1 } << 30;

struct Files {
    std::string dir = [] {
        char pattern[] = "/tmp/tavix-bench-overview-XXXXXX";
        if (!::mkdtemp(pattern))
            std::abort();
        return std::string(pattern);
    }();
    std::string huge = dir + "/huge.bin"; // sparse, but for a header of random bytes
    std::string large = dir + "/large.bin"; // random bytes

    Files()
    {
        std::mt19937_64 generator(42);
        WriteRandomFile(huge, std::int64_t{ 1 } << 20, generator);
        WriteRandomFile(large, kLargeSize, generator);
        if (::truncate(huge.c_str(), kHugeSize) != 0)
            std::abort();
    }
    ~Files() { (void)std::system(("rm -rf '" + dir + "'").c_str()); }
};

Files& TheFiles()
{
    static Files files;
    return files;
}

void StartEditor()
{
    tavix::StartEditor("bench_overview", TheFiles().dir + "/profile.ini");
}

// Opens the huge file in a window and paints it; with `overview`, also
// waits until the strip is filled. The window is closed untimed.
void OpenHuge(benchmark::State& state, bool overview)
{
    StartEditor();
    App().settings.showOverview = overview ? 1 : 0;
    for (auto _ : state) {
        CBynexDoc* doc = App().OpenDocumentFile(QString::fromStdString(TheFiles().huge));
        if (!doc || doc->Size() != kHugeSize || doc->Views().empty()) {
            state.SkipWithError("open failed");
            break;
        }
        doc->Views()[0]->repaint();
        if (overview) {
            const OverviewModel* model = OverviewModel::Of(doc);
            while (!model->Filled())
                QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        state.PauseTiming();
        App().DocTemplate().CloseAllDocuments();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    App().settings.showOverview = 0;
}

const ByteStore& LargeOnDemand()
{
    static const ByteStore store = [] {
        ByteStore s;
        int error = 0;
        if (LoadWholeFile(TheFiles().large.c_str(), s, error) != LoadResult::Ok || !s.File())
            std::abort();
        return s;
    }();
    return store;
}

void ExactPass(benchmark::State& state)
{
    const ByteStore& store = LargeOnDemand();
    const SliceLayout layout = SliceLayoutFor(store.Size());
    const std::atomic<bool> cancel{ false };
    for (auto _ : state) {
        float bits = 0;
        if (!ScanSlices(store, layout, 0, layout.count, true, cancel,
                [&](std::int64_t, const SliceSummary& s) { bits += s.entropy; }))
            state.SkipWithError("scan failed");
        benchmark::DoNotOptimize(bits);
    }
}

// After a byte inserted near the start, which moves every byte after it,
// the exact pass counts from the counts kept of the version before.
void ExactAfterInsert(benchmark::State& state)
{
    const ByteStore& store = LargeOnDemand();
    static const SliceCounts kept = [&store] {
        SliceCounts k{ store, SliceLayoutFor(store.Size()), {} };
        k.counts.resize(static_cast<std::size_t>(k.layout.count));
        const std::atomic<bool> cancel{ false };
        bool unreadable = false;
        if (!CountSlices(
                store, k.layout, 0, k.layout.count, nullptr, nullptr, cancel,
                [](std::int64_t, const SliceSummary&) {}, &k.counts, unreadable)
            || unreadable)
            std::abort();
        return k;
    }();
    ByteStore edited = store;
    const std::uint8_t b = 'x';
    if (!edited.Insert(100, &b, 1))
        std::abort();
    EditMap map(store.Size());
    map.Apply({ 100, 0, 1 });
    const SliceLayout layout = SliceLayoutFor(edited.Size());
    const std::atomic<bool> cancel{ false };
    for (auto _ : state) {
        float bits = 0;
        bool unreadable = false;
        if (!CountSlices(
                edited, layout, 0, layout.count, &kept, &map, cancel,
                [&](std::int64_t, const SliceSummary& s) { bits += s.entropy; }, nullptr, unreadable))
            state.SkipWithError("count failed");
        benchmark::DoNotOptimize(bits);
    }
}

// The file read in runs of 1 MiB, each counted.
void ReadAndCount(benchmark::State& state)
{
    const int fd = ::open(TheFiles().large.c_str(), O_RDONLY);
    std::vector<std::uint8_t> buffer(1 << 20);
    for (auto _ : state) {
        ByteHistogram h;
        for (std::int64_t at = 0; at < kLargeSize; at += static_cast<std::int64_t>(buffer.size())) {
            if (::pread(fd, buffer.data(), buffer.size(), at) != static_cast<ssize_t>(buffer.size())) {
                state.SkipWithError("read failed");
                break;
            }
            h.Add(buffer.data(), buffer.size());
        }
        benchmark::DoNotOptimize(h);
    }
    ::close(fd);
}

void Statistics(benchmark::State& state)
{
    const ByteStore& store = LargeOnDemand();
    for (auto _ : state) {
        const auto h = CountBytes(store, 0, store.Size());
        if (!h)
            state.SkipWithError("count failed");
        benchmark::DoNotOptimize(h);
    }
}

// The counting alone, over the same bytes in memory.
void CountOnly(benchmark::State& state)
{
    static const std::vector<std::uint8_t> bytes = OneBlock(LargeOnDemand());
    for (auto _ : state) {
        ByteHistogram h;
        h.Add(bytes.data(), bytes.size());
        benchmark::DoNotOptimize(h);
    }
}

// A view of a 16 MiB document, 1200 x 900 pixels, with its strip filled.
struct PaintScene {
    CBynexDoc doc;
    std::unique_ptr<CBynexView> view;
    OverviewStrip* strip = nullptr;

    PaintScene()
    {
        StartEditor();
        std::vector<std::uint8_t> bytes(16 << 20);
        std::mt19937 random(3);
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = (i >> 20) % 2 ? static_cast<std::uint8_t>(random())
                                     : static_cast<std::uint8_t>('a' + i % 26);
        if (!doc.Replace(0, 0, bytes.data(), static_cast<std::int64_t>(bytes.size())))
            std::abort();
        view = std::make_unique<CBynexView>(&doc, App().settings, ViewCommandMaps());
        strip = new OverviewStrip(view.get());
        view->SetSideStrip(strip);
        view->resize(1200, 900);
        view->show();
        while (!OverviewModel::Of(&doc)->Exact())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
};

// Made once and never taken down, as the editor's windows are.
PaintScene& Scene()
{
    static PaintScene* scene = new PaintScene;
    return *scene;
}

void Paint(benchmark::State& state, bool withStrip)
{
    PaintScene& scene = Scene();
    scene.strip->setVisible(withStrip);
    scene.view->SetSideStrip(scene.strip);
    QApplication::processEvents();
    for (auto _ : state)
        scene.view->repaint();
}

// A view of 256 MiB, with its strip filled or without one, for typing.
struct TypingScene {
    CBynexDoc doc;
    std::unique_ptr<CBynexView> view;

    explicit TypingScene(bool withStrip)
    {
        StartEditor();
        const std::vector<std::uint8_t> bytes(256 << 20, 0x5A);
        if (!doc.Replace(0, 0, bytes.data(), static_cast<std::int64_t>(bytes.size())))
            std::abort();
        view = std::make_unique<CBynexView>(&doc, App().settings, ViewCommandMaps());
        if (withStrip)
            view->SetSideStrip(new OverviewStrip(view.get()));
        view->resize(800, 600);
        view->show();
        if (withStrip)
            while (!OverviewModel::Of(&doc)->Exact())
                QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
};

// An overwrite of one digit in the middle of the window, as type-overwrite
// times it, with the events that follow it (the strip's passes) handled.
void Type(benchmark::State& state, bool withStrip)
{
    TypingScene scene(withStrip);
    CBynexView& view = *scene.view;
    for (auto _ : state) {
        ViewTestAccess::State(view).layout.caretOffset = 5 * 16 + 3;
        ViewTestAccess::State(view).layout.caretNibble = 0;
        OnChar(view, '7');
        QApplication::processEvents();
    }
}

const bool registered
    = RegisterRatioCase({ "overview-first", "3.0", [](benchmark::State& s) { OpenHuge(s, true); },
          [](benchmark::State& s) { OpenHuge(s, false); }, {} })
    && RegisterRatioCase({ "overview-exact", "1.5", ExactPass, ReadAndCount, {} })
    && RegisterRatioCase({ "overview-edit", "0.1", ExactAfterInsert, ExactPass, {} })
    && RegisterRatioCase({ "overview-paint", "1.2", [](benchmark::State& s) { Paint(s, true); },
        [](benchmark::State& s) { Paint(s, false); }, {} })
    && RegisterRatioCase({ "overview-typing", "1.1", [](benchmark::State& s) { Type(s, true); },
        [](benchmark::State& s) { Type(s, false); }, {} })
    && RegisterRatioCase({ "histogram", "1.2", Statistics, CountOnly, {} });
} // namespace
} // namespace tavix
