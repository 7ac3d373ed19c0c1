/*
 * Builds one window holding a filled document's view and a docked inspector, and times the same
 * caret moves in it for both sides of a ratio case. The sides share that window, built by
 * whichever runs first, so only the shown flag differs.
 */
#include "BenchRatio.h"
#include "BenchViews.h"
#include "CaretMoves.h"
#include "DocFill.h"

#include <QApplication>
#include <QMainWindow>

#include "app/BynexApp.h"
#include "app/InspectorDock.h"
#include "app/ViewCommands.h"
#include "doc/BynexDoc.h"
#include "view/BynexView.h"

namespace tavix {
// 1,000 caret moves with the inspector shown beside the view against the
// same moves with it hidden: each key is handled and painted before the next.
namespace {
constexpr int kMoves = 1000;

struct Editor {
    CBynexDoc doc;
    // The window owns the view and the dock as Qt children; these pointers only give access.
    QMainWindow* window = nullptr;
    CBynexView* view = nullptr;
    CInspectorDock* dock = nullptr;

    Editor()
    {
        CBynexApp& app = StartViewBench("bench_inspector");
        if (!FillDocument(doc, 1 << 20, FillMixedBytes))
            return;
        window = new QMainWindow;
        view = new CBynexView(&doc, app.settings, ViewCommandMaps());
        window->setCentralWidget(view);
        dock = new CInspectorDock(window);
        window->addDockWidget(Qt::RightDockWidgetArea, dock);
        dock->SetView(view);
        window->resize(1400, 900);
        window->show();
        view->setFocus();
        // Handles the events that showing and focusing queued, so they don't fall into the first
        // timed moves.
        QApplication::processEvents();
    }
};

Editor& TheEditor()
{
    static Editor editor;
    return editor;
}

void Moves(benchmark::State& state, bool shown)
{
    Editor& e = TheEditor();
    // A failed fill leaves view and dock both null, and both are dereferenced below.
    if (!e.view) {
        state.SkipWithError("no memory");
        return;
    }
    TimeCaretMoves(state, *e.view, *e.dock, shown, kMoves);
}

// Registered during static initialization; the lambdas put off creating widgets until a side runs.
const bool registered = RegisterRatioCase({ "inspector-follow", "1.5",
    [](benchmark::State& s) { Moves(s, true); }, [](benchmark::State& s) { Moves(s, false); }, {} });
} // namespace
} // namespace tavix
