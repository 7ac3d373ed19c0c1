/*
 * Times single keystrokes and a one-byte cut on a shown view, once over 256 MiB and once over 1
 * KiB, and registers each pair as a ratio case. Each timed function builds its own Editor, which
 * starts the shared application on first use, fills a document and opens a view on it. The loops
 * then set the caret through ViewTestAccess before each input, because the previous one may have
 * moved it.
 */
#include "BenchRatio.h"
#include "DocFill.h"

#include <QApplication>

#include <cstring>
#include <memory>

#include "ViewTestAccess.h"
#include "app/BynexApp.h"
#include "app/ViewCommands.h"
#include "core/res/CommandIds.h"
#include "doc/BynexDoc.h"
#include "edit/ViewInput.h"
#include "view/BynexView.h"

namespace tavix {
// One keystroke on a real view: its cost must not grow with the file.
namespace {

constexpr std::int32_t kSmall = 1 << 10;
constexpr std::int32_t kLarge = 256 << 20;

const SettingsRecord& EnsureApplication()
{
    // Static because QApplication keeps references to argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = { name, nullptr };
    static QApplication application(argc, argv);
    static CBynexApp app;
    app.settings.autoBytesPerLine = kFixedBytesPerLine;
    app.settings.bytesPerLine = 16;
    return app.settings;
}

// The document is declared before the view that points to it, so the view is destroyed first. A
// null view is the sign that filling failed, and callers must test it.
struct Editor {
    CBynexDoc doc;
    std::unique_ptr<CBynexView> view;

    explicit Editor(std::int32_t size)
    {
        const SettingsRecord& settings = EnsureApplication();
        if (!FillDocument(doc, size, [](std::uint8_t* bytes, std::int32_t n) {
                std::memset(bytes, 0x5A, static_cast<std::size_t>(n));
            }))
            return;
        view = std::make_unique<CBynexView>(&doc, settings, ViewCommandMaps());
        view->resize(800, 600);
        view->show();
    }
};

// An overwrite of one digit in the middle of the window, repainting its line.
void Overwrite(benchmark::State& state, std::int32_t size)
{
    Editor e(size);
    if (!e.view) {
        state.SkipWithError("no memory");
        return;
    }
    for (auto _ : state) {
        // With 16 bytes per line this is offset 83, the fourth byte of the sixth line.
        ViewTestAccess::State(*e.view).layout.caretOffset = 5 * 16 + 3;
        ViewTestAccess::State(*e.view).layout.caretNibble = 0;
        OnChar(*e.view, '7');
    }
}

void InsertAtStart(benchmark::State& state, std::int32_t size)
{
    Editor e(size);
    if (!e.view) {
        state.SkipWithError("no memory");
        return;
    }
    ViewTestAccess::State(*e.view).edit.insertMode = true;
    for (auto _ : state) {
        ViewTestAccess::State(*e.view).layout.caretOffset = 0;
        // Clears any half-typed byte, so that each key starts a new one instead of completing the
        // last. Nothing is taken out between rounds.
        ViewTestAccess::State(*e.view).edit.pendingNibble = false;
        OnChar(*e.view, '7');
    }
}

// A Cut of the byte at offset 0, put back untimed so the size stays.
void RemoveFront(benchmark::State& state, std::int32_t size)
{
    Editor e(size);
    if (!e.view) {
        state.SkipWithError("no memory");
        return;
    }
    // Same value as the fill, so putting it back restores the contents as well as the size.
    const std::uint8_t b = 0x5A;
    for (auto _ : state) {
        ViewTestAccess::State(*e.view).layout.caretOffset = 0;
        e.view->OnCmdMsg(ID_EDIT_CUT);
        state.PauseTiming();
        if (!e.doc.Replace(0, 0, &b, 1, e.view.get()))
            state.SkipWithError("no memory");
        state.ResumeTiming();
    }
}

// These initialisers run before main; the lambdas delay building any editor until the case runs.
const bool overwrite
    = RegisterRatioCase({ "type-overwrite", "0.8..1.2", [](benchmark::State& s) { Overwrite(s, kLarge); },
        [](benchmark::State& s) { Overwrite(s, kSmall); }, {} });
const bool insert
    = RegisterRatioCase({ "type-insert", "0.5..2.0", [](benchmark::State& s) { InsertAtStart(s, kLarge); },
        [](benchmark::State& s) { InsertAtStart(s, kSmall); }, {} });
const bool removeFront
    = RegisterRatioCase({ "remove-front", "0.5..2.0", [](benchmark::State& s) { RemoveFront(s, kLarge); },
        [](benchmark::State& s) { RemoveFront(s, kSmall); }, {} });

} // namespace
} // namespace tavix
