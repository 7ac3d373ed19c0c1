#include "BenchRatio.h"
#include "BenchViews.h"
#include "DocFill.h"

#include <QImage>
#include <QPainter>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ViewTestAccess.h"
#include "app/ViewCommands.h"
#include "core/doc/ChangedBytes.h"
#include "core/doc/FileIO.h"
#include "doc/BynexDoc.h"
#include "view/BynexView.h"

namespace tavix {
// Changed bytes and marks: painting a page among 100,000 scattered edits
// against the same page without them; an insert at the start with 100,000
// marked ranges against one without marks; Next change to the last byte
// of a 16 GiB file against a 1 MiB one, both read on demand.
namespace {
constexpr int kMany = 100000;
// Small enough that the page painted holds dozens of the changed bytes.
constexpr std::int32_t kPaintSize = 4 << 20;

// A document of kPaintSize bytes, `edits` random one-byte overwrites made
// since it was loaded, in a 1600 x 1000 view on its middle.
struct PaintScene {
    CBynexDoc doc;
    std::unique_ptr<CBynexView> view;
    QImage image;

    explicit PaintScene(int edits)
    {
        CBynexApp& app = StartViewBench("bench_marks");
        if (!FillDocument(doc, kPaintSize, FillMixedBytes))
            return;
        doc.SetChangedColors({ kDefaultChangedColor, kDefaultInsertedColor });
        std::mt19937 random(1);
        for (int i = 0; i < edits; ++i) {
            const std::uint8_t b = static_cast<std::uint8_t>(random());
            if (!doc.Overwrite(static_cast<std::int64_t>(random() % kPaintSize), &b, 1))
                return;
        }
        view = std::make_unique<CBynexView>(&doc, app.settings, ViewCommandMaps());
        ViewTestAccess::Layout(*view, 1600, 1000);
        LayoutState& l = ViewTestAccess::State(*view).layout;
        l.topLine = l.lineCount / 2;
        image = QImage(l.clientWidth, l.clientHeight, QImage::Format_RGB32);
    }
};

void Paint(benchmark::State& state, int edits)
{
    static std::unique_ptr<PaintScene> scenes[2];
    std::unique_ptr<PaintScene>& scene = scenes[edits > 0 ? 1 : 0];
    if (!scene)
        scene = std::make_unique<PaintScene>(edits);
    if (!scene->view) {
        state.SkipWithError("no memory");
        return;
    }
    for (auto _ : state) {
        QPainter p(&scene->image);
        scene->view->OnDraw(p);
        benchmark::DoNotOptimize(scene->image.constBits());
    }
}

// One byte inserted at offset 0 through the document, again and again.
void InsertAtStart(benchmark::State& state, int ranges)
{
    StartViewBench("bench_marks");
    CBynexDoc doc;
    if (!FillDocument(doc, 1 << 20, FillMixedBytes)) {
        state.SkipWithError("no memory");
        return;
    }
    doc.ChangeMarks([&](DocMarks& marks) {
        for (int i = 0; i < ranges; ++i)
            marks.AddRange(10 * i, 10 * i + 5, { "r", 0xFFE0B0, "" });
        return true;
    });
    const std::uint8_t b = 0x42;
    for (auto _ : state)
        if (!doc.Replace(0, 0, &b, 1)) {
            state.SkipWithError("no memory");
            break;
        }
}

// A sparse file of `size` bytes whose last byte is changed, and the
// version it was opened as.
struct ChangedAtEnd {
    std::string path;
    ByteStore present;
    SavedVersion saved;

    explicit ChangedAtEnd(std::int64_t size)
    {
        char pattern[] = "/tmp/tavix-bench-change-XXXXXX";
        const int fd = ::mkstemp(pattern);
        if (fd < 0 || ::ftruncate(fd, size) != 0)
            std::abort();
        ::close(fd);
        path = pattern;
        // Both files are read on demand, so that only their size differs.
        const OnDemandThresholdScope onDemand(0);
        int error = 0;
        if (LoadWholeFile(path.c_str(), present, error) != LoadResult::Ok || !present.ReadsFiles())
            std::abort();
        saved = SavedVersion(present);
        const std::uint8_t b = 1;
        if (!present.Replace(size - 1, 1, &b, 1))
            std::abort();
    }
    ~ChangedAtEnd() { ::unlink(path.c_str()); }
};

void NextChangeIn(benchmark::State& state, const ChangedAtEnd& file)
{
    for (auto _ : state) {
        const std::optional<std::int64_t> at = file.saved.Next(file.present, 0);
        if (at != file.present.Size() - 1)
            state.SkipWithError("not found");
        benchmark::DoNotOptimize(at);
    }
}

void NextChange(benchmark::State& state, std::int64_t size)
{
    static std::vector<std::unique_ptr<ChangedAtEnd>> files;
    for (const auto& f : files)
        if (f->present.Size() == size)
            return NextChangeIn(state, *f);
    files.push_back(std::make_unique<ChangedAtEnd>(size));
    NextChangeIn(state, *files.back());
}

const bool registeredPaint = RegisterRatioCase({ "paint-changed", "1.3",
    [](benchmark::State& s) { Paint(s, kMany); }, [](benchmark::State& s) { Paint(s, 0); }, {} });
const bool registeredFollow
    = RegisterRatioCase({ "marks-follow", "2.0", [](benchmark::State& s) { InsertAtStart(s, kMany); },
        [](benchmark::State& s) { InsertAtStart(s, 0); }, {} });
const bool registeredNext = RegisterRatioCase(
    { "next-change", "0.5..2.0", [](benchmark::State& s) { NextChange(s, std::int64_t{ 16 } << 30); },
        [](benchmark::State& s) { NextChange(s, 1 << 20); }, {} });
} // namespace
} // namespace tavix
