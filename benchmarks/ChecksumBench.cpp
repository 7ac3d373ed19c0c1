/*
 * Times checksums of a loaded store and registers two ratio cases during static initialization,
 * one per checksum kind. Both sides of a case cover the same bytes: Ours goes through the store in
 * memory, while the baselines work from the file it was loaded from. File and store are made once,
 * on the first call of File(), and shared by the cases after that.
 */
#include "BenchRatio.h"
#include "BenchStores.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/commands/Checksums.h"
#include "core/doc/FileIO.h"

namespace tavix {
// Checksums of a 256 MiB file open as a document (warm), against the
// system's digest command on the same file as a whole process, and against
// only reading the file.
namespace {
struct BenchFile {
    BenchFile()
    {
        // mkdtemp writes the final name over the X's, so this has to be a writable array.
        char pattern[] = "/tmp/tavix-bench-sums-XXXXXX";
        if (!::mkdtemp(pattern))
            std::abort();
        folder = pattern;
        path = folder + "/data.bin";
        const std::vector<std::uint8_t> bytes = OneBlock(LoadedStore(true));
        // The unnamed stream is closed at the end of this statement, so the bytes are in the file
        // before LoadWholeFile opens it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        int error = 0;
        if (LoadWholeFile(path.c_str(), store, error) != LoadResult::Ok)
            std::abort();
    }
    ~BenchFile() { (void)std::system(("rm -rf '" + folder + "'").c_str()); }
    std::string folder, path;
    ByteStore store;
};

const BenchFile& File()
{
    static const BenchFile file;
    return file;
}

void Ours(benchmark::State& state, ChecksumKind kind)
{
    // Fetched ahead of the loop, so that making the file and the store is not timed.
    const ByteStore& store = File().store;
    for (auto _ : state) {
        const auto sums = ComputeChecksums(store, 0, store.Size(), { kind });
        if (!sums)
            state.SkipWithError("no checksum");
        benchmark::DoNotOptimize(sums);
    }
}

void DigestCommand(benchmark::State& state)
{
    const std::string command = "openssl dgst -sha256 '" + File().path + "' > /dev/null";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("openssl dgst failed");
}

void ReadTheFile(benchmark::State& state)
{
    std::unique_ptr<std::uint8_t[]> buffer(new std::uint8_t[1 << 20]);
    for (auto _ : state) {
        const int fd = ::open(File().path.c_str(), O_RDONLY);
        while (::read(fd, buffer.get(), 1 << 20) > 0)
            benchmark::DoNotOptimize(buffer[0]);
        ::close(fd);
    }
}

const bool registered = RegisterRatioCase({ "checksum-sha256", "1.2",
                            [](benchmark::State& s) { Ours(s, ChecksumKind::Sha256); }, DigestCommand, {} })
    && RegisterRatioCase({ "checksum-crc32", "1.3", [](benchmark::State& s) { Ours(s, ChecksumKind::Crc32); },
        ReadTheFile, {} });
} // namespace
} // namespace tavix
