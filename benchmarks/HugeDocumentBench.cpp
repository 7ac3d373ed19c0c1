#include "BenchRatio.h"
#include "BenchViews.h"
#include "ZeroDocument.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <memory>
#include <utility>

#include "ViewTestAccess.h"
#include "app/BynexApp.h"
#include "app/ViewCommands.h"
#include "doc/BynexDoc.h"
#include "view/BynexView.h"

namespace tavix {
// A 16 GiB file read on demand (sparse, with a few marked bytes) against a
// small document, shown in a view of the same size: Ctrl+End and the paint
// after it, and an inserting keystroke at offset 0 and its paint, cost the
// same whatever the size.
namespace {
constexpr std::int64_t kHuge = std::int64_t{ 16 } << 30;

// The sparse file, in a folder removed at exit.
QString HugeFile()
{
    static QTemporaryDir dir;
    const QString path = dir.filePath("huge.bin");
    const int fd = ::open(QFile::encodeName(path).constData(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    bool made = fd >= 0 && ::ftruncate(fd, kHuge) == 0;
    const std::pair<std::int64_t, char> marks[] = { { 0, 'A' }, { kHuge / 2, 'M' }, { kHuge - 1, 'Z' } };
    for (const auto& [at, byte] : marks)
        made = made && ::pwrite(fd, &byte, 1, at) == 1;
    if (fd >= 0)
        ::close(fd);
    return made ? path : QString();
}

// Never destroyed, like the application: views must not outlive its
// windowing at exit.
struct Editor {
    CBynexDoc doc;
    std::unique_ptr<CBynexView> view;

    // A document of zero pieces of `size` bytes, or the file `path`.
    explicit Editor(std::int64_t size, const QString& path = {})
    {
        CBynexApp& app = StartViewBench("bench_huge");
        if (path.isEmpty() ? !SetZeroDocument(doc, size, { { 0, 'A' }, { size / 2, 'M' }, { size - 1, 'Z' } })
                           : !doc.LoadFile(path, false) || doc.Size() != size || !doc.Data().File())
            return;
        view = std::make_unique<CBynexView>(&doc, app.settings, ViewCommandMaps());
        ShowBenchView(*view);
    }

    // The caret at offset 0 and the view at the top, painted.
    void Rewind()
    {
        ViewTestAccess::State(*view).layout.topLine = 0;
        ViewTestAccess::State(*view).layout.caretOffset = 0;
        ViewTestAccess::State(*view).layout.caretNibble = 0;
        ViewTestAccess::UpdateVScrollPos(*view);
        ViewTestAccess::Repaint(*view, -1);
        QApplication::processEvents();
    }

    // One key, then the paint it queued.
    void Key(int key, Qt::KeyboardModifiers modifiers, const QString& text = {})
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QCoreApplication::sendEvent(view.get(), &event);
        QApplication::processEvents();
    }
};

Editor& Huge()
{
    static Editor* editor = new Editor(kHuge, HugeFile());
    return *editor;
}

Editor& OneMiB()
{
    static Editor* editor = new Editor(1 << 20);
    return *editor;
}

Editor& OneKiB()
{
    static Editor* editor = new Editor(1 << 10);
    return *editor;
}

void JumpEnd(benchmark::State& state, Editor& e)
{
    if (!e.view) {
        state.SkipWithError("no document");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        e.Rewind();
        state.ResumeTiming();
        e.Key(Qt::Key_End, Qt::ControlModifier);
    }
    if (e.view->State().layout.caretOffset != e.doc.Size())
        state.SkipWithError("Ctrl+End missed the end");
}

// Typing in the character column in insert mode: every key inserts a byte
// at offset 0.
void InsertAtStart(benchmark::State& state, Editor& e)
{
    if (!e.view) {
        state.SkipWithError("no document");
        return;
    }
    ViewTestAccess::State(*e.view).edit.editColumn = 1;
    ViewTestAccess::State(*e.view).edit.insertMode = true;
    const std::int64_t before = e.doc.Size();
    std::int64_t keys = 0;
    for (auto _ : state) {
        state.PauseTiming();
        e.Rewind();
        state.ResumeTiming();
        e.Key(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        ++keys;
    }
    if (e.doc.Size() != before + keys)
        state.SkipWithError("a keystroke inserted nothing");
}

const bool registered
    = RegisterRatioCase({ "jump-end", "0.5..2.0", [](benchmark::State& s) { JumpEnd(s, Huge()); },
          [](benchmark::State& s) { JumpEnd(s, OneMiB()); }, {} })
    && RegisterRatioCase(
        { "type-insert-huge", "0.5..2.0", [](benchmark::State& s) { InsertAtStart(s, Huge()); },
            [](benchmark::State& s) { InsertAtStart(s, OneKiB()); }, {} });
} // namespace
} // namespace tavix
