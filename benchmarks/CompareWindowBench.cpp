/*
 * Drives the real application objects and compare window inside the benchmark process and
 * registers two ratio cases. The input files are made once in a temporary folder, on the first
 * call of TheFiles(), and Open turns a path into a document of the running editor. Each
 * measurement handles Qt events itself until the compare has got far enough, then forces painting
 * with repaint(). Documents are closed before a measurement returns, so the next one does not
 * start with them open.
 */
#include "BenchEditor.h"
#include "BenchRatio.h"

#include <QApplication>
#include <QScrollBar>
#include <QTableView>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/BynexApp.h"
#include "app/DocTemplate.h"
#include "compare/CompareSession.h"
#include "compare/CompareWindow.h"
#include "doc/BynexDoc.h"
#include "view/BynexView.h"

namespace tavix {
// The compare window: the first difference of two 16 GiB files on screen
// against opening one of them, and a page of a list of ten million
// differences against a page of a list of ten.
namespace {
constexpr std::int64_t kHugeSize = std::int64_t{ 16 } << 30;

struct Files {
    std::string dir;
    std::string hugeA, hugeB, manyA, manyB, fewA, fewB;

    Files()
    {
        char pattern[] = "/tmp/tavix-bench-compare-window-XXXXXX";
        if (!::mkdtemp(pattern))
            std::abort();
        dir = pattern;
        hugeA = Sparse("huge-a.bin", -1);
        hugeB = Sparse("huge-b.bin", std::int64_t{ 5 } << 20); // one byte differs, 5 MiB in
        // Every other byte differs: ten million differences.
        const std::string zeros(20'000'000, '\0');
        std::string alternate = zeros;
        // Changed bytes sit at 0, 2, 4 and so on, each followed by an equal one, so no two
        // differences touch: 20,000,000 bytes give 10,000,000 of them, and the first 20 bytes give
        // 10.
        for (std::size_t i = 0; i < alternate.size(); i += 2)
            alternate[i] = 1;
        manyA = Write("many-a.bin", zeros);
        manyB = Write("many-b.bin", alternate);
        fewA = Write("few-a.bin", zeros.substr(0, 20));
        fewB = Write("few-b.bin", alternate.substr(0, 20));
    }
    ~Files() { (void)std::system(("rm -rf '" + dir + "'").c_str()); }

private:
    // ftruncate sets the length without writing data, so the file reads as zeros and takes hardly
    // any disk space. A negative byteAt leaves it all zeros; otherwise one 'x' is written there,
    // at 5,242,880 for hugeB.
    std::string Sparse(const char* name, std::int64_t byteAt)
    {
        const std::string path = dir + "/" + name;
        const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        if (fd < 0 || ::ftruncate(fd, kHugeSize) != 0 || (byteAt >= 0 && ::pwrite(fd, "x", 1, byteAt) != 1))
            std::abort();
        ::close(fd);
        return path;
    }
    std::string Write(const char* name, const std::string& bytes)
    {
        const std::string path = dir + "/" + name;
        const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            std::abort();
        ::close(fd);
        return path;
    }
};

Files& TheFiles()
{
    static Files files;
    return files;
}

CBynexDoc* Open(const std::string& path)
{
    tavix::StartEditor("bench_compare_window", TheFiles().dir + "/profile.ini");
    CBynexDoc* doc = App().OpenDocumentFile(QString::fromStdString(path));
    if (!doc)
        std::abort();
    return doc;
}

void FirstOurs(benchmark::State& state)
{
    CBynexDoc* a = Open(TheFiles().hugeA);
    CBynexDoc* b = Open(TheFiles().hugeB);
    for (auto _ : state) {
        auto* window = new CompareWindow(a, b);
        window->show();
        // There is no time limit here: the loop ends only once Current() is 0 or more, so the pair
        // must hold a difference.
        while (window->Current() < 0)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        // repaint() paints at once, where update() would only queue it, so the painting falls
        // within the timed part.
        window->View(true)->repaint();
        // Closing is not timed, as for the file opened.
        state.PauseTiming();
        delete window;
        state.ResumeTiming();
    }
    // Both documents stay open through all iterations and are closed only after the last window is
    // deleted.
    App().DocTemplate().CloseAllDocuments();
}

void FirstBaseline(benchmark::State& state)
{
    for (auto _ : state) {
        CBynexDoc* doc = Open(TheFiles().hugeA);
        doc->Views()[0]->repaint();
        // Closing, and the events it leaves behind, are dealt with while the clock is stopped, so
        // they do not count towards the next opening.
        state.PauseTiming();
        App().DocTemplate().CloseAllDocuments();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// A page down the list and its painting, over a compare of `a` and `b`
// that has ended.
void ListPage(benchmark::State& state, const std::string& a, const std::string& b, std::int64_t count)
{
    // Closing the documents takes the window along.
    auto* window = new CompareWindow(Open(a), Open(b));
    window->show();
    while (window->Session().Running())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    // After this error the timing loop below runs no iteration, but the documents are still closed
    // at the end.
    if (window->Session().List().Count() != count)
        state.SkipWithError("the compare did not find every difference");
    auto* table = window->findChild<QTableView*>("differences");
    for (auto _ : state) {
        QScrollBar* bar = table->verticalScrollBar();
        // At the end of the list the bar jumps back to the top, so there is a step to take however
        // many iterations run. If all ten rows of the short list fit, value and maximum are both 0
        // and each step is that jump.
        bar->triggerAction(bar->value() >= bar->maximum() ? QAbstractSlider::SliderToMinimum
                                                          : QAbstractSlider::SliderPageStepAdd);
        table->viewport()->repaint();
    }
    App().DocTemplate().CloseAllDocuments();
}

// The lambdas call TheFiles() only when a case runs, so registering creates no files.
const bool registered = RegisterRatioCase({ "compare-first", "1.5", FirstOurs, FirstBaseline, {} })
    && RegisterRatioCase({ "compare-list", "2.0",
        [](benchmark::State& s) { ListPage(s, TheFiles().manyA, TheFiles().manyB, 10'000'000); },
        [](benchmark::State& s) { ListPage(s, TheFiles().fewA, TheFiles().fewB, 10); }, {} });
} // namespace
} // namespace tavix
