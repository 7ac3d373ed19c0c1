#include "BenchRatio.h"
#include "BenchViews.h"
#include "DocFill.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "ViewTestAccess.h"
#include "app/BynexApp.h"
#include "app/ViewCommands.h"
#include "core/view/LineComposition.h"
#include "doc/BynexDoc.h"
#include "view/BynexView.h"

namespace tavix {
// A full repaint of a 1600 x 1000 view into an offscreen image, against
// drawing the same composed lines as plain text, and for a small file
// against a large one.
namespace {
constexpr int kWidth = 1600;
constexpr int kHeight = 1000;
constexpr std::int32_t kLarge = 256 << 20;
constexpr std::int32_t kSmall = 1 << 10;

// A document of `size` bytes shown in a view laid out for the benchmark size,
// scrolled to the middle of the data; `edits` random one-byte overwrites and
// inserts in the middle MiB fragment the bytes the view shows.
struct Scene {
    SettingsRecord settings;
    CBynexDoc doc;
    std::unique_ptr<CBynexView> view;
    QImage image;

    std::int32_t size;
    std::int32_t bytesPerLine; // 0: automatic
    int edits;

    Scene(std::int32_t size, std::int32_t bytesPerLine, int edits)
        : size(size)
        , bytesPerLine(bytesPerLine)
        , edits(edits)
    {
        StartViewBench("bench_paint");
        settings.autoBytesPerLine = bytesPerLine == 0 ? kAutomaticBytesPerLine : kFixedBytesPerLine;
        if (bytesPerLine != 0)
            settings.bytesPerLine = bytesPerLine;
        if (!FillDocument(doc, size, FillMixedBytes))
            return;
        std::mt19937 random(1);
        const std::int32_t middle = size / 2 - (1 << 19);
        for (int i = 0; i < edits; ++i) {
            const std::uint8_t b = static_cast<std::uint8_t>(random());
            const std::int32_t pos = middle + static_cast<std::int32_t>(random() % (1 << 20));
            if (!doc.Replace(pos, static_cast<std::int32_t>(i % 2), &b, 1))
                return;
        }
        view = std::make_unique<CBynexView>(&doc, settings, ViewCommandMaps());
        ViewTestAccess::Layout(*view, kWidth, kHeight);
        LayoutState& l = ViewTestAccess::State(*view).layout;
        l.topLine = std::max<std::int64_t>(0, l.lineCount / 2 - l.visibleLines / 2);
        l.caretOffset = l.topLine * view->BytesPerLine() + 3;
        image = QImage(l.clientWidth, l.clientHeight, QImage::Format_RGB32);
    }

    void Paint()
    {
        QPainter p(&image);
        view->OnDraw(p);
    }
};

// Scenes are built once per run: filling 256 MiB is not what is measured.
Scene& SceneFor(std::int32_t size, std::int32_t bytesPerLine, int edits = 0)
{
    static std::vector<std::unique_ptr<Scene>> scenes;
    for (auto& s : scenes)
        if (s->size == size && s->bytesPerLine == bytesPerLine && s->edits == edits)
            return *s;
    scenes.push_back(std::make_unique<Scene>(size, bytesPerLine, edits));
    return *scenes.back();
}

void Repaint(benchmark::State& state, std::int32_t size, std::int32_t bytesPerLine, int edits = 0)
{
    Scene& scene = SceneFor(size, bytesPerLine, edits);
    if (!scene.view) {
        state.SkipWithError("no memory");
        return;
    }
    for (auto _ : state) {
        scene.Paint();
        benchmark::DoNotOptimize(scene.image.constBits());
    }
}

// The same lines, composed beforehand, drawn as plain text in one colour.
void PlainText(benchmark::State& state, int edits)
{
    Scene& scene = SceneFor(kLarge, 0, edits);
    if (!scene.view) {
        state.SkipWithError("no memory");
        return;
    }
    const LayoutState& l = scene.view->State().layout;
    const LineFormat format{ scene.view->BytesPerLine(), scene.view->OffsetLength(), l.offsetGap,
        l.hexCharGap, scene.settings.charSetFont };
    std::vector<QString> lines;
    std::string text(ComposedLineLength(format), ' ');
    for (std::int64_t line = l.topLine; line <= l.topLine + l.visibleLines; ++line)
        if (ComposeLine(scene.doc.Data(), line, format, text.data(), static_cast<int>(text.size())))
            lines.push_back(QString::fromLatin1(text.data(), static_cast<int>(text.size())));
    const int ascent = QFontMetrics(ViewTestAccess::ScreenFont(*scene.view)).ascent();
    for (auto _ : state) {
        QPainter p(&scene.image);
        p.fillRect(scene.image.rect(), Qt::white);
        p.setFont(ViewTestAccess::ScreenFont(*scene.view));
        p.setPen(Qt::black);
        for (std::size_t i = 0; i < lines.size(); ++i)
            p.drawText(2, static_cast<int>(i) * l.lineHeight + 2 + ascent, lines[i]);
        benchmark::DoNotOptimize(scene.image.constBits());
    }
}

constexpr int kEdits = 10000;
const bool registered = RegisterRatioCase({ "paint", "2.0",
    [](benchmark::State& s) { Repaint(s, kLarge, 0); }, [](benchmark::State& s) { PlainText(s, 0); }, {} });
const bool registeredFragmented = RegisterRatioCase(
    { "paint-fragmented", "2.0", [](benchmark::State& s) { Repaint(s, kLarge, 0, kEdits); },
        [](benchmark::State& s) { PlainText(s, kEdits); }, {} });
// Sixteen bytes per line, so that the small file fills the window as the large one does.
const bool registeredSize
    = RegisterRatioCase({ "paint-size", "0.9..1.1", [](benchmark::State& s) { Repaint(s, kSmall, 16); },
        [](benchmark::State& s) { Repaint(s, kLarge, 16); }, {} });
} // namespace
} // namespace tavix
