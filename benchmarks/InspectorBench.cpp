#include "BenchRatio.h"
#include "DocFill.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>

#include "app/BynexApp.h"
#include "app/InspectorDock.h"
#include "doc/BynexDoc.h"
#include "view/BynexView.h"

// 1,000 caret moves with the inspector shown beside the view against the
// same moves with it hidden: each key is handled and painted before the next.
namespace {
constexpr int kMoves = 1000;

struct Editor {
    CBynexDoc doc;
    QMainWindow* window = nullptr;
    CBynexView* view = nullptr;
    CInspectorDock* dock = nullptr;

    Editor()
    {
        static int argc = 1;
        static char name[] = "bench_inspector";
        static char* argv[] = { name, nullptr };
        // Never destroyed: the keyboard device the keys bring into being must
        // not outlive the application's device list at exit.
        static QApplication* application = new QApplication(argc, argv);
        (void)application;
        static CBynexApp app;
        app.autoBytesPerLine = 0;
        app.bytesPerLine = 16;
        if (!FillDocument(doc, 1 << 20, [](std::uint8_t* bytes, std::int32_t n) {
                for (std::int32_t i = 0; i < n; ++i)
                    bytes[i] = static_cast<std::uint8_t>(i * 7 + (i >> 9));
            }))
            return;
        window = new QMainWindow;
        view = new CBynexView(&doc);
        window->setCentralWidget(view);
        dock = new CInspectorDock(window);
        window->addDockWidget(Qt::RightDockWidgetArea, dock);
        dock->SetView(view);
        window->resize(1400, 900);
        window->show();
        view->setFocus();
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
    if (!e.view) {
        state.SkipWithError("no memory");
        return;
    }
    e.dock->setVisible(shown);
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        e.view->state.layout.caretOffset = 0;
        e.view->Repaint(-1);
        QApplication::processEvents();
        state.ResumeTiming();
        for (int i = 0; i < kMoves; ++i) {
            QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
            QApplication::sendEvent(e.view, &right);
            QApplication::processEvents();
        }
    }
}

const bool registered = RegisterRatioCase({ "inspector-follow", "1.5",
    [](benchmark::State& s) { Moves(s, true); }, [](benchmark::State& s) { Moves(s, false); }, {} });
} // namespace
