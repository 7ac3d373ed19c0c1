#include "BenchRatio.h"
#include "ProcessMemory.h"

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "commands/HexdumpFile.h"
#include "core/commands/HexdumpWriter.h"
#include "core/doc/ByteStore.h"
#include "core/doc/FileIO.h"

extern char** environ;

namespace tavix {
// Exporting a 64 MiB document as a hexdump file against xxd dumping the
// same bytes from a file, each into a new file, and the memory the export
// adds on the way.
namespace {
constexpr std::int32_t kSize = 64 << 20;

// The document: the input file loaded into a store, one piece.
struct Fixture {
    ByteStore store;
    std::string folder;
    Fixture()
    {
        std::vector<std::uint8_t> data(kSize);
        std::mt19937 random(1);
        for (auto& b : data)
            b = static_cast<std::uint8_t>(random());
        // mkdtemp replaces the X's in place, so the name must be a writable array.
        char name[] = "/tmp/tavix-export-bench-XXXXXX";
        folder = mkdtemp(name) ? name : "/tmp";
        std::FILE* f = std::fopen(Input().c_str(), "wb");
        if (f) {
            std::fwrite(data.data(), 1, data.size(), f);
            std::fclose(f);
        }
        int error = 0;
        // A failed or short write of the input ends here, before anything is measured.
        if (LoadWholeFile(Input().c_str(), store, error) != LoadResult::Ok || store.Size() != kSize)
            std::abort();
    }
    ~Fixture()
    {
        for (const char* name : { "/input.bin", "/ours.txt", "/xxd.txt" })
            std::remove((folder + name).c_str());
        // rmdir removes only an empty folder, so the files go first.
        rmdir(folder.c_str());
    }
    std::string Input() const { return folder + "/input.bin"; }
};

Fixture& Data()
{
    static Fixture fixture;
    return fixture;
}

bool ExportToFile(const std::string& path)
{
    const Fixture& f = Data();
    // The second value is the last multiple of 16 inside the document: 67,108,863 / 16 * 16 =
    // 67,108,848.
    HexdumpRange range{ 0, (kSize - 1) / 16 * 16 };
    HexdumpWriter writer(LineFormat{}, f.store, range);
    return WriteDumpFile(writer, QString::fromStdString(path), nullptr);
}

void Export(benchmark::State& state)
{
    // This call to Data() also builds the fixture on first use, ahead of the timed loop.
    const std::string out = Data().folder + "/ours.txt";
    for (auto _ : state) {
        state.PauseTiming();
        // Deleting the last output is left out of the timing. On the first pass there may be none,
        // and the result is ignored.
        std::remove(out.c_str());
        state.ResumeTiming();
        if (!ExportToFile(out))
            state.SkipWithError("export failed");
    }
}

void Xxd(benchmark::State& state)
{
    const std::string in = Data().Input();
    const std::string out = Data().folder + "/xxd.txt";
    for (auto _ : state) {
        state.PauseTiming();
        std::remove(out.c_str());
        state.ResumeTiming();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's standard output goes straight to the file, with no pipe through this
        // process.
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const char* argv[] = { "xxd", in.c_str(), nullptr };
        pid_t pid = 0;
        int status = 0;
        // The order matters: waitpid needs the pid of a spawn that succeeded. A nonzero status
        // covers both an error exit and death by a signal.
        if (posix_spawnp(&pid, "xxd", &actions, nullptr, const_cast<char**>(argv), environ) != 0
            || waitpid(pid, &status, 0) != pid || status != 0)
            state.SkipWithError("xxd failed (install it with scripts/deps bench)");
        posix_spawn_file_actions_destroy(&actions);
    }
}

// Peak resident memory added by one export, in units of the document size.
double ExportMemory()
{
    // Builds the fixture first, or its memory would count as the export's.
    Data();
    malloc_trim(0); // blocks freed by earlier cases go back to the system
    // The temporary stream closes at the end of this statement, so the write is flushed before the
    // readings that follow.
    std::ofstream("/proc/self/clear_refs") << "5"; // resets the peak to the present size
    const long before = StatusKilobytes("VmRSS:");
    if (!ExportToFile(Data().folder + "/ours.txt"))
        return std::numeric_limits<double>::quiet_NaN();
    const long peak = StatusKilobytes("VmHWM:");
    if (before < 0 || peak < 0)
        return std::numeric_limits<double>::quiet_NaN();
    // The fields are in kilobytes: a rise of 16,384 gives 16,777,216 / 67,108,864 = 0.25.
    return static_cast<double>(peak - before) * 1024.0 / kSize;
}

const bool registered = RegisterRatioCase({ "export-xxd", "0.1", Export, Xxd, {} })
    && RegisterRatioCase({ "export-memory", "0.25", {}, {}, ExportMemory });
} // namespace
} // namespace tavix
