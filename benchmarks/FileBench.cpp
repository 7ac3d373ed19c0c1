#include "BenchRatio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "doc/ByteBuffer.h"
#include "doc/FileIO.h"

// Loading and saving a whole file against the plainest code that does the
// same: one read() into a malloc'd block, one write() to a new file.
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
    ByteBuffer data(100);
    for (auto _ : state) {
        int error = 0;
        if (LoadWholeFile(Data().file.c_str(), data, error) != LoadResult::Ok
            || data.Size() != static_cast<std::int32_t>(kSize))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(data.data);
        data.Clear();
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

void SaveOurs(benchmark::State& state)
{
    const std::string target = Data().dir + "/saved.bin";
    for (auto _ : state) {
        if (SaveWholeFile(target.c_str(), Data().bytes.data(), kSize) != 0)
            state.SkipWithError("save failed");
    }
    ::unlink(target.c_str());
}

void SaveBaseline(benchmark::State& state)
{
    const std::string target = Data().dir + "/plain.bin";
    for (auto _ : state) {
        state.PauseTiming();
        ::unlink(target.c_str());
        state.ResumeTiming();
        const int fd = ::open(target.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        if (fd < 0 || ::write(fd, Data().bytes.data(), kSize) != static_cast<ssize_t>(kSize))
            state.SkipWithError("write failed");
        ::fsync(fd);
        ::close(fd);
    }
    ::unlink(target.c_str());
}

// Peak memory of the editor after it loaded the file, against the empty
// editor's peak plus the file's size. Measured in a fresh process.
double LoadMemory()
{
    char self[4096] = {};
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return -1;
    std::string probe(self, static_cast<std::size_t>(n));
    probe = probe.substr(0, probe.rfind('/')) + "/tavix_memory_probe";
    const std::string command = "'" + probe + "' '" + Data().file + "' 2>/dev/null";
    FILE* out = ::popen(command.c_str(), "r");
    if (!out)
        return -1;
    double base = 0;
    double loaded = 0;
    const int got = std::fscanf(out, "%lf %lf", &base, &loaded);
    ::pclose(out);
    if (got != 2)
        return -1;
    std::fprintf(stderr, "load-memory: empty editor %.1f MiB, after loading %.1f MiB: %.1f MiB\n",
        base / 1048576, static_cast<double>(kSize) / 1048576, loaded / 1048576);
    return loaded / (base + static_cast<double>(kSize));
}

const bool registered = RegisterRatioCase({ "load", "1.10", LoadOurs, LoadBaseline, {} })
    && RegisterRatioCase({ "save", "1.30", SaveOurs, SaveBaseline, {} })
    && RegisterRatioCase({ "load-memory", "1.05", {}, {}, LoadMemory });
} // namespace
