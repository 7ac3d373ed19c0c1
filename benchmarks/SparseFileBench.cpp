/*
 * Compares the cost of handling a mostly empty file with a plain reference, in time, memory and
 * disk space. Timed cases pair two benchmark functions, while the memory and disk cases compute
 * one ratio themselves. The cases share the input files that TheFiles creates on first use, and
 * the save cases write their output into the same temporary directory, which goes away when that
 * static object is destroyed. The cases are registered during static initialisation, before any
 * input file exists.
 */
#include "BenchRatio.h"
#include "BenchStores.h"
#include "MemoryProbeRun.h"
#include "OpenedStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/doc/ByteStore.h"
#include "core/doc/FileIO.h"
#include "core/platform/FileReader.h"
#include "core/search/SearchStore.h"

namespace tavix {
// A 16 GiB file that is all hole but 1 MiB of data at its middle: inserting
// it into a small document, searching it and saving it after one changed
// byte, against opening it, searching 1 MiB and the system's sparse copy.
namespace {
constexpr std::int64_t kHugeSize = std::int64_t{ 16 } << 30;
constexpr std::int64_t kDataSize = std::int64_t{ 1 } << 20;

// Members initialise in declaration order, so dir has to stay ahead of the two paths built from
// it.
struct Files {
    std::string dir = [] {
        // A writable array, because mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/tavix-bench-sparse-XXXXXX";
        if (!::mkdtemp(pattern))
            std::abort();
        return std::string(pattern);
    }();
    std::string sparse = dir + "/sparse.img";
    std::string small = dir + "/small.bin"; // the same 1 MiB of data

    Files()
    {
        std::mt19937_64 generator(42);
        WriteRandomFile(small, kDataSize, generator);
        std::vector<std::uint8_t> data(static_cast<std::size_t>(kDataSize));
        const int from = ::open(small.c_str(), O_RDONLY);
        const int to = ::open(sparse.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        // The data goes to offsets 8 GiB up to 8 GiB + 1 MiB. ftruncate then extends the length to
        // 16 GiB without writing, which leaves the rest as holes.
        if (from < 0 || to < 0 || ::read(from, data.data(), data.size()) != kDataSize
            || ::pwrite(to, data.data(), data.size(), kHugeSize / 2) != kDataSize
            || ::ftruncate(to, kHugeSize) != 0)
            std::abort();
        ::close(from);
        ::close(to);
    }
    ~Files() { (void)std::system(("rm -rf '" + dir + "'").c_str()); }
};

Files& TheFiles()
{
    static Files files;
    return files;
}

// Allocated space rather than length, since st_size would count the holes too. st_blocks is in
// units of 512 bytes, so 1 MiB of data takes at least 2048 of them. Gives -1 when stat fails.
std::int64_t DiskBytes(const std::string& path)
{
    struct stat st { };
    return ::stat(path.c_str(), &st) == 0 ? static_cast<std::int64_t>(st.st_blocks) * 512 : -1;
}

// Each store is made and dropped untimed, the same way on both sides.
void InsertOurs(benchmark::State& state)
{
    for (auto _ : state) {
        // A new document each time: one holds at most Piece::kMaxFiles files.
        state.PauseTiming();
        ByteStore store = OpenedStore(TheFiles().small);
        state.ResumeTiming();
        ByteBuffer block(1);
        std::unique_ptr<FileReader> reader;
        int error = 0;
        // The order matters: release() gives up the pointer, so it runs only once the open
        // succeeded and a reader is known to exist.
        if (OpenInsertedFile(TheFiles().sparse.c_str(), block, reader, error, nullptr) != LoadResult::Ok
            || !reader || !store.InsertFile(0, reader.release()))
            state.SkipWithError("insert failed");
        state.PauseTiming();
        store = ByteStore();
        state.ResumeTiming();
    }
}

void InsertBaseline(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        ByteStore store;
        state.ResumeTiming();
        // Assigned to a store declared outside the timed part, so that the timer covers the
        // opening but not the teardown.
        store = OpenedStore(TheFiles().sparse);
        state.PauseTiming();
        store = ByteStore();
        state.ResumeTiming();
    }
}

// Growth factor of the editor's memory: 50 MiB before and 55 MiB after gives 1.1. A failed probe
// gives -1.
double InsertMemory()
{
    double empty = 0, inserted = 0;
    if (!ProbeMemory(TheFiles().small, empty, inserted, TheFiles().sparse))
        return -1;
    std::fprintf(stderr, "insert-huge-memory: empty editor %.1f MiB, after the insert %.1f MiB\n",
        empty / 1048576, inserted / 1048576);
    return inserted / empty;
}

// The sparse file has 16,384 times as many bytes as the small one, so the ratio stays low only if
// holes cost next to nothing to search.
void Search(benchmark::State& state, const std::string& path)
{
    const ByteStore store = OpenedStore(path);
    for (auto _ : state) {
        const std::int64_t r = SearchStore(store, 0, kAbsent, true, true, false);
        if (r != -1)
            state.SkipWithError("found");
        benchmark::DoNotOptimize(r);
    }
}

const std::string& Saved()
{
    static const std::string saved = TheFiles().dir + "/saved.img";
    return saved;
}

void SaveOurs(benchmark::State& state)
{
    ByteStore store = OpenedStore(TheFiles().sparse);
    const std::uint8_t changed = '!';
    // Offset 100 within the data, so the edit leaves both holes as they were.
    if (!store.Replace(kHugeSize / 2 + 100, 1, &changed, 1))
        std::abort();
    for (auto _ : state) {
        state.PauseTiming();
        ::unlink(Saved().c_str());
        state.ResumeTiming();
        if (SaveWholeFile(Saved().c_str(), store) != 0)
            state.SkipWithError("save failed");
    }
}

void SaveBaseline(benchmark::State& state)
{
    const std::string copy = TheFiles().dir + "/copy.img";
    const std::string command = "cp --sparse=always '" + TheFiles().sparse + "' '" + copy + "'";
    for (auto _ : state) {
        state.PauseTiming();
        ::unlink(copy.c_str());
        state.ResumeTiming();
        // The time includes starting a shell and cp, not just the copying.
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("copy failed");
    }
    ::unlink(copy.c_str());
}

// The disk space of the saved file against the original's.
double SaveBlocks()
{
    ByteStore store = OpenedStore(TheFiles().sparse);
    const std::uint8_t changed = '!';
    if (!store.Replace(kHugeSize / 2 + 100, 1, &changed, 1) || SaveWholeFile(Saved().c_str(), store) != 0)
        return -1;
    const double ratio
        = static_cast<double>(DiskBytes(Saved())) / static_cast<double>(DiskBytes(TheFiles().sparse));
    ::unlink(Saved().c_str());
    return ratio;
}

// The && chain stops at the first registration that returns false. The lambdas put off calling
// TheFiles until a case runs.
const bool registered = RegisterRatioCase({ "insert-huge", "1.5", InsertOurs, InsertBaseline, {} })
    && RegisterRatioCase({ "insert-huge-memory", "1.1", {}, {}, InsertMemory })
    && RegisterRatioCase({ "search-sparse", "5.0", [](benchmark::State& s) { Search(s, TheFiles().sparse); },
        [](benchmark::State& s) { Search(s, TheFiles().small); }, {} })
    && RegisterRatioCase({ "save-sparse", "1.5", SaveOurs, SaveBaseline, {} })
    && RegisterRatioCase({ "save-sparse-blocks", "1.1", {}, {}, SaveBlocks });
} // namespace
} // namespace tavix
