#include "BenchRatio.h"
#include "BenchStores.h"
#include "MemoryProbeRun.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/doc/ByteStore.h"
#include "core/doc/FileIO.h"

namespace tavix {
// Loading and saving a whole file, into and from a byte store, against the
// plainest code that does the same: one read() into a malloc'd block, one
// write() to a new file.
namespace {
constexpr std::size_t kSize = std::size_t{ 256 } << 20;

struct Fixture {
    std::string dir;
    std::string file;
    std::vector<std::uint8_t> bytes;

    Fixture()
        : bytes(kSize)
    {
        char pattern[] = "/tmp/tavix-bench-XXXXXX";
        if (!::mkdtemp(pattern))
            std::abort();
        dir = pattern;
        file = dir + "/data.bin";
        std::uint32_t x = 12345;
        for (std::uint8_t& b : bytes) {
            x = x * 1103515245u + 12345u;
            b = static_cast<std::uint8_t>(x >> 24);
        }
        const int fd = ::open(file.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        if (fd < 0 || ::write(fd, bytes.data(), kSize) != static_cast<ssize_t>(kSize))
            std::abort();
        ::close(fd);
    }
    ~Fixture() { (void)std::system(("rm -rf '" + dir + "'").c_str()); }
};

Fixture& Data()
{
    static Fixture fixture;
    return fixture;
}

void LoadOurs(benchmark::State& state)
{
    Data();
    for (auto _ : state) {
        ByteStore store;
        int error = 0;
        if (LoadWholeFile(Data().file.c_str(), store, error) != LoadResult::Ok
            || store.Size() != static_cast<std::int64_t>(kSize))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(store);
    }
}

void LoadBaseline(benchmark::State& state)
{
    Data();
    for (auto _ : state) {
        const int fd = ::open(Data().file.c_str(), O_RDONLY);
        struct stat st { };
        ::fstat(fd, &st);
        auto* block = static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(st.st_size)));
        std::size_t done = 0;
        while (done < static_cast<std::size_t>(st.st_size)) {
            const ssize_t n = ::read(fd, block + done, static_cast<std::size_t>(st.st_size) - done);
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        ::close(fd);
        benchmark::DoNotOptimize(block);
        std::free(block);
    }
}

// The file loaded into a store: one piece.
const ByteStore& Loaded()
{
    static const ByteStore store = [] {
        ByteStore s;
        int error = 0;
        if (LoadWholeFile(Data().file.c_str(), s, error) != LoadResult::Ok)
            std::abort();
        return s;
    }();
    return store;
}

// The loaded store after 10,000 one-byte inserts at random positions: some
// 20,000 pieces, half of them one byte long.
const ByteStore& Fragmented()
{
    static const ByteStore store = [] {
        ByteStore s = Loaded();
        InsertAtRandom(s, 10000, 1, 7);
        return s;
    }();
    return store;
}

// The bytes of the fragmented store in one block, for its baseline.
const std::vector<std::uint8_t>& FragmentedBytes()
{
    static const std::vector<std::uint8_t> bytes = OneBlock(Fragmented());
    return bytes;
}

// Saving a store as the document saves it. Each save makes a new file, as
// the baseline's write does: replacing the last save's file would add the
// freeing of its blocks, which costs up to several times the save on ext4.
void SaveStore(benchmark::State& state, const ByteStore& store)
{
    const std::string target = Data().dir + "/saved.bin";
    const std::string copies = Data().dir + "/copies";
    for (auto _ : state) {
        state.PauseTiming();
        ::unlink(target.c_str());
        state.ResumeTiming();
        if (SaveWholeFileOrInPlace(target.c_str(), store, copies.c_str()).error != 0)
            state.SkipWithError("save failed");
    }
    ::unlink(target.c_str());
}

// One write() of the bytes to a new file, flushed as a save flushes.
void WriteOnce(benchmark::State& state, const std::vector<std::uint8_t>& bytes)
{
    const std::string target = Data().dir + "/plain.bin";
    for (auto _ : state) {
        state.PauseTiming();
        ::unlink(target.c_str());
        state.ResumeTiming();
        const int fd = ::open(target.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            state.SkipWithError("write failed");
        ::fsync(fd);
        ::close(fd);
    }
    ::unlink(target.c_str());
}

void SaveOurs(benchmark::State& state)
{
    SaveStore(state, Loaded());
}

void SaveBaseline(benchmark::State& state)
{
    WriteOnce(state, Data().bytes);
}

void SaveFragmentedOurs(benchmark::State& state)
{
    SaveStore(state, Fragmented());
}

void SaveFragmentedBaseline(benchmark::State& state)
{
    WriteOnce(state, FragmentedBytes());
}

// Peak memory of the editor after it loaded the file, against the empty
// editor's peak plus the file's size. Measured in a fresh process.
double LoadMemory()
{
    double base = 0;
    double loaded = 0;
    if (!ProbeMemory(Data().file, base, loaded))
        return -1;
    std::fprintf(stderr, "load-memory: empty editor %.1f MiB, after loading %.1f MiB: %.1f MiB\n",
        base / 1048576, static_cast<double>(kSize) / 1048576, loaded / 1048576);
    return loaded / (base + static_cast<double>(kSize));
}

const bool registered = RegisterRatioCase({ "load", "1.10", LoadOurs, LoadBaseline, {} })
    && RegisterRatioCase({ "save", "1.30", SaveOurs, SaveBaseline, {} })
    && RegisterRatioCase({ "save-fragmented", "1.5", SaveFragmentedOurs, SaveFragmentedBaseline, {} })
    && RegisterRatioCase({ "load-memory", "1.05", {}, {}, LoadMemory });
} // namespace
} // namespace tavix
