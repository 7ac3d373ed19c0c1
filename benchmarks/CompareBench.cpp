#include "BenchRatio.h"
#include "BenchStores.h"
#include "MemoryProbeRun.h"
#include "OpenedStore.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/compare/CompareAligned.h"
#include "core/compare/CompareBytes.h"
#include "core/doc/FileIO.h"

namespace tavix {
// Comparing files: byte for byte against plain preads and memcmp of both
// files, a compare of shared pieces against reading them, an aligned
// compare against the byte-for-byte one of the same pair, and the aligned
// compare's memory against the files' size and the empty editor's.
namespace {
constexpr std::int64_t kBytesSize = std::int64_t{ 1 } << 30;
constexpr std::int64_t kHugeSize = std::int64_t{ 16 } << 30;
constexpr std::int64_t kAlignedSize = std::int64_t{ 256 } << 20;
constexpr int kAlignedEdits = 1000;

// One planted edit of the aligned pair: at `at` in A, `removed` bytes give
// way to `inserted` new ones.
struct Edit {
    std::int64_t at;
    std::int64_t removed;
    std::int64_t inserted;
};

struct Files {
    std::string dir;
    std::string bytesA, bytesB, huge, alignedA, alignedB, empty;
    std::vector<Edit> edits;

    Files()
    {
        char pattern[] = "/tmp/tavix-bench-compare-XXXXXX";
        if (!::mkdtemp(pattern))
            std::abort();
        dir = pattern;
        bytesA = dir + "/a.bin";
        bytesB = dir + "/b.bin";
        huge = dir + "/huge.bin";
        alignedA = dir + "/aligned-a.bin";
        alignedB = dir + "/aligned-b.bin";
        empty = dir + "/empty.bin";
        std::mt19937_64 generator(42);
        WriteRandomFile(bytesA, kBytesSize, generator);
        // B: one byte changed every 64 KiB.
        Copy(bytesA, bytesB, [](std::vector<std::uint8_t>& block, std::int64_t at) {
            for (std::int64_t i = 0; i < static_cast<std::int64_t>(block.size()); i += 64 << 10)
                block[static_cast<std::size_t>(i + (at + i) % 977)] ^= 0x5A;
        });
        if (::truncate(huge.c_str(), 0) != 0 && ::close(::open(huge.c_str(), O_CREAT | O_WRONLY, 0644)) != 0)
            std::abort();
        if (::truncate(huge.c_str(), kHugeSize) != 0)
            std::abort();
        ::close(::open(empty.c_str(), O_CREAT | O_WRONLY, 0644));
        WriteAlignedPair();
    }
    ~Files() { (void)std::system(("rm -rf '" + dir + "'").c_str()); }

private:
    template <class Change> void Copy(const std::string& from, const std::string& to, Change change)
    {
        const int in = ::open(from.c_str(), O_RDONLY);
        const int out = ::open(to.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        std::vector<std::uint8_t> block(std::size_t{ 64 } << 20);
        for (std::int64_t at = 0;; at += static_cast<std::int64_t>(block.size())) {
            const ssize_t n = ::read(in, block.data(), block.size());
            if (n <= 0)
                break;
            block.resize(static_cast<std::size_t>(n));
            change(block, at);
            if (::write(out, block.data(), block.size()) != n)
                std::abort();
        }
        ::close(in);
        ::close(out);
    }

    // A of random bytes; B the same with kAlignedEdits blocks of 1 B to
    // 1 MiB (sizes spread evenly over their logarithm) inserted or removed
    // at random places at least 64 KiB apart.
    void WriteAlignedPair()
    {
        std::mt19937_64 random(7);
        std::vector<std::uint8_t> a(static_cast<std::size_t>(kAlignedSize));
        FillRandomWithoutAbsent(a.data(), a.size(), random);
        std::vector<std::int64_t> sizes(kAlignedEdits);
        std::int64_t removed = 0;
        for (int i = 0; i < kAlignedEdits; ++i) {
            sizes[static_cast<std::size_t>(i)]
                = static_cast<std::int64_t>(std::exp2(static_cast<double>(random() % 20001) / 1000.0));
            if (i % 2 == 0)
                removed += sizes[static_cast<std::size_t>(i)];
        }
        const std::int64_t spacing = (kAlignedSize - removed) / (kAlignedEdits + 1);
        std::vector<std::uint8_t> b;
        std::int64_t pa = 0;
        for (int i = 0; i < kAlignedEdits; ++i) {
            const std::int64_t size = sizes[static_cast<std::size_t>(i)];
            const std::int64_t at = pa + (64 << 10)
                + static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(spacing - (64 << 10)));
            b.insert(b.end(), a.begin() + pa, a.begin() + at);
            const Edit edit = i % 2 == 0 ? Edit{ at, size, 0 } : Edit{ at, 0, size };
            for (std::int64_t k = 0; k < edit.inserted; ++k)
                b.push_back(static_cast<std::uint8_t>(random()));
            edits.push_back(edit);
            pa = at + edit.removed;
        }
        b.insert(b.end(), a.begin() + pa, a.end());
        for (const auto& [path, bytes] : { std::pair{ &alignedA, &a }, std::pair{ &alignedB, &b } }) {
            std::FILE* f = std::fopen(path->c_str(), "wb");
            if (!f || std::fwrite(bytes->data(), 1, bytes->size(), f) != bytes->size())
                std::abort();
            std::fclose(f);
        }
    }
};

Files& TheFiles()
{
    static Files files;
    return files;
}

class Counted : public CompareSink {
public:
    bool Found(const Difference* batch, std::size_t count, std::int64_t, std::int64_t) override
    {
        found.insert(found.end(), batch, batch + count);
        return true;
    }
    std::vector<Difference> found;
};

void BytesOurs(benchmark::State& state)
{
    const ByteStore a = OpenedStore(TheFiles().bytesA), b = OpenedStore(TheFiles().bytesB);
    for (auto _ : state) {
        Counted counted;
        if (CompareBytes(a, b, 0, counted).end != CompareEnd::Done
            || counted.found.size() != kBytesSize >> 16)
            state.SkipWithError("compare failed");
    }
}

// 1 MiB preads of both files and memcmp of each pair, over `size` bytes
// (the 1 GiB pair again and again for more).
void PlainLoop(benchmark::State& state, std::int64_t size)
{
    std::vector<std::uint8_t> x(1 << 20), y(1 << 20);
    const int fa = ::open(TheFiles().bytesA.c_str(), O_RDONLY),
              fb = ::open(TheFiles().bytesB.c_str(), O_RDONLY);
    for (auto _ : state) {
        std::int64_t differing = 0;
        for (std::int64_t at = 0; at < size; at += 1 << 20) {
            const off_t offset = static_cast<off_t>(at % kBytesSize);
            if (::pread(fa, x.data(), x.size(), offset) != 1 << 20
                || ::pread(fb, y.data(), y.size(), offset) != 1 << 20)
                state.SkipWithError("read failed");
            differing += std::memcmp(x.data(), y.data(), x.size()) != 0;
        }
        benchmark::DoNotOptimize(differing);
    }
    ::close(fa);
    ::close(fb);
}

// A document of the huge sparse file with one byte edited, against the
// same file opened again.
void IdenticalOurs(benchmark::State& state)
{
    ByteStore a = OpenedStore(TheFiles().huge);
    const ByteStore b = OpenedStore(TheFiles().huge);
    const std::uint8_t x = 'x';
    if (!a.Replace(kHugeSize / 3, 1, &x, 1))
        std::abort();
    for (auto _ : state) {
        Counted counted;
        if (CompareBytes(a, b, 0, counted).end != CompareEnd::Done || counted.found.size() != 1)
            state.SkipWithError("compare failed");
    }
}

// Every planted edit is found as it was made (or shifted where the bytes
// beside it repeat its own).
bool FoundExactly(const std::vector<Difference>& found, const std::vector<Edit>& edits)
{
    if (found.size() != edits.size())
        return false;
    for (std::size_t i = 0; i < edits.size(); ++i)
        if (found[i].lengthA != edits[i].removed || found[i].lengthB != edits[i].inserted
            || std::abs(found[i].offsetA - edits[i].at) > 8)
            return false;
    return true;
}

void AlignedOurs(benchmark::State& state)
{
    const ByteStore a = OpenedStore(TheFiles().alignedA), b = OpenedStore(TheFiles().alignedB);
    for (auto _ : state) {
        Counted counted;
        if (CompareAligned(a, b, 0, 0, counted).end != CompareEnd::Done
            || !FoundExactly(counted.found, TheFiles().edits))
            state.SkipWithError("the edits were not found exactly");
    }
}

void AlignedBaseline(benchmark::State& state)
{
    const ByteStore a = OpenedStore(TheFiles().alignedA), b = OpenedStore(TheFiles().alignedB);
    for (auto _ : state) {
        Counted counted;
        if (CompareBytes(a, b, 0, counted).end != CompareEnd::Done)
            state.SkipWithError("compare failed");
    }
}

// The peak memory of `tavix --compare A B --aligned` as a process of its
// own, against the two files' size and the empty editor's memory.
double AlignedMemory()
{
    double empty = 0, opened = 0;
    if (!ProbeMemory(TheFiles().empty, empty, opened))
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::execl(TAVIX_EDITOR, TAVIX_EDITOR, "--compare", TheFiles().alignedA.c_str(),
            TheFiles().alignedB.c_str(), "--aligned", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage { };
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child || WEXITSTATUS(status) != 1)
        return -1;
    const double files = static_cast<double>(
        OpenedStore(TheFiles().alignedA).Size() + OpenedStore(TheFiles().alignedB).Size());
    const double peak = static_cast<double>(usage.ru_maxrss) * 1024;
    std::fprintf(stderr, "compare-aligned-memory: empty editor %.1f MiB, files %.1f MiB, compare %.1f MiB\n",
        empty / 1048576, files / 1048576, peak / 1048576);
    return peak / (files + empty);
}

const bool registered = RegisterRatioCase({ "compare-bytes", "0.5", BytesOurs,
                            [](benchmark::State& s) { PlainLoop(s, kBytesSize); }, {} })
    && RegisterRatioCase({ "compare-identical", "0.01", IdenticalOurs,
        [](benchmark::State& s) { PlainLoop(s, kHugeSize); }, {} })
    && RegisterRatioCase({ "compare-aligned", "3.0", AlignedOurs, AlignedBaseline, {} })
    && RegisterRatioCase({ "compare-aligned-memory", "1.1", {}, {}, AlignedMemory });
} // namespace
} // namespace tavix
