#include "BenchRatio.h"
#include "BenchViews.h"
#include "DocFill.h"

#include <QApplication>
#include <QKeyEvent>

#include <memory>

#include "ViewTestAccess.h"
#include "app/BynexApp.h"
#include "app/ViewCommands.h"
#include "doc/BynexDoc.h"
#include "view/BynexView.h"

namespace tavix {
// A burst of queued Page Down keys on a large document, until the view is
// idle, against ten full repaints of the same view: queued paints merge, so
// the burst costs about one paint, not one per key.
namespace {
constexpr std::int32_t kLarge = 256 << 20;
constexpr int kKeys = 200;
constexpr int kRepaints = 10;

// Counts the keys the view has been given.
class KeyCounter : public QObject {
public:
    int keys = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        keys += event->type() == QEvent::KeyPress;
        return false;
    }
};

struct Editor {
    CBynexDoc doc;
    std::unique_ptr<CBynexView> view;
    KeyCounter counter;

    Editor()
    {
        CBynexApp& app = StartViewBench("bench_keys");
        if (!FillDocument(doc, kLarge, FillMixedBytes))
            return;
        view = std::make_unique<CBynexView>(&doc, app.settings, ViewCommandMaps());
        view->installEventFilter(&counter);
        ShowBenchView(*view);
    }

    // Back to the top without painting, so every burst scrolls the same way.
    void Rewind()
    {
        ViewTestAccess::State(*view).layout.topLine = 0;
        ViewTestAccess::State(*view).layout.caretOffset = 0;
        ViewTestAccess::UpdateVScrollPos(*view);
        QApplication::processEvents();
    }
};

Editor& TheEditor()
{
    static Editor editor;
    return editor;
}

void Burst(benchmark::State& state)
{
    Editor& e = TheEditor();
    if (!e.view) {
        state.SkipWithError("no memory");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        e.Rewind();
        e.counter.keys = 0;
        state.ResumeTiming();
        for (int i = 0; i < kKeys; ++i)
            QCoreApplication::postEvent(
                e.view.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier));
        // The keys, then the paint they queued.
        while (e.counter.keys < kKeys)
            QApplication::processEvents();
        QApplication::processEvents();
    }
}

void Repaints(benchmark::State& state)
{
    Editor& e = TheEditor();
    if (!e.view) {
        state.SkipWithError("no memory");
        return;
    }
    for (auto _ : state)
        for (int i = 0; i < kRepaints; ++i)
            e.view->repaint();
}

const bool registered = RegisterRatioCase({ "pagedown-burst", "1.0", Burst, Repaints, {} });
} // namespace
} // namespace tavix
