#include "BenchEditor.h"
#include "BenchRatio.h"
#include "BenchStores.h"
#include "MemoryProbeRun.h"

#include <QApplication>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string.h>
#include <string>
#include <vector>

#include "app/BynexApp.h"
#include "app/DocTemplate.h"
#include "core/doc/ByteStore.h"
#include "core/doc/FileIO.h"
#include "core/search/SearchStore.h"
#include "doc/BynexDoc.h"
#include "view/BynexView.h"

namespace tavix {
// Files read on demand: opening a huge file to its first painted page, and
// the memory that takes, against an empty file; a search over a large file
// against memmem over its bytes in memory; saving it after one changed byte
// against the kernel's copy of the file. The huge file is sparse.
namespace {
constexpr std::int64_t kHugeSize = std::int64_t{ 16 } << 30;
constexpr std::int64_t kLargeSize = std::int64_t{ 2 } << 30;
constexpr std::int64_t kMediumSize = std::int64_t{ 1 } << 30;

std::string MakeFolder()
{
    char pattern[] = "/tmp/tavix-bench-huge-XXXXXX";
    if (!::mkdtemp(pattern))
        std::abort();
    return pattern;
}

// The temporary folder and its files, removed at the end.
struct Files {
    std::string dir = MakeFolder();
    std::string huge = dir + "/huge.bin"; // sparse
    std::string empty = dir + "/empty.bin";
    std::string large; // random bytes without kAbsent, made when first asked for
    std::string medium; // the same, 1 GiB

    Files()
    {
        for (const std::string& path : { huge, empty }) {
            const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
            if (fd < 0)
                std::abort();
            ::close(fd);
        }
        if (::truncate(huge.c_str(), kHugeSize) != 0)
            std::abort();
    }
    ~Files() { (void)std::system(("rm -rf '" + dir + "'").c_str()); }

    const std::string& Large() { return Random(large, "large.bin", kLargeSize); }
    const std::string& Medium() { return Random(medium, "medium.bin", kMediumSize); }

private:
    const std::string& Random(std::string& path, const char* name, std::int64_t size)
    {
        if (!path.empty())
            return path;
        path = dir + "/" + name;
        std::mt19937_64 generator(42);
        WriteRandomFile(path, size, generator);
        return path;
    }
};

Files& TheFiles()
{
    static Files files;
    return files;
}

void StartEditor()
{
    tavix::StartEditor("bench_ondemand", TheFiles().dir + "/profile.ini");
}

// Opens `path` as the editor opens a file, in a window of its own, and
// paints the window's first page; the window is closed untimed.
void OpenAndPaint(benchmark::State& state, const std::string& path, std::int64_t size)
{
    StartEditor();
    for (auto _ : state) {
        CBynexDoc* doc = App().OpenDocumentFile(QString::fromStdString(path));
        if (!doc || doc->Data().Size() != size || doc->Views().empty() || !doc->Views()[0]->isVisible()) {
            state.SkipWithError("open failed");
            break;
        }
        doc->Views()[0]->repaint();
        state.PauseTiming();
        App().DocTemplate().CloseAllDocuments();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// Peak memory of the editor after it opened the huge file, against the
// empty editor's, measured in a process of its own.
double OpenMemory()
{
    double base = 0;
    double opened = 0;
    if (!ProbeMemory(TheFiles().huge, base, opened))
        return -1;
    std::fprintf(stderr, "open-huge-memory: empty editor %.1f MiB, after opening %.1f GiB: %.1f MiB\n",
        base / 1048576, static_cast<double>(kHugeSize) / (1 << 30), opened / 1048576);
    return opened / base;
}

// The large file opened on demand, its cache warm from a first search.
const ByteStore& LargeOnDemand()
{
    static const ByteStore store = [] {
        ByteStore s;
        int error = 0;
        if (LoadWholeFile(TheFiles().Large().c_str(), s, error) != LoadResult::Ok || !s.File())
            std::abort();
        return s;
    }();
    return store;
}

void SearchOurs(benchmark::State& state)
{
    const ByteStore& store = LargeOnDemand();
    for (auto _ : state) {
        const std::int64_t r = SearchStore(store, 0, kAbsent, true, true, false);
        if (r != -1)
            state.SkipWithError("found");
        benchmark::DoNotOptimize(r);
    }
}

void SearchBaseline(benchmark::State& state)
{
    static const std::vector<std::uint8_t> bytes = OneBlock(LargeOnDemand());
    for (auto _ : state) {
        void* r = memmem(bytes.data(), bytes.size(), kAbsent, 8);
        if (r)
            state.SkipWithError("found");
        benchmark::DoNotOptimize(r);
    }
}

// Drops `path` from the page cache, so that the next read of it goes to the disk.
void DropCache(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0 || ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) != 0)
        std::abort();
    ::close(fd);
}

// A search of the 1 GiB file read from the disk, against 1 MiB preads and
// memmem over each (minding matches across them, as a search must).
void SearchColdOurs(benchmark::State& state)
{
    static const ByteStore store = [] {
        ByteStore s;
        int error = 0;
        if (LoadWholeFile(TheFiles().Medium().c_str(), s, error) != LoadResult::Ok || !s.File())
            std::abort();
        return s;
    }();
    for (auto _ : state) {
        state.PauseTiming();
        DropCache(TheFiles().Medium());
        state.ResumeTiming();
        const std::int64_t r = SearchStore(store, 0, kAbsent, true, true, false);
        if (r != -1)
            state.SkipWithError("found");
        benchmark::DoNotOptimize(r);
    }
}

void SearchColdBaseline(benchmark::State& state)
{
    constexpr std::size_t kRun = std::size_t{ 1 } << 20, kOverlap = sizeof kAbsent - 2;
    std::vector<std::uint8_t> run(kRun + kOverlap);
    for (auto _ : state) {
        state.PauseTiming();
        DropCache(TheFiles().Medium());
        state.ResumeTiming();
        const int fd = ::open(TheFiles().Medium().c_str(), O_RDONLY);
        std::size_t kept = 0; // the end of the run before, for a match across the two
        for (off_t at = 0;;) {
            const ssize_t n = ::pread(fd, run.data() + kept, kRun, at);
            if (n <= 0)
                break;
            at += n;
            const std::size_t total = kept + static_cast<std::size_t>(n);
            if (memmem(run.data(), total, kAbsent, sizeof kAbsent - 1))
                state.SkipWithError("found");
            kept = std::min(kOverlap, total);
            std::memmove(run.data(), run.data() + total - kept, kept);
        }
        ::close(fd);
    }
}

// Each save makes a new file in the folder of the file it reads, as the
// baseline's copy does.
void SaveOurs(benchmark::State& state)
{
    ByteStore store = LargeOnDemand();
    const std::uint8_t changed = '!';
    if (!store.Replace(store.Size() / 2, 1, &changed, 1))
        std::abort();
    const std::string target = TheFiles().dir + "/saved.bin";
    for (auto _ : state) {
        state.PauseTiming();
        ::unlink(target.c_str());
        state.ResumeTiming();
        if (SaveWholeFile(target.c_str(), store) != 0)
            state.SkipWithError("save failed");
    }
    ::unlink(target.c_str());
}

// copy_file_range of the whole file to a temporary file, flushed and
// renamed as a save is.
void SaveBaseline(benchmark::State& state)
{
    const std::string& source = TheFiles().Large();
    const std::string temp = TheFiles().dir + "/copy.tmp";
    const std::string target = TheFiles().dir + "/copied.bin";
    for (auto _ : state) {
        state.PauseTiming();
        ::unlink(target.c_str());
        state.ResumeTiming();
        const int from = ::open(source.c_str(), O_RDONLY);
        const int to = ::open(temp.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        for (std::int64_t left = kLargeSize; from >= 0 && to >= 0 && left > 0;) {
            const ssize_t n
                = ::copy_file_range(from, nullptr, to, nullptr, static_cast<std::size_t>(left), 0);
            if (n <= 0) {
                state.SkipWithError("copy failed");
                break;
            }
            left -= n;
        }
        if (to < 0 || ::fsync(to) != 0 || ::rename(temp.c_str(), target.c_str()) != 0)
            state.SkipWithError("copy failed");
        ::close(from);
        ::close(to);
    }
    ::unlink(target.c_str());
}

const bool registered = RegisterRatioCase({ "open-huge", "1.2",
                            [](benchmark::State& s) { OpenAndPaint(s, TheFiles().huge, kHugeSize); },
                            [](benchmark::State& s) { OpenAndPaint(s, TheFiles().empty, 0); }, {} })
    && RegisterRatioCase({ "open-huge-memory", "1.1", {}, {}, OpenMemory })
    && RegisterRatioCase({ "search-huge", "1.5", SearchOurs, SearchBaseline, {} })
    && RegisterRatioCase({ "search-cold", "1.1", SearchColdOurs, SearchColdBaseline, {} })
    && RegisterRatioCase({ "save-huge", "1.3", SaveOurs, SaveBaseline, {} });
} // namespace
} // namespace tavix
